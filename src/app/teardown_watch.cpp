#include "app/teardown_watch.h"

#include <condition_variable>
#include <mutex>

namespace cellforge::app {

TeardownWatch::TeardownWatch(std::chrono::milliseconds grace, std::function<void()> end)
    : watcher_([grace, end = std::move(end)](const std::stop_token& finished) {
        // Nothing but the destructor's stop request wakes it before the grace is out.
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        wake.wait_for(lock, finished, grace, [] { return false; });
        if (!finished.stop_requested())
            end();
    }) {}

} // namespace cellforge::app
