#include "app/bell.h"

#include <QApplication>

namespace cellforge::app {

namespace {
std::function<void()>& hook() {
    static std::function<void()> installed;
    return installed;
}
} // namespace

void ringBell() {
    if (hook())
        hook()();
    else
        QApplication::beep();
}

void setBellHook(std::function<void()> newHook) {
    hook() = std::move(newHook);
}

} // namespace cellforge::app
