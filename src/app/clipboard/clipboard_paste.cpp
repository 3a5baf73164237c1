#include "app/clipboard/clipboard_paste.h"

#include <QGuiApplication>

#include "app/clipboard/clipboard_source.h"
#include "app/guard.h"
#include "app/prompts/prompts.h"

namespace cellforge::app {

namespace {

// The deadline of the action being handled: kOwnerPatience from its first
// wait for the owner.
OwnerDeadline actionDeadline() {
    static std::optional<OwnerDeadline> current;
    if (!current) {
        current = std::chrono::steady_clock::now() + kOwnerPatience;
        // Posted now, run once the program is back in its event loop, which
        // no wait for an owner enters: the next action has its own deadline.
        postGuarded(QGuiApplication::instance(), [] { current.reset(); });
    }
    return *current;
}

// What the clipboard's owner said it offers, kept until the clipboard changes.
std::optional<OwnerAnswer>& keptOffer() {
    static std::optional<OwnerAnswer> kept;
    static const bool followsChanges = [] {
        connectGuarded(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                       QGuiApplication::clipboard(), [] { kept.reset(); });
        return true;
    }();
    (void)followsChanges;
    return kept;
}

} // namespace

bool clipboardOffersText() {
    std::optional<OwnerAnswer>& kept = keptOffer();
    if (!kept)
        kept = clipboardSource().offersText(QClipboard::Clipboard, actionDeadline());
    return *kept != OwnerAnswer::NoText;
}

std::optional<QString> textToPaste(QClipboard::Mode mode) {
    ClipboardRead read = clipboardSource().readText(mode, actionDeadline());
    switch (read.answer) {
    case OwnerAnswer::Text:
        return std::move(read.text);
    case OwnerAnswer::NoAnswer:
    case OwnerAnswer::Unusable:
        prompts().beep();
        return std::nullopt;
    case OwnerAnswer::NoText:
        break;
    }
    return std::nullopt;
}

} // namespace cellforge::app
