#pragma once

// Stands in for the error box and the beep while it lives: records what they
// would have shown.

#include <QStringList>

#include <functional>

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

    void showError(const QString& title, const QString& text) override {
        errors << title + '|' + text;
        if (whileErrorShows)
            whileErrorShows();
    }
    void beep() override { ++beeps; }

private:
    cellforge::app::Prompts* previous_;
};

} // namespace cellforge::testing
