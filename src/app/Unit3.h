#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cellforge::app {

// The About window: a picture, the program's name and version, and Ok.
class TForm3 final : public QDialog {
    Q_OBJECT
public:
    TForm3();

    void Button1Click();
    void FormCloseQuery(bool& canClose);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};

} // namespace cellforge::app

extern cellforge::app::TForm3* Form3;
