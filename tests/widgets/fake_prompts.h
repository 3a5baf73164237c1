#pragma once

// Stands in for the desktop's modal boxes and beep while it lives: records what
// they would have shown and answers the font dialog as told.

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

#include "app/prompts/prompts.h"

namespace cellforge::testing {

class FakePrompts final : public cellforge::app::Prompts {
public:
    FakePrompts()
        : previous_(cellforge::app::setPrompts(this)) {}
    ~FakePrompts() override { cellforge::app::setPrompts(previous_); }
    FakePrompts(const FakePrompts&) = delete;
    FakePrompts& operator=(const FakePrompts&) = delete;

    // "title|text" for every error box.
    QStringList errors;
    // Runs as each error box would show, for what it sees of the program then.
    std::function<void()> whileErrorShows;
    int beeps = 0;
    // What the font dialog answers; nothing: the user cancels.
    std::optional<cellforge::app::FontChoice> fontAnswer;
    // The font the dialog was offered, at each opening.
    QList<cellforge::app::FontChoice> fontsOffered;

    void showError(const QString& title, const QString& text) override {
        errors << title + '|' + text;
        if (whileErrorShows)
            whileErrorShows();
    }
    std::optional<cellforge::app::FontChoice>
    chooseFont(const cellforge::app::FontChoice& initial) override {
        fontsOffered << initial;
        return fontAnswer;
    }
    void beep() override { ++beeps; }

private:
    cellforge::app::Prompts* previous_;
};

} // namespace cellforge::testing
