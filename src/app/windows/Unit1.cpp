// The main window (TForm1): the four section editors on their tabs, and the main menu.

#include "app/windows/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/clipboard/clipboard_input.h"
#include "app/clipboard/clipboard_paste.h"
#include "app/geometry/window_geometry.h"
#include "app/guard.h"
#include "app/input/focus_memory.h"
#include "app/input/menu_bar.h"
#include "app/input/menu_shortcuts.h"
#include "app/look/font_selection.h"
#include "app/look/system_look.h"
#include "app/platform/platform.h"
#include "app/windows/Unit2.h"
#include "app/windows/Unit3.h"
#include "app/windows/Unit4.h"
#include "app/windows/Unit5.h"
#include "app/windows/Unit6.h"
#include "app/windows/kind_design.h"
#include "app/windows/secondary_window.h"
#include "app/windows/window_switch.h"
#include "logic/kind_traits.h"

cellforge::app::TForm1* Form1 = nullptr;

namespace cellforge::app {

namespace {

// The restored client area, below the menu bar, and the window's place.
constexpr QSize kRestoredClientSize(466, 298);
constexpr QPoint kRestoredPlace(222, 167);

// The pages, left to right, and the kind whose lines each editor receives.
struct Page {
    QWidget* TForm1::*sheet;
    SectionEditor* TForm1::*memo;
    Kind kind;
};
constexpr Page kPages[] = {
    {&TForm1::TabSheet1, &TForm1::Memo1, Kind::Buildings},
    {&TForm1::TabSheet2, &TForm1::Memo2, Kind::Units},
    {&TForm1::TabSheet3, &TForm1::Memo3, Kind::Ships},
    {&TForm1::TabSheet4, &TForm1::Memo4, Kind::Infantry},
};

bool hasSelection(const SectionEditor* editor) {
    return editor && editor->textCursor().hasSelection();
}

} // namespace

TForm1::TForm1() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Cellforge"));
    FontDialog1 = new FontSelection(this);
    // The font first, so that the tabs are measured once, in the font they show.
    setFont(FontDialog1->font().font);
    buildPages();
    buildMenu();
    applyFont(FontDialog1->font());

    const QSize restored(kRestoredClientSize.width(),
                         kRestoredClientSize.height() + MainMenu1->sizeHint().height());
    new WindowGeometry(this, restored, WindowGeometry::FirstShowing::AtDesignedPlace,
                       kRestoredPlace);
    // The tab strip is the first control of the window that takes the focus.
    PageControl1->tabBar()->setFocus();
    new FocusMemory(this);
    platform().keepTitleBarLookCurrent(this);
}

void TForm1::buildPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);

    int number = 1;
    for (const Page& page : kPages) {
        const QString caption = QString::fromLatin1(kindDesign(page.kind).tabCaption);
        // Made in the page control, so that the editor is laid out in the
        // window's font from the start.
        QWidget* sheet = this->*page.sheet = new QWidget(PageControl1);
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(number));
        SectionEditor* memo = this->*page.memo = new SectionEditor(sheet);
        memo->setObjectName(QStringLiteral("Memo%1").arg(number));
        // Screen readers name the editor after its tab.
        memo->setAccessibleName(caption);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(memo);
        PageControl1->addTab(sheet, caption);
        loadHeader(*memo, kindTraits(page.kind).sectionHeader);
        ++number;
    }
}

void TForm1::buildMenu() {
    MainMenu1 = new MenuBar(this);
    setMenuBar(MainMenu1);
    shortcuts_ = new MenuShortcuts(this, MainMenu1);

    struct Item {
        QAction* TForm1::*member;
        const char* name;
        const char* caption; // "-" for a separator
        const char* shortcut;
        void (TForm1::*handler)();
        bool enabled;
    };
    struct Menu {
        QMenu* TForm1::*member;
        const char* name;
        const char* caption;
        std::initializer_list<Item> items;
    };
    const Menu menus[] = {
        {&TForm1::Arkiv1,
         "Arkiv1",
         "&File",
         {
             {&TForm1::Nytt1, "Nytt1", "&New", "Ctrl+N", &TForm1::Nytt1Click, true},
             {&TForm1::N1, "N1", "-", nullptr, nullptr, true},
             {&TForm1::Avsluta1, "Avsluta1", "&Quit", "Ctrl+Q", &TForm1::Avsluta1Click, true},
         }},
        {&TForm1::Edit1,
         "Edit1",
         "&Edit",
         {
             {&TForm1::Undo1, "Undo1", "Undo", "Ctrl+Z", nullptr, false},
             {&TForm1::N2, "N2", "-", nullptr, nullptr, true},
             {&TForm1::Cut1, "Cut1", "&Cut", "Ctrl+X", &TForm1::Cut1Click, true},
             {&TForm1::Copy1, "Copy1", "Copy", "Ctrl+C", &TForm1::Copy1Click, true},
             {&TForm1::Paste1, "Paste1", "Paste", "Ctrl+V", &TForm1::Paste1Click, true},
             {&TForm1::N3, "N3", "-", nullptr, nullptr, true},
             {&TForm1::Selectall1, "Selectall1", "Select all", "Ctrl+A", &TForm1::Selectall1Click,
              true},
             {&TForm1::Setfont1, "Setfont1", "Set font...", nullptr, &TForm1::Setfont1Click, true},
         }},
        {&TForm1::Byggnader1,
         "Byggnader1",
         "&Create",
         {
             {&TForm1::Skapabyggnader1, "Skapabyggnader1", "&Buildings", nullptr,
              &TForm1::Skapabyggnader1Click, true},
             {&TForm1::Units1, "Units1", "&Units", nullptr, &TForm1::Units1Click, true},
             {&TForm1::Ships1, "Ships1", "&Ships", nullptr, &TForm1::Ships1Click, true},
             {&TForm1::Infantry1, "Infantry1", "&Infantry", nullptr, &TForm1::Infantry1Click, true},
         }},
        {&TForm1::Help1,
         "Help1",
         "&Help",
         {
             {&TForm1::About1, "About1", "&About...", nullptr, &TForm1::About1Click, true},
         }},
    };

    for (const Menu& menuDesign : menus) {
        QMenu* menu = this->*menuDesign.member =
                          MainMenu1->addMenu(QString::fromLatin1(menuDesign.caption));
        menu->setObjectName(QString::fromLatin1(menuDesign.name));
        for (const Item& item : menuDesign.items) {
            QAction* action = std::string_view(item.caption) == "-"
                                  ? menu->addSeparator()
                                  : menu->addAction(QString::fromLatin1(item.caption));
            this->*item.member = action;
            action->setObjectName(QString::fromLatin1(item.name));
            action->setEnabled(item.enabled);
            if (item.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            if (item.handler)
                connectGuarded(action, &QAction::triggered, this,
                               [this, handler = item.handler] { (this->*handler)(); });
        }
    }
    shortcuts_->setOpeningHandler(Edit1, [this] { Edit1Click(); });
}

SectionEditor& TForm1::editorFor(Kind kind) const {
    const auto page = std::ranges::find(kPages, kind, &Page::kind);
    return *(this->*page->memo);
}

SectionEditor* TForm1::focusedSectionEditor() const {
    // What the user was in, also while the menu bar holds the focus.
    const QWidget* focused = FocusMemory::of(this).control();
    for (SectionEditor* editor : editors()) {
        if (editor == focused)
            return editor;
    }
    return nullptr;
}

void TForm1::showMaximizedFirst() {
    WindowGeometry::of(this).showMaximized();
}

bool TForm1::event(QEvent* event) {
    // At the first activation the focus is on the tab strip, where it shows
    // as if the user had tabbed there: else the keys would seem dead, with
    // nothing marked. Qt's styles draw a focus frame only while the window has
    // Qt::WA_KeyboardFocusChange, which Qt sets when the focus moves by Tab;
    // set any earlier, showing the window clears it (Qt 6.4.2 and 6.8.2).
    if (event->type() == QEvent::WindowActivate && !activatedBefore_) {
        activatedBefore_ = true;
        setAttribute(Qt::WA_KeyboardFocusChange);
    }
    return QMainWindow::event(event);
}

bool TForm1::focusNextPrevChild(bool next) {
    // The editor is its page's only control that takes the focus: Tab and
    // Shift+Tab go from the tab strip to the shown page's editor and back.
    // Once the tabs no longer fit (a large font), Qt puts the strip's scroll
    // buttons into the focus chain beside it, where typed text would go
    // nowhere (seen on Qt 6.4.2 and 6.8.2, QTabBar).
    QTabBar* strip = PageControl1->tabBar();
    const QWidget* focused = focusWidget();
    const auto page = std::ranges::find(kPages, PageControl1->currentWidget(),
                                        [this](const Page& p) { return this->*p.sheet; });
    SectionEditor* editor = this->*page->memo;
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (focused && (focused == strip || strip->isAncestorOf(focused))) {
        editor->setFocus(reason);
        return true;
    }
    if (focused == editor) {
        strip->setFocus(reason);
        return true;
    }
    return QMainWindow::focusNextPrevChild(next);
}

void TForm1::closeEvent(QCloseEvent* event) {
    endProgramOnClose(event);
}

void TForm1::Nytt1Click() {
    for (const Page& page : kPages)
        loadHeader(*(this->*page.memo), kindTraits(page.kind).sectionHeader);
}

void TForm1::Avsluta1Click() {
    close();
}

void TForm1::Edit1Click() {
    SectionEditor* editor = focusedSectionEditor();
    const bool selected = hasSelection(editor);
    Cut1->setEnabled(selected);
    Copy1->setEnabled(selected);
    Paste1->setEnabled(editor && clipboardOffersText());
    Selectall1->setEnabled(editor != nullptr);
}

void TForm1::Cut1Click() {
    if (SectionEditor* editor = focusedSectionEditor(); hasSelection(editor))
        editor->cut();
}

void TForm1::Copy1Click() {
    if (SectionEditor* editor = focusedSectionEditor(); hasSelection(editor))
        editor->copy();
}

void TForm1::Paste1Click() {
    if (SectionEditor* editor = focusedSectionEditor(); editor && clipboardOffersText())
        editor->pasteFrom(QClipboard::Clipboard);
}

void TForm1::Selectall1Click() {
    if (SectionEditor* editor = focusedSectionEditor())
        editor->selectWholeText();
}

void TForm1::Setfont1Click() {
    if (FontDialog1->execute())
        applyFont(FontDialog1->font());
}

void TForm1::applyFont(const FontChoice& choice) {
    // The page control, its tabs and the editors take the window's font; the
    // colour is only that of the tab captions and the editors' text.
    setFont(choice.font);
    colourText(PageControl1->tabBar(), QPalette::WindowText, choice.colour);
    for (SectionEditor* editor : editors())
        colourText(editor, QPalette::Text, choice.colour);
}

void TForm1::Skapabyggnader1Click() {
    Form2->open();
}
void TForm1::Units1Click() {
    Form4->open();
}
void TForm1::Ships1Click() {
    Form5->open();
}
void TForm1::Infantry1Click() {
    Form6->open();
}
void TForm1::About1Click() {
    switchWindow(this, Form3);
}

} // namespace cellforge::app
