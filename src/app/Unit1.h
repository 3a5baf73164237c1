#pragma once

#include <QMainWindow>

#include <array>

#include "app/section_editor.h"
#include "logic/placement.h"

class QTabWidget;

namespace cellforge::app {

// The main window: four section editors on four tabs, and the main menu.
class TForm1 final : public QMainWindow {
    Q_OBJECT
public:
    TForm1();

    // The editor that receives a kind's object lines.
    SectionEditor& editorFor(cellforge::Kind kind) const;

    void Nytt1Click();
    void Avsluta1Click();
    void Skapabyggnader1Click();
    void Units1Click();
    void Ships1Click();
    void Infantry1Click();
    void About1Click();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    SectionEditor* Memo1 = nullptr;
    SectionEditor* Memo2 = nullptr;
    SectionEditor* Memo3 = nullptr;
    SectionEditor* Memo4 = nullptr;

private:
    std::array<SectionEditor*, 4> editors() const { return {Memo1, Memo2, Memo3, Memo4}; }
};

} // namespace cellforge::app

extern cellforge::app::TForm1* Form1;
