// The Edit menu: its enabling rule when it drops down and before each of its
// shortcuts, the commands on the focused section editor, and the main menu's
// keys, which do their command and nothing more.

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/windows/Unit1.h"
#include "app/windows/Unit3.h"
#include "app/windows/Unit4.h"
#include "app_fixture.h"
#include "dialog_driver.h"

using namespace cellforge::app;
using namespace cellforge::testing;

namespace {

// The units editor's text for every test; the selection is its "0=a" line.
const QString kUnitsText = QStringLiteral("[UNITS]\r\n0=a\r\n1=b\r\n");
constexpr int kLineStart = 8; // "[UNITS]" and its break
constexpr int kLineEnd = 12;  // "0=a" and its break
const QString kSelectedLine = QStringLiteral("0=a\r\n");

enum class Focus {
    TabStrip,      // as right after start-up
    Caret,         // in the units editor, at its end, nothing selected
    Selection,     // in the units editor, its "0=a" line selected
    EmptyEditor,   // in the units editor, emptied
    WholeSelected, // in the units editor, its whole text selected
};

enum class Clip { Text, Empty, PictureOnly };

constexpr char kClipboardText[] = "from the scenario\r\n";

} // namespace

Q_DECLARE_METATYPE(Focus)
Q_DECLARE_METATYPE(Clip)

namespace {

void fillClipboard(Clip clip) {
    QClipboard* clipboard = QApplication::clipboard();
    switch (clip) {
    case Clip::Text:
        clipboard->setText(QString::fromLatin1(kClipboardText));
        break;
    case Clip::Empty:
        clipboard->clear();
        break;
    case Clip::PictureOnly: {
        auto* data = new QMimeData;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        data->setImageData(picture);
        clipboard->setMimeData(data);
        break;
    }
    }
}

QString clipboardText() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText() ? data->text() : QString();
}

void select(SectionEditor* editor, int from, int to) {
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// Puts the focus where `focus` says; the units tab shows unless it is the tab strip.
bool placeFocus(Focus focus) {
    SectionEditor* memo = Form1->Memo2;
    memo->setSectionText(kUnitsText);
    if (focus == Focus::TabStrip) {
        Form1->PageControl1->tabBar()->setFocus();
        return QTest::qWaitFor(
            [] { return QApplication::focusWidget() == Form1->PageControl1->tabBar(); });
    }
    Form1->PageControl1->setCurrentWidget(Form1->TabSheet2);
    memo->setFocus();
    switch (focus) {
    case Focus::Caret:
        memo->moveCursor(QTextCursor::End);
        break;
    case Focus::Selection:
        select(memo, kLineStart, kLineEnd);
        break;
    case Focus::EmptyEditor:
        memo->setSectionText(QString());
        break;
    case Focus::WholeSelected:
        memo->selectAll();
        break;
    case Focus::TabStrip:
        break;
    }
    return QTest::qWaitFor([memo] { return QApplication::focusWidget() == memo; });
}

// Drops the Edit menu down from the menu bar and gives the names of its enabled items.
QStringList enabledWhenDropped() {
    Form1->MainMenu1->setActiveAction(Form1->Edit1->menuAction());
    if (!QTest::qWaitFor([] { return Form1->Edit1->isVisible(); }))
        return {QStringLiteral("the menu did not drop down")};
    QStringList enabled;
    for (const QAction* item : Form1->Edit1->actions()) {
        if (!item->isSeparator() && item->isEnabled())
            enabled << item->objectName();
    }
    QTest::keyClick(Form1->Edit1, Qt::Key_Escape);
    Form1->MainMenu1->setActiveAction(nullptr);
    if (!QTest::qWaitFor([] { return !Form1->Edit1->isVisible(); }))
        enabled << QStringLiteral("the menu stayed open");
    return enabled;
}

// The editor's caret as "position", or its selection as "start-end".
QString caretOf(const SectionEditor* editor) {
    const QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection())
        return QString::number(cursor.position());
    return QStringLiteral("%1-%2").arg(cursor.selectionStart()).arg(cursor.selectionEnd());
}

void press(QWidget* widget, const QString& keys) {
    for (const QString& key : keys.split(' ', Qt::SkipEmptyParts)) {
        const QKeyCombination combination = QKeySequence(key)[0];
        QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
    }
}

QStringList otherSections() {
    return {Form1->Memo1->sectionText(), Form1->Memo3->sectionText(), Form1->Memo4->sectionText()};
}

} // namespace

class EditMenuTest : public cellforge::testing::FreshProgramTest {
    Q_OBJECT
private slots:
    void droppedMenuEnablesWhatCanAct_data();
    void droppedMenuEnablesWhatCanAct();
    void shortcutsDoTheirCommandAndNothingMore_data();
    void shortcutsDoTheirCommandAndNothingMore();
    void shortcutRunsTheRuleAgainAfterTheMenuWasOpened_data();
    void shortcutRunsTheRuleAgainAfterTheMenuWasOpened();
    void selectAllInAnEmptyEditorSelectsNothing();
    void focusedEditorIsKeptWhileTheWindowIsHidden();
    void pasteFollowsEveryChangeOfTheClipboard();
    void editRuleReadsTheControlTheUserWasIn();
    void editedTextChangesTheNumberingOfTheNextRun_data();
    void editedTextChangesTheNumberingOfTheNextRun();
    void mainMenuKeysDoNothingToTheMainWindowInADialog_data();
    void mainMenuKeysDoNothingToTheMainWindowInADialog();
    void shortcutOnTheTabStripRunsTheRuleFirst_data();
    void shortcutOnTheTabStripRunsTheRuleFirst();
};

void EditMenuTest::droppedMenuEnablesWhatCanAct_data() {
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<Clip>("clip");
    QTest::addColumn<QStringList>("enabled");
    const QStringList all{"Cut1", "Copy1", "Paste1", "Selectall1", "Setfont1"};
    QTest::newRow("focus on the tab strip, text on the clipboard")
        << Focus::TabStrip << Clip::Text << QStringList{"Setfont1"};
    QTest::newRow("caret without selection, text on the clipboard")
        << Focus::Caret << Clip::Text << QStringList{"Paste1", "Selectall1", "Setfont1"};
    QTest::newRow("selection, text on the clipboard") << Focus::Selection << Clip::Text << all;
    QTest::newRow("selection, empty clipboard")
        << Focus::Selection << Clip::Empty
        << QStringList{"Cut1", "Copy1", "Selectall1", "Setfont1"};
    QTest::newRow("selection, only a picture on the clipboard")
        << Focus::Selection << Clip::PictureOnly
        << QStringList{"Cut1", "Copy1", "Selectall1", "Setfont1"};
    QTest::newRow("caret in an empty editor, empty clipboard")
        << Focus::EmptyEditor << Clip::Empty << QStringList{"Selectall1", "Setfont1"};
}

void EditMenuTest::droppedMenuEnablesWhatCanAct() {
    QFETCH(Focus, focus);
    QFETCH(Clip, clip);
    QFETCH(QStringList, enabled);
    fillClipboard(clip);
    QVERIFY(placeFocus(focus));
    QCOMPARE(enabledWhenDropped(), enabled);
}

void EditMenuTest::shortcutsDoTheirCommandAndNothingMore_data() {
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<Clip>("clip");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("unitsAfter");
    QTest::addColumn<QString>("caretAfter"); // in the units editor, line breaks as one character
    QTest::addColumn<QString>("clipboardAfter");
    const QString clipText = QString::fromLatin1(kClipboardText);
    const QString atTheEnd = QString::number(kUnitsText.size() - 3);
    const QString onTheLine = QStringLiteral("%1-%2").arg(kLineStart).arg(kLineEnd);
    const QString whereItWas = QString::number(kLineStart);

    QTest::newRow("Ctrl+C with nothing selected")
        << Focus::Caret << Clip::Text << "Ctrl+C" << kUnitsText << atTheEnd << clipText;
    QTest::newRow("Ctrl+Z after a cut") << Focus::Selection << Clip::Text << "Ctrl+X Ctrl+Z"
                                        << "[UNITS]\r\n1=b\r\n"
                                        << whereItWas << kSelectedLine;
    QTest::newRow("Ctrl+V with an empty clipboard")
        << Focus::Caret << Clip::Empty << "Ctrl+V" << kUnitsText << atTheEnd << QString();
    QTest::newRow("Ctrl+V with only a picture on the clipboard")
        << Focus::Selection << Clip::PictureOnly << "Ctrl+V" << kUnitsText << onTheLine
        << QString();
    QTest::newRow("Ctrl+V replaces the selection, once")
        << Focus::Selection << Clip::Text << "Ctrl+V"
        << "[UNITS]\r\nfrom the scenario\r\n1=b\r\n"
        << QString::number(kLineStart + clipText.size() - 1) << clipText;
    QTest::newRow("Ctrl+X with the menu never opened") << Focus::Selection << Clip::Text << "Ctrl+X"
                                                       << "[UNITS]\r\n1=b\r\n"
                                                       << whereItWas << kSelectedLine;
    QTest::newRow("Ctrl+C copies the selection")
        << Focus::Selection << Clip::Empty << "Ctrl+C" << kUnitsText << onTheLine << kSelectedLine;
    QTest::newRow("Ctrl+A then Ctrl+C copies the whole section")
        << Focus::Caret << Clip::Text << "Ctrl+A Ctrl+C" << kUnitsText << "0-" + atTheEnd
        << kUnitsText;
    QTest::newRow("Ctrl+C on the tab strip")
        << Focus::TabStrip << Clip::Text << "Ctrl+A Ctrl+C Ctrl+X Ctrl+V" << kUnitsText << QString()
        << clipText;
}

// What a shortcut does shows in the editor's text, its caret and the
// clipboard, and nothing else shows there: no second paste, no undo, no
// change to another section.
void EditMenuTest::shortcutsDoTheirCommandAndNothingMore() {
    QFETCH(Focus, focus);
    QFETCH(Clip, clip);
    QFETCH(QString, keys);
    QFETCH(QString, unitsAfter);
    QFETCH(QString, caretAfter);
    QFETCH(QString, clipboardAfter);
    fillClipboard(clip);
    QVERIFY(placeFocus(focus));
    const QStringList others = otherSections();
    // On the tab strip the editor keeps its caret, wherever it was.
    if (caretAfter.isEmpty())
        caretAfter = caretOf(Form1->Memo2);
    QWidget* focused = QApplication::focusWidget();

    press(focused, keys);

    QCOMPARE(Form1->Memo2->sectionText(), unitsAfter);
    QCOMPARE(caretOf(Form1->Memo2), caretAfter);
    QCOMPARE(clipboardText(), clipboardAfter);
    QCOMPARE(otherSections(), others);
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(!Form1->Undo1->isEnabled());
    QVERIFY(Form1->isVisible());
}

void EditMenuTest::shortcutRunsTheRuleAgainAfterTheMenuWasOpened_data() {
    QTest::addColumn<Focus>("focusWhenOpened");
    QTest::addColumn<Focus>("focusAtTheKey");
    QTest::addColumn<QString>("copied");
    QTest::newRow("opened without selection, then selected")
        << Focus::Caret << Focus::Selection << kSelectedLine;
    QTest::newRow("opened with a selection, then none")
        << Focus::Selection << Focus::Caret << QString::fromLatin1(kClipboardText);
}

void EditMenuTest::shortcutRunsTheRuleAgainAfterTheMenuWasOpened() {
    QFETCH(Focus, focusWhenOpened);
    QFETCH(Focus, focusAtTheKey);
    QFETCH(QString, copied);
    fillClipboard(Clip::Text);
    QVERIFY(placeFocus(focusWhenOpened));
    const bool copyWasEnabled = enabledWhenDropped().contains("Copy1");
    QCOMPARE(copyWasEnabled, focusWhenOpened == Focus::Selection);
    QVERIFY(placeFocus(focusAtTheKey));
    QTest::keyClick(Form1->Memo2, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboardText(), copied);
}

void EditMenuTest::selectAllInAnEmptyEditorSelectsNothing() {
    QVERIFY(placeFocus(Focus::EmptyEditor));
    QTest::keyClick(Form1->Memo2, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!Form1->Memo2->textCursor().hasSelection());
    QVERIFY(Form1->Selectall1->isEnabled());
    QVERIFY(!Form1->Cut1->isEnabled());
}

void EditMenuTest::focusedEditorIsKeptWhileTheWindowIsHidden() {
    QVERIFY(placeFocus(Focus::Selection));
    Form1->About1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Form1->focusedSectionEditor(), Form1->Memo2);
    fillClipboard(Clip::Empty);
    Form1->Edit1Click();
    QVERIFY(Form1->Cut1->isEnabled());
    QVERIFY(!Form1->Paste1->isEnabled());
    Form3->Button1->click();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Memo2);
}

// The rule asks the clipboard once for each change of it, and so follows
// every change.
void EditMenuTest::pasteFollowsEveryChangeOfTheClipboard() {
    QVERIFY(placeFocus(Focus::Caret));
    for (const Clip clip : {Clip::Empty, Clip::Text, Clip::PictureOnly, Clip::Text, Clip::Empty}) {
        fillClipboard(clip);
        Form1->Edit1Click();
        QCOMPARE(Form1->Paste1->isEnabled(), clip == Clip::Text);
        Form1->Edit1Click();
        QCOMPARE(Form1->Paste1->isEnabled(), clip == Clip::Text);
    }
}

void EditMenuTest::editRuleReadsTheControlTheUserWasIn() {
    Form1->Memo3->selectAll();
    Form1->PageControl1->setCurrentIndex(2);
    Form1->Memo3->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Memo3);
    // The menu bar's keyboard mode: the bar holds the focus.
    Form1->MainMenu1->setFocus(Qt::MenuBarFocusReason);
    QCOMPARE(Form1->focusedSectionEditor(), Form1->Memo3);
    Form1->Edit1Click();
    QVERIFY(Form1->Copy1->isEnabled());
    QVERIFY(Form1->Selectall1->isEnabled());
}

void EditMenuTest::editedTextChangesTheNumberingOfTheNextRun_data() {
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("firstNewLine");
    // Three lines, then a pasted one; or the "0=a" line cut, leaving two.
    QTest::newRow("paste") << Focus::Caret << "Ctrl+V"
                           << "3=MULTI2,1TNK,256,1000,64,Guard,None";
    QTest::newRow("cut") << Focus::Selection << "Ctrl+X"
                         << "1=MULTI2,1TNK,256,1000,64,Guard,None";
}

void EditMenuTest::editedTextChangesTheNumberingOfTheNextRun() {
    QFETCH(Focus, focus);
    QFETCH(QString, key);
    QFETCH(QString, firstNewLine);
    fillClipboard(Clip::Text);
    QVERIFY(placeFocus(focus));
    press(Form1->Memo2, key);

    QVERIFY(fillDialog(cellforge::Kind::Units, QStringLiteral("1000"), QStringLiteral("1000")));
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    pressEnter(Form4);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(Form1->Memo2->sectionText().endsWith("\r\n" + firstNewLine + "\r\n"));
}

void EditMenuTest::mainMenuKeysDoNothingToTheMainWindowInADialog_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("fieldAfter");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::newRow("Ctrl+Q") << "Ctrl+Q"
                            << "1000" << QString();
    QTest::newRow("Ctrl+N") << "Ctrl+N"
                            << "1000" << QString();
    QTest::newRow("Ctrl+A Ctrl+X work on the field") << "Ctrl+A Ctrl+X"
                                                     << "" << QStringLiteral("1000");
}

void EditMenuTest::mainMenuKeysDoNothingToTheMainWindowInADialog() {
    QFETCH(QString, keys);
    QFETCH(QString, fieldAfter);
    QFETCH(QString, clipboardAfter);
    // The main window's editor has a selection that its shortcuts would act on.
    QVERIFY(placeFocus(Focus::Selection));
    fillClipboard(Clip::Empty);
    const QStringList sections = otherSections() << Form1->Memo2->sectionText();
    // The end of the program cannot be seen here: it is what File > Quit
    // does (the user-level rows watch the program go on).
    QSignalSpy quit(Form1->Avsluta1, &QAction::triggered);

    auto* dialog = openDialog(cellforge::Kind::Units);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QLineEdit* edit = field(dialog, 4);
    typeInto(edit, QStringLiteral("1000"));
    press(edit, keys);

    QCOMPARE(edit->text(), fieldAfter);
    QCOMPARE(clipboardText(), clipboardAfter);
    QCOMPARE(quit.count(), 0);
    QVERIFY(dialog->isVisible());
    QVERIFY(!Form1->isVisible());
    QCOMPARE(otherSections() << Form1->Memo2->sectionText(), sections);
}

void EditMenuTest::shortcutOnTheTabStripRunsTheRuleFirst_data() {
    QTest::addColumn<QString>("key");
    for (const char* key : {"Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+A"})
        QTest::newRow(key) << key;
}

// A key that the focused control does not claim for itself runs the rule
// before its item too: on the tab strip, after the menu was opened with a
// selection in an editor, only Set font stays enabled.
void EditMenuTest::shortcutOnTheTabStripRunsTheRuleFirst() {
    QFETCH(QString, key);
    fillClipboard(Clip::Text);
    QVERIFY(placeFocus(Focus::Selection));
    QCOMPARE(enabledWhenDropped(),
             (QStringList{"Cut1", "Copy1", "Paste1", "Selectall1", "Setfont1"}));
    QVERIFY(placeFocus(Focus::TabStrip));
    press(Form1->PageControl1->tabBar(), key);
    QStringList enabled;
    for (const QAction* item : Form1->Edit1->actions())
        if (!item->isSeparator() && item->isEnabled())
            enabled << item->objectName();
    QCOMPARE(enabled, QStringList{"Setfont1"});
    QCOMPARE(Form1->Memo2->sectionText(), kUnitsText);
    QCOMPARE(clipboardText(), QString::fromLatin1(kClipboardText));
}

QTEST_MAIN(EditMenuTest)
#include "edit_menu_test.moc"
