// The control that had the focus when a window was last active: where the
// focus comes back after a visit, and what the Edit menu acts on.

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/windows/Unit1.h"
#include "app/windows/Unit3.h"
#include "app/windows/Unit4.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "fake_font_chooser.h"

using namespace cellforge::testing;

class FocusMemoryTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void focusReturnsToTheControlTheUserWasIn_data();
    void focusReturnsToTheControlTheUserWasIn();
    void pageTurnedWhileAwayGivesTheFocusToTheTabStrip();
    void tabGoesBetweenTheStripAndTheShownEditor_data();
    void tabGoesBetweenTheStripAndTheShownEditor();
};

namespace {

// The control a row starts in: the tab strip, as right after start-up, or
// the units editor after a click into it.
QWidget* startControl(bool inEditor) {
    if (!inEditor)
        return Form1->PageControl1->tabBar();
    Form1->PageControl1->setCurrentIndex(1);
    Form1->Memo2->setFocus(Qt::MouseFocusReason);
    return Form1->Memo2;
}

QWidget* topLevelNamed(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name)
            return top;
    return nullptr;
}

} // namespace

void FocusMemoryTest::focusReturnsToTheControlTheUserWasIn_data() {
    QTest::addColumn<bool>("inEditor");
    QTest::addColumn<Qt::Key>("menu"); // the access key of the menu that opens the window
    QTest::addColumn<Qt::Key>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::Key>("wayBack");
    for (const bool inEditor : {false, true}) {
        const char* start = inEditor ? "from the units editor" : "from the start";
        QTest::addRow("%s, About window, Enter", start)
            << inEditor << Qt::Key_H << Qt::Key_A << "Form3" << Qt::Key_Return;
        QTest::addRow("%s, units dialog, Escape", start)
            << inEditor << Qt::Key_C << Qt::Key_U << "Form4" << Qt::Key_Escape;
    }
}

// Visit after visit the focus comes back where it was, and the Edit menu acts
// there. The menus are worked by keys: the menu bar takes the focus for its
// keyboard mode, and Qt hands it back to the bar as a menu closes, then to
// the control.
void FocusMemoryTest::focusReturnsToTheControlTheUserWasIn() {
    QFETCH(bool, inEditor);
    QFETCH(Qt::Key, menu);
    QFETCH(Qt::Key, item);
    QFETCH(QString, window);
    QFETCH(Qt::Key, wayBack);
    QWidget* start = startControl(inEditor);
    QTRY_COMPARE(QApplication::focusWidget(), start);
    for (int visit = 1; visit <= 3; ++visit) {
        // The Edit menu dropped down, acting on the editor the user is in,
        // and closed again first.
        if (visit == 2) {
            // Alt alone puts the menu bar in its keyboard mode first.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
            QTRY_COMPARE(QApplication::focusWidget(), Form1->MainMenu1);
            QTest::keyClick(Form1->MainMenu1, Qt::Key_E);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        }
        QTRY_VERIFY(Form1->Edit1->isVisible());
        QCOMPARE(Form1->Selectall1->isEnabled(), inEditor);
        QTest::keyClick(Form1->Edit1, Qt::Key_Escape);
        QTRY_VERIFY(!Form1->Edit1->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(QApplication::focusWidget(), menu, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), item);
        QWidget* other = topLevelNamed(window);
        QVERIFY(other);
        QVERIFY(QTest::qWaitForWindowActive(other));
        QTest::keyClick(QApplication::focusWidget(), wayBack);
        QVERIFY2(QTest::qWaitForWindowActive(Form1), qPrintable(QString::number(visit)));
        QTRY_COMPARE(QApplication::focusWidget(), start);
    }
}

// A page turned while the window is away (a screen reader can turn it) hides
// the remembered editor: there is then no focused section editor, and the
// focus comes back to the tab strip, the window's first control.
void FocusMemoryTest::pageTurnedWhileAwayGivesTheFocusToTheTabStrip() {
    startControl(true);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Memo2);
    Form1->About1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    QCOMPARE(Form1->focusedSectionEditor(), Form1->Memo2);
    Form1->PageControl1->setCurrentIndex(0);
    QCOMPARE(Form1->focusedSectionEditor(), nullptr);
    Form3->Button1->click();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTRY_COMPARE(QApplication::focusWidget(), Form1->PageControl1->tabBar());
}

void FocusMemoryTest::tabGoesBetweenTheStripAndTheShownEditor_data() {
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("backwards");
    for (const int pointSize : {8, 200}) {
        for (const int page : {0, 2}) {
            QTest::addRow("%d pt, page %d, Tab", pointSize, page) << pointSize << page << false;
            QTest::addRow("%d pt, page %d, Shift+Tab", pointSize, page)
                << pointSize << page << true;
        }
    }
}

// The editor is its page's only control that takes the focus, also when the
// tabs no longer fit and the strip shows its scroll buttons.
void FocusMemoryTest::tabGoesBetweenTheStripAndTheShownEditor() {
    QFETCH(int, pointSize);
    QFETCH(int, page);
    QFETCH(bool, backwards);
    FakeFontChooser chooser;
    chooser.answer = cellforge::app::FontChoice{QFont(QStringLiteral("DejaVu Sans"), pointSize),
                                                QColor(Qt::black)};
    Form1->Setfont1Click();
    QTabBar* strip = Form1->PageControl1->tabBar();
    QCoreApplication::processEvents();
    const auto buttons = strip->findChildren<QAbstractButton*>();
    const bool scrolls = std::any_of(buttons.begin(), buttons.end(),
                                     [](const QAbstractButton* b) { return b->isVisible(); });
    QCOMPARE(scrolls, pointSize == 200);
    Form1->PageControl1->setCurrentIndex(page);
    QWidget* editor =
        &Form1->editorFor(std::array{cellforge::Kind::Buildings, cellforge::Kind::Units,
                                     cellforge::Kind::Ships, cellforge::Kind::Infantry}[page]);
    strip->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), strip);
    const Qt::KeyboardModifiers modifiers = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    for (QWidget* expected : {editor, static_cast<QWidget*>(strip), editor}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

QTEST_MAIN(FocusMemoryTest)
#include "focus_memory_test.moc"
