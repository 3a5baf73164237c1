#pragma once

// Stands in for the system's clipboard and X11 selection while it lives: an
// owner of each that acts as told, and a record of every question put to it.

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <chrono>
#include <vector>

#include "app/clipboard/clipboard_source.h"

namespace cellforge::testing {

class FakeClipboard final : public cellforge::app::ClipboardSource {
public:
    enum class Owner {
        None,        // no program owns it
        Text,        // hands its text out at once
        NoText,      // owns it with a picture only
        Silent,      // never answers
        TargetsOnly, // tells that it has text, never hands it out
        Late,        // hands its text out after `delay`
        Unusable,    // tells that it has text, hands out none the program takes
    };
    struct Selection {
        Owner owner = Owner::None;
        QString text;
        std::chrono::milliseconds delay{0};
    };
    struct Question {
        QClipboard::Mode mode;
        bool forText; // the text itself; else whether it is offered
        cellforge::app::OwnerDeadline deadline;
        std::chrono::steady_clock::time_point asked;
    };

    // What owns the clipboard and the selection (PRIMARY).
    Selection clipboard;
    Selection selection;
    std::vector<Question> questions;

    // Another owner takes the clipboard: what the program kept of it is void.
    FakeClipboard() {
        cellforge::app::setClipboardSource(this);
        QGuiApplication::clipboard()->clear();
    }
    ~FakeClipboard() override {
        cellforge::app::setClipboardSource(nullptr);
        QGuiApplication::clipboard()->clear();
    }
    FakeClipboard(const FakeClipboard&) = delete;
    FakeClipboard& operator=(const FakeClipboard&) = delete;

    bool supportsSelection() const override { return true; }

    cellforge::app::OwnerAnswer offersText(QClipboard::Mode mode,
                                           cellforge::app::OwnerDeadline deadline) override {
        return answer(ask(mode, false, deadline), false, deadline);
    }

    cellforge::app::ClipboardRead readText(QClipboard::Mode mode,
                                           cellforge::app::OwnerDeadline deadline) override {
        const Selection& owner = ask(mode, true, deadline);
        const cellforge::app::OwnerAnswer answered = answer(owner, true, deadline);
        return {answered, answered == cellforge::app::OwnerAnswer::Text ? owner.text : QString()};
    }

private:
    const Selection& ask(QClipboard::Mode mode, bool forText,
                         cellforge::app::OwnerDeadline deadline) {
        questions.push_back({mode, forText, deadline, std::chrono::steady_clock::now()});
        return mode == QClipboard::Selection ? selection : clipboard;
    }
    static cellforge::app::OwnerAnswer answer(const Selection& owner, bool forText,
                                              cellforge::app::OwnerDeadline deadline) {
        using cellforge::app::OwnerAnswer;
        switch (owner.owner) {
        case Owner::Text:
            return OwnerAnswer::Text;
        case Owner::TargetsOnly:
            return forText ? OwnerAnswer::NoAnswer : OwnerAnswer::Text;
        case Owner::Unusable:
            return forText ? OwnerAnswer::Unusable : OwnerAnswer::Text;
        case Owner::Silent:
            return OwnerAnswer::NoAnswer;
        case Owner::Late:
            // It answers when the deadline leaves it its delay; the fake does
            // not wait for it.
            return std::chrono::steady_clock::now() + owner.delay <= deadline
                       ? OwnerAnswer::Text
                       : OwnerAnswer::NoAnswer;
        case Owner::None:
        case Owner::NoText:
            break;
        }
        return OwnerAnswer::NoText;
    }
};

} // namespace cellforge::testing
