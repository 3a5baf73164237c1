#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <list>

class QEvent;

namespace cellforge::app {

// The rules that every event of the application meets before the object it
// is sent to sees it, in the order it meets them; the first rule that takes
// an event ends it there. Rules of one rank serve windows of their own and
// never meet each other.
enum class InputRule {
    // Focus memory (focus_memory.h) notes each control that takes the focus
    // and takes nothing; it comes first so that no rule keeps a focus change
    // from it.
    NoteTheFocus,
    // Input given while a long run held the program (pending_input.h) is
    // dropped before any rule below could act on it: a click neither lands
    // nor closes the map hint.
    DropWhileBusy,
    // While the map hint shows, a click anywhere closes it, one on the hint
    // going no further (map_hint.h); while it is a square picker, it takes
    // the picker's keys in its dialog and the pointer over it, before the
    // shortcuts and the dialog's Enter and Escape could act on them.
    CloseTheMapHint,
    // The main menu's shortcuts (menu_shortcuts.h), claimed before the
    // focused control sees them.
    MainMenuShortcuts,
    // Alt with a key that no access key claims types nothing
    // (access_keys.h). It comes after the shortcuts, which may claim an
    // Alt+letter.
    UnclaimedAltKeys,
};

// The application's one entry point for input: a filter of the application
// object, installed as it is first asked for, that hands each event to the
// rules in the order of InputRule.
class ApplicationInput final : public QObject {
public:
    // Takes the event (true) or lets it go on (false).
    using Rule = std::function<bool(QObject* watched, QEvent* event)>;

    // The entry point of the running application.
    static ApplicationInput& instance();

    // Hands `take` the events that reach the rank of `rule`, while `owner`
    // lives and until remove() (which an owner that goes with its rule need
    // not call); in place of the rule that `owner` had there.
    void add(InputRule rule, const QObject& owner, Rule take);
    void remove(InputRule rule, const QObject& owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ApplicationInput(QObject* application);
    // Each rule in turn, behind the catch-all, until one takes the event.
    bool pass(QObject* watched, QEvent* event);
    void dropRemoved();

    struct Entry {
        QPointer<const QObject> owner;
        Rule take;
        bool removed = false;
    };
    static constexpr std::size_t kRanks = static_cast<std::size_t>(InputRule::UnclaimedAltKeys) + 1;
    // Lists, so that a rule added or removed while an event passes leaves the
    // others where they stand.
    std::array<std::list<Entry>, kRanks> rules_;
    int passing_ = 0;
    bool anyRemoved_ = false;
};

} // namespace cellforge::app
