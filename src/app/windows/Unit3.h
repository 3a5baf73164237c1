// The About window (TForm3): a picture, the program's name and version, and Ok.

#pragma once

#include "app/windows/secondary_window.h"

class QLabel;
class QPushButton;

namespace cellforge::app {

// The About window: a picture, the program's name and version, and Ok.
class TForm3 final : public SecondaryWindow {
    Q_OBJECT
public:
    TForm3();

    void Button1Click();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    // The About window has no cancel button: Escape does nothing.
    void reject() override {}
};

} // namespace cellforge::app

extern cellforge::app::TForm3* Form3;
