// The main window (TForm1): the four section editors on their tabs, and the main menu.

#pragma once

#include <QMainWindow>

#include <array>

#include "app/editor/section_editor.h"
#include "app/input/menu_bar.h"
#include "logic/placement.h"

class QAction;
class QMenu;

class QTabWidget;

namespace cellforge::app {

class FontSelection;
struct FontChoice;
class MenuShortcuts;

// The main window: four section editors on four tabs, and the main menu.
class TForm1 final : public QMainWindow {
    Q_OBJECT
public:
    TForm1();

    // The editor that receives a kind's object lines.
    SectionEditor& editorFor(cellforge::Kind kind) const;

    // The editor among Memo1 ... Memo4 that has the window's keyboard focus,
    // or had it last while the window is inactive or hidden; null if none.
    SectionEditor* focusedSectionEditor() const;

    // Shows the window maximized, as at start-up.
    void showMaximizedFirst();

    void Nytt1Click();
    void Avsluta1Click();
    void Edit1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Selectall1Click();
    void Setfont1Click();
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

    MenuBar* MainMenu1 = nullptr;
    QMenu* Arkiv1 = nullptr;
    QAction* Nytt1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Avsluta1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Selectall1 = nullptr;
    QAction* Setfont1 = nullptr;
    QMenu* Byggnader1 = nullptr;
    QAction* Skapabyggnader1 = nullptr;
    QAction* Units1 = nullptr;
    QAction* Ships1 = nullptr;
    QAction* Infantry1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;

    FontSelection* FontDialog1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildPages();
    void buildMenu();
    void applyFont(const FontChoice& choice);
    std::array<SectionEditor*, 4> editors() const { return {Memo1, Memo2, Memo3, Memo4}; }

    MenuShortcuts* shortcuts_ = nullptr;
    bool activatedBefore_ = false;
};

} // namespace cellforge::app

extern cellforge::app::TForm1* Form1;
