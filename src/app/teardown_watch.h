#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace cellforge::app {

// Calls `end` on a thread of its own unless the watch is destroyed within
// `grace`: for a teardown that may never finish, around which nothing is left
// to lose.
class TeardownWatch {
public:
    TeardownWatch(std::chrono::milliseconds grace, std::function<void()> end);

private:
    std::jthread watcher_;
};

} // namespace cellforge::app
