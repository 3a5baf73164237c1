#include "app/input/application_input.h"

#include <QCoreApplication>

#include <utility>

#include "app/guard.h"

namespace cellforge::app {

ApplicationInput::ApplicationInput(QObject* application)
    : QObject(application) {
    application->installEventFilter(this);
}

ApplicationInput& ApplicationInput::instance() {
    // Made with the application object, and gone with it.
    static QPointer<ApplicationInput> running;
    if (!running)
        running = new ApplicationInput(QCoreApplication::instance());
    return *running;
}

void ApplicationInput::add(InputRule rule, const QObject& owner, Rule take) {
    // One rule of a rank for each owner.
    remove(rule, owner);
    rules_[static_cast<std::size_t>(rule)].push_back({&owner, std::move(take)});
}

void ApplicationInput::remove(InputRule rule, const QObject& owner) {
    for (Entry& entry : rules_[static_cast<std::size_t>(rule)]) {
        if (entry.owner == &owner)
            entry.removed = true;
    }
    // Those of owners gone since (the windows of an earlier start-up) go too.
    if (passing_ == 0)
        dropRemoved();
    else
        anyRemoved_ = true;
}

void ApplicationInput::dropRemoved() {
    for (std::list<Entry>& rank : rules_)
        rank.remove_if([](const Entry& entry) { return entry.removed || !entry.owner; });
    anyRemoved_ = false;
}

bool ApplicationInput::eventFilter(QObject* watched, QEvent* event) {
    // A rule may send events of its own, which pass here too.
    ++passing_;
    const bool taken = pass(watched, event);
    if (--passing_ == 0 && anyRemoved_)
        dropRemoved();
    return taken;
}

bool ApplicationInput::pass(QObject* watched, QEvent* event) {
    for (const std::list<Entry>& rank : rules_) {
        for (const Entry& entry : rank) {
            if (entry.removed || !entry.owner)
                continue;
            bool taken = false;
            guarded([&] { taken = entry.take(watched, event); });
            if (taken)
                return true;
        }
    }
    return false;
}

} // namespace cellforge::app
