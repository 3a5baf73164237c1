// Every way a user pastes, in a section editor and in a dialog's field, against
// each kind of owner of the clipboard and of the X11 selection: what is pasted,
// when the desktop beeps, when Paste is offered, and the one deadline that all
// waits of one action share.

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

#include "app/windows/Unit1.h"
#include "app/windows/Unit4.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "fake_clipboard.h"
#include "fake_prompts.h"

using namespace cellforge::app;
using namespace cellforge::testing;
using Owner = FakeClipboard::Owner;
using namespace std::chrono_literals;

namespace {

enum class Place { Editor, Field };

// How the user pastes; the comment tells what each pastes from.
enum class Road {
    CtrlV,       // the clipboard; in the main window through its Edit menu
    ShiftInsert, // the clipboard
    MiddleClick, // the selection, at the pointer
    ContextMenu, // the clipboard, by the menu's Paste
};

struct OwnerCase {
    const char* name;
    Owner owner;
    std::chrono::milliseconds delay;
    bool pastes;  // its text comes within the action's second
    bool beeps;   // it is given up
    bool offered; // Paste is enabled
};

const OwnerCase kOwners[] = {
    {"no owner", Owner::None, 0ms, false, false, false},
    {"text at once", Owner::Text, 0ms, true, false, true},
    {"a picture only", Owner::NoText, 0ms, false, false, false},
    {"silent", Owner::Silent, 0ms, false, true, true},
    {"TARGETS only", Owner::TargetsOnly, 0ms, false, true, true},
    {"text after 300 ms", Owner::Late, 300ms, true, false, true},
    {"text after 1.5 s", Owner::Late, 1500ms, false, true, true},
    {"no text it takes", Owner::Unusable, 0ms, false, true, true},
};

const QString kClipboardText = QStringLiteral("from the clipboard");
const QString kSelectionText = QStringLiteral("from the selection");
const QString kEditorText = QStringLiteral("[UNITS]\r\n");
const QString kFieldText = QStringLiteral("ab");

QClipboard::Mode modeOf(Road road) {
    return road == Road::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
}

// The editor or the field, focused, with its text and the caret at its end.
QWidget* placeFocus(Place place) {
    if (place == Place::Editor) {
        Form1->PageControl1->setCurrentWidget(Form1->TabSheet2);
        Form1->Memo2->setSectionText(kEditorText);
        Form1->Memo2->setFocus();
        return Form1->Memo2;
    }
    PlacementDialog* dialog = openDialog(cellforge::Kind::Units);
    QLineEdit* field = dialog->field(cellforge::Role::TypeCode);
    field->setText(kFieldText);
    field->setFocus();
    return field;
}

QString textOf(Place place) {
    return place == Place::Editor ? Form1->Memo2->sectionText()
                                  : Form4->field(cellforge::Role::TypeCode)->text();
}

// The widget that the mouse reaches: an editor's viewport.
QWidget* mouseTarget(QWidget* widget) {
    if (auto* editor = qobject_cast<QPlainTextEdit*>(widget))
        return editor->viewport();
    return widget;
}

// Below an editor's text, at a field's right end: where the caret goes to the end.
QPoint endPoint(QWidget* target) {
    return qobject_cast<QLineEdit*>(target) ? QPoint(target->width() - 3, target->height() / 2)
                                            : QPoint(5, target->height() - 5);
}

// Right-clicks the widget; the context menu that dropped down, or null.
QMenu* openContextMenu(QWidget* widget) {
    QWidget* target = mouseTarget(widget);
    const QPoint at = endPoint(target);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &click);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// An item's caption without its access key and shortcut.
QString captionOf(const QAction* item) {
    return item->text().section(u'\t', 0, 0).remove(u'&');
}

QAction* itemOf(QMenu* menu, const QString& caption) {
    for (QAction* item : menu->actions())
        if (captionOf(item) == caption)
            return item;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Owner)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class ClipboardPasteTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void everyRoadPastesByTheRule_data();
    void everyRoadPastesByTheRule();
    void contextMenuOffersWhatCanAct_data();
    void contextMenuOffersWhatCanAct();
    void middleClickPastesAtThePointer_data();
    void middleClickPastesAtThePointer();
    void theReadOnlyFieldTakesNoPaste_data();
    void theReadOnlyFieldTakesNoPaste();
    void aDoubleClickKeepsTheMenuItOpened_data();
    void aDoubleClickKeepsTheMenuItOpened();
    void oneActionWaitsForOneDeadline();
    void theOfferIsAskedOncePerChangeOfTheClipboard();
};

void ClipboardPasteTest::everyRoadPastesByTheRule_data() {
    QTest::addColumn<Place>("place");
    QTest::addColumn<Road>("road");
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("pastes");
    QTest::addColumn<bool>("beeps");
    QTest::addColumn<bool>("offered");
    const struct {
        Road road;
        const char* name;
    } roads[] = {{Road::CtrlV, "Ctrl+V"},
                 {Road::ShiftInsert, "Shift+Insert"},
                 {Road::MiddleClick, "middle click"},
                 {Road::ContextMenu, "context menu's Paste"}};
    const auto add = [](Place place, const char* roadName, Road road, const OwnerCase& owner) {
        QTest::addRow("%s, %s, %s", place == Place::Editor ? "editor" : "field", roadName,
                      owner.name)
            << place << road << owner.owner << static_cast<int>(owner.delay.count()) << owner.pastes
            << owner.beeps << owner.offered;
    };
    // Every owner by Ctrl+V; every other road with an owner that answers, one
    // that never does and none.
    for (Place place : {Place::Editor, Place::Field}) {
        for (const OwnerCase& owner : kOwners)
            add(place, roads[0].name, roads[0].road, owner);
        for (const auto& road : std::span(roads).subspan(1))
            for (const OwnerCase& owner : {kOwners[1], kOwners[3], kOwners[0]})
                add(place, road.name, road.road, owner);
    }
}

void ClipboardPasteTest::everyRoadPastesByTheRule() {
    QFETCH(Place, place);
    QFETCH(Road, road);
    QFETCH(Owner, owner);
    QFETCH(int, delayMs);
    QFETCH(bool, pastes);
    QFETCH(bool, beeps);
    QFETCH(bool, offered);
    FakePrompts prompts;
    FakeClipboard clipboard;
    const std::chrono::milliseconds delay(delayMs);
    clipboard.clipboard = {owner, kClipboardText, delay};
    clipboard.selection = {owner, kSelectionText, delay};
    QWidget* widget = placeFocus(place);
    QVERIFY(QTest::qWaitForWindowActive(widget->window()));
    const QString before = textOf(place);

    switch (road) {
    case Road::CtrlV:
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::ShiftInsert:
        QTest::keyClick(widget, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Road::MiddleClick: {
        QWidget* target = mouseTarget(widget);
        QTest::mouseClick(target, Qt::MiddleButton, {}, endPoint(target));
        break;
    }
    case Road::ContextMenu: {
        QMenu* menu = openContextMenu(widget);
        QVERIFY(menu);
        QAction* paste = itemOf(menu, QStringLiteral("Paste"));
        QVERIFY(paste);
        QCOMPARE(paste->isEnabled(), offered);
        if (paste->isEnabled())
            paste->trigger();
        menu->close();
        break;
    }
    }

    const QString pasted = modeOf(road) == QClipboard::Selection ? kSelectionText : kClipboardText;
    QCOMPARE(textOf(place), pastes ? before + pasted : before);
    QCOMPARE(prompts.beeps, beeps ? 1 : 0);
    for (const FakeClipboard::Question& question : clipboard.questions)
        QCOMPARE(question.mode, question.forText ? modeOf(road) : QClipboard::Clipboard);
}

void ClipboardPasteTest::contextMenuOffersWhatCanAct_data() {
    QTest::addColumn<QString>("widgetName");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("enabled");
    const QStringList editable{"Undo",  "Redo",   "", "Cut",       "Copy",
                               "Paste", "Delete", "", "Select All"};
    QTest::newRow("editor, caret only")
        << "Memo2" << false << editable << QStringList{"Paste", "Select All"};
    QTest::newRow("editor, all selected")
        << "Memo2" << true << editable
        << QStringList{"Cut", "Copy", "Paste", "Delete", "Select All"};
    QTest::newRow("type field, caret only")
        << "Edit2" << false << editable << QStringList{"Paste", "Select All"};
    QTest::newRow("read-only player field, all selected")
        << "Edit1" << true << QStringList{"Copy", "", "Select All"}
        << QStringList{"Copy", "Select All"};
}

void ClipboardPasteTest::contextMenuOffersWhatCanAct() {
    QFETCH(QString, widgetName);
    QFETCH(bool, selectAll);
    QFETCH(QStringList, items);
    QFETCH(QStringList, enabled);
    FakeClipboard clipboard;
    clipboard.clipboard = {Owner::Text, kClipboardText, 0ms};
    QWidget* widget =
        placeFocus(widgetName == QLatin1String("Memo2") ? Place::Editor : Place::Field);
    if (widgetName == QLatin1String("Edit1")) {
        widget = Form4->field(cellforge::Role::Player);
        static_cast<QLineEdit*>(widget)->setText(QStringLiteral("MULTI1"));
    }
    if (auto* editor = qobject_cast<QPlainTextEdit*>(widget); editor && selectAll)
        editor->selectAll();
    if (auto* field = qobject_cast<QLineEdit*>(widget); field && selectAll)
        field->selectAll();

    QMenu* menu = openContextMenu(widget);
    QVERIFY(menu);
    QStringList shown;
    QStringList shownEnabled;
    for (const QAction* item : menu->actions()) {
        shown << captionOf(item);
        if (!item->isSeparator() && item->isEnabled())
            shownEnabled << captionOf(item);
    }
    menu->close();
    QCOMPARE(shown, items);
    QCOMPARE(shownEnabled, enabled);
}

namespace {

// A row for the section editor and one for a dialog's field.
void addPlaceRows() {
    QTest::addColumn<Place>("place");
    QTest::newRow("editor") << Place::Editor;
    QTest::newRow("field") << Place::Field;
}

} // namespace

void ClipboardPasteTest::middleClickPastesAtThePointer_data() {
    addPlaceRows();
}

// The caret at the start, the click at the end: the selection goes where the
// pointer is, and the caret after it.
void ClipboardPasteTest::middleClickPastesAtThePointer() {
    QFETCH(Place, place);
    FakeClipboard clipboard;
    clipboard.selection = {Owner::Text, kSelectionText, 0ms};
    QWidget* widget = placeFocus(place);
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        field->setCursorPosition(0);
    else
        Form1->Memo2->moveCursor(QTextCursor::Start);
    const QString before = textOf(place);

    QWidget* target = mouseTarget(widget);
    QTest::mouseClick(target, Qt::MiddleButton, {}, endPoint(target));

    QCOMPARE(textOf(place), before + kSelectionText);
}

void ClipboardPasteTest::theReadOnlyFieldTakesNoPaste_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert)
                                  << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+Insert")
        << int(Qt::Key_Insert) << (Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("middle click") << 0 << Qt::KeyboardModifiers();
}

// The player field, which its menu fills: no paste reaches it, and no owner is
// asked for its text.
void ClipboardPasteTest::theReadOnlyFieldTakesNoPaste() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    FakePrompts prompts;
    FakeClipboard clipboard;
    clipboard.clipboard = {Owner::Text, kClipboardText, 0ms};
    clipboard.selection = {Owner::Text, kSelectionText, 0ms};
    openDialog(cellforge::Kind::Units);
    QLineEdit* player = Form4->field(cellforge::Role::Player);
    player->setText(QStringLiteral("MULTI1"));
    player->setFocus();

    if (key)
        QTest::keyClick(player, Qt::Key(key), modifiers);
    else
        QTest::mouseClick(player, Qt::MiddleButton, {}, endPoint(player));

    QCOMPARE(player->text(), QStringLiteral("MULTI1"));
    QVERIFY(clipboard.questions.empty());
    QCOMPARE(prompts.beeps, 0);
}

void ClipboardPasteTest::aDoubleClickKeepsTheMenuItOpened_data() {
    addPlaceRows();
}

// A right click within the double-click time of the one before, at its place:
// its press opens the menu at the pointer, and the double click that Qt makes
// of it then comes to the menu at its corner. The menu stays open.
void ClipboardPasteTest::aDoubleClickKeepsTheMenuItOpened() {
    QFETCH(Place, place);
    FakeClipboard clipboard;
    QMenu* menu = openContextMenu(placeFocus(place));
    QVERIFY(menu);
    const QPoint corner = menu->mapToGlobal(QPoint(0, 0));
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(0, 0), QPointF(corner),
                            Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(menu, &doubleClick);
    const bool open = menu->isVisible();
    menu->close();
    QVERIFY(open);
}

// Ctrl+V in the main window asks whether the clipboard offers text, then for
// the text: with an owner that never answers, both waits end at one deadline,
// a second after the first began. The next press is an action of its own.
void ClipboardPasteTest::oneActionWaitsForOneDeadline() {
    FakePrompts prompts;
    FakeClipboard clipboard;
    clipboard.clipboard.owner = Owner::Silent;
    QWidget* editor = placeFocus(Place::Editor);
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(clipboard.questions.size(), std::size_t{2});
    const FakeClipboard::Question offer = clipboard.questions[0];
    const FakeClipboard::Question read = clipboard.questions[1];
    QVERIFY(!offer.forText && read.forText);
    QVERIFY(read.deadline == offer.deadline);
    QVERIFY(offer.deadline > offer.asked);
    QVERIFY(offer.deadline - offer.asked <= kOwnerPatience);
    QCOMPARE(prompts.beeps, 1);

    QCoreApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // What the owner offers is kept until the clipboard changes: one read more.
    QCOMPARE(clipboard.questions.size(), std::size_t{3});
    QVERIFY(clipboard.questions[2].forText);
    QVERIFY(clipboard.questions[2].deadline > read.deadline);
    QCOMPARE(prompts.beeps, 2);
}

void ClipboardPasteTest::theOfferIsAskedOncePerChangeOfTheClipboard() {
    FakeClipboard clipboard;
    clipboard.clipboard = {Owner::TargetsOnly, kClipboardText, 0ms};
    placeFocus(Place::Editor);
    const auto offersAsked = [&clipboard] {
        return std::count_if(clipboard.questions.cbegin(), clipboard.questions.cend(),
                             [](const FakeClipboard::Question& q) { return !q.forText; });
    };
    for (int drop = 0; drop < 2; ++drop)
        Form1->Edit1Click();
    QCOMPARE(offersAsked(), 1);
    QVERIFY(Form1->Paste1->isEnabled());

    clipboard.clipboard.owner = Owner::None;
    QApplication::clipboard()->setText(QStringLiteral("another program's copy"));
    Form1->Edit1Click();
    QCOMPARE(offersAsked(), 2);
    QVERIFY(!Form1->Paste1->isEnabled());
}

QTEST_MAIN(ClipboardPasteTest)
#include "clipboard_paste_test.moc"
