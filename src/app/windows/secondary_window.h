#pragma once

#include <QDialog>

class QCloseEvent;

namespace cellforge::app {

// The About window and the four placement dialogs: shown one at a time in
// place of the main window, never closed. A close request (the close box, the
// window menu's Close, Alt+F4) only takes the user back to the main window.
class SecondaryWindow : public QDialog {
    Q_OBJECT
public:
    // Hides this window, then shows the main window.
    void switchBack();

    // The close query: switches back and refuses the close.
    void FormCloseQuery(bool& canClose);

protected:
    // `extraButtons`: the title-bar buttons beside the close box.
    explicit SecondaryWindow(Qt::WindowFlags extraButtons);

    void closeEvent(QCloseEvent* event) override;
};

// The main window's close rule: the close is accepted and ends the program,
// without a question.
void endProgramOnClose(QCloseEvent* event);

} // namespace cellforge::app
