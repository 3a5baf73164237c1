// The four placement dialogs on the screen: their design, their menus, the
// fields' flags and the ways out. The runs themselves are in placement_road_test.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "app/look/window_font.h"
#include "app/prompts/error_box.h"
#include "app/windows/line_edit_field.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "fake_prompts.h"

using cellforge::Kind;
using cellforge::app::PlacementDialog;
using namespace cellforge::testing;

Q_DECLARE_METATYPE(Kind)

class PlacementDialogTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void lineEditFieldNotifiesOnlyTheProgramsRealChanges();
    void lineEditFieldNotifiesTheUsersChanges_data();
    void lineEditFieldNotifiesTheUsersChanges();

    void design_data();
    void design();
    void tabOrderRunsThroughTheButtonsBeforeDirection_data();
    void tabOrderRunsThroughTheButtonsBeforeDirection();
    void fieldsTakeAtMost255Characters_data();
    void fieldsTakeAtMost255Characters();
    void playerIsReadOnly();
    void buildingsDialogHasItsOwnIcon();
    void shipsDialogMaximizesAndComesBackToItsSize();

    void menusShowTheCatalogue_data();
    void menusShowTheCatalogue();
    void everyEntryWritesItsCatalogueValue_data();
    void everyEntryWritesItsCatalogueValue();

    void openingValues_data();
    void openingValues();
    void orderSurvivesReopeningOnlyForUnitsAndShips_data();
    void orderSurvivesReopeningOnlyForUnitsAndShips();
    void flagFollowsTypingAndBlocksOk();

    void waysBackKeepTheDialogAndItsFields_data();
    void waysBackKeepTheDialogAndItsFields();
    void focusStartsOnPlayerThenReturnsWhereItWas();
};

void PlacementDialogTest::lineEditFieldNotifiesOnlyTheProgramsRealChanges() {
    QLineEdit edit; // never shown
    cellforge::app::LineEditField field(&edit);
    QStringList seen; // the text as each notification found it
    field.setChangeNotification([&] { seen << edit.text(); });

    field.setText("GUN");
    QCOMPARE(seen, QStringList{"GUN"}); // once, before setText returned
    field.setTag(7);
    field.setText("GUN");
    QCOMPARE(seen, QStringList{"GUN"});
    QCOMPARE(field.tag(), 7);
    QCOMPARE(edit.property("tag").toInt(), 7);

    field.setText("\xc3\x84 ,=");
    QCOMPARE(field.text(), std::string("\xc3\x84 ,="));
    QCOMPARE(edit.text(), QStringLiteral("Ä ,="));
    // Read-only keeps the user out, not the program.
    edit.setReadOnly(true);
    field.setText("");
    QCOMPARE(seen, (QStringList{"GUN", "Ä ,=", ""}));
}

void PlacementDialogTest::lineEditFieldNotifiesTheUsersChanges_data() {
    QTest::addColumn<QString>("keys"); // after the caret was put at the end of "ab"
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("after");
    const struct {
        const char* name;
        const char* keys;
        const char* after;
    } changes[] = {{"typing", "x", "abx"},
                   {"deleting", "Backspace", "a"},
                   {"cutting", "Ctrl+A Ctrl+X", ""},
                   {"pasting", "Ctrl+V", "abcd"}};
    for (const auto& change : changes) {
        QTest::addRow("%s", change.name) << change.keys << false << change.after;
        QTest::addRow("%s, read-only", change.name) << change.keys << true << "ab";
    }
}

void PlacementDialogTest::lineEditFieldNotifiesTheUsersChanges() {
    QFETCH(QString, keys);
    QFETCH(bool, readOnly);
    QFETCH(QString, after);
    QApplication::clipboard()->setText(QStringLiteral("cd"));
    QLineEdit edit;
    cellforge::app::LineEditField field(&edit);
    field.setText("ab");
    edit.setReadOnly(readOnly);
    edit.show(); // the editing shortcuts reach only a field in an active window
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    QStringList seen;
    field.setChangeNotification([&] { seen << edit.text(); });

    for (const QString& key : keys.split(' ')) {
        const QKeyCombination combination = QKeySequence(key)[0];
        QTest::keyClick(&edit, combination.key(), combination.keyboardModifiers());
    }
    QCOMPARE(edit.text(), after);
    QCOMPARE(field.text(), after.toStdString());
    QCOMPARE(seen, readOnly ? QStringList() : QStringList{after});
}

void PlacementDialogTest::design_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("clientHeight");
    QTest::addColumn<bool>("maximizable");
    QTest::addColumn<QList<int>>("screenOrder"); // field numbers, top to bottom
    QTest::addColumn<QStringList>("labels");     // in the same order

    QTest::newRow("buildings") << Kind::Buildings << "Create buildings" << 209 << false
                               << QList<int>{1, 2, 3, 7, 4, 5, 6}
                               << QStringList{"Player(Multi1-Multi8):",
                                              "Building type:",
                                              "Building health(1-256):",
                                              "Building direction:",
                                              "Position of first building on map:",
                                              "Position of last building on map:",
                                              "Space between buildings:"};
    QTest::newRow("units") << Kind::Units << "Create Units" << 233 << false
                           << QList<int>{1, 2, 3, 7, 8, 4, 5, 6}
                           << QStringList{"Player(Multi1-Multi8):",
                                          "Unit type:",
                                          "Unit health(1-256):",
                                          "Unit direction:",
                                          "Unit order:",
                                          "Position of first unit on map:",
                                          "Position of last unit on map:",
                                          "Space between units:"};
    QTest::newRow("ships") << Kind::Ships << "Create ships" << 233 << true
                           << QList<int>{1, 2, 3, 7, 8, 4, 5, 6}
                           << QStringList{"Player(Multi1-Multi8):",
                                          "Ship type:",
                                          "Ship health(1-256):",
                                          "Ship direction:",
                                          "Ship order:",
                                          "Position of first ship on map:",
                                          "Position of last ship on map:",
                                          "Space between ships:"};
    QTest::newRow("infantry") << Kind::Infantry << "Create infantry" << 257 << false
                              << QList<int>{1, 2, 3, 7, 8, 9, 4, 5, 6}
                              << QStringList{"Player(Multi1-Multi8):",
                                             "Infantry type:",
                                             "Infantry health(1-256):",
                                             "Infantry direction:",
                                             "Infantry order:",
                                             "Position in square",
                                             "Position of first infantry on map:",
                                             "Position of last infantry on map:",
                                             "Space between infantry:"};
}

void PlacementDialogTest::design() {
    QFETCH(Kind, kind);
    QFETCH(QString, caption);
    QFETCH(int, clientHeight);
    QFETCH(bool, maximizable);
    QFETCH(QList<int>, screenOrder);
    QFETCH(QStringList, labels);
    PlacementDialog* dialog = dialogOf(kind);

    QCOMPARE(dialog->windowTitle(), caption);
    QVERIFY(dialog->isWindow());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), maximizable);
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(dialog->font().family(), cellforge::app::windowFace());
    QCOMPARE(dialog->font().pointSize(), 8);

    // The client area lies below the menu bar and keeps its size (the parts,
    // and with them the size, are there from the first use of any).
    QVERIFY(dialog->mainMenu());
    QCOMPARE(dialog->width(), 297);
    QCOMPARE(dialog->height() - dialog->mainMenu()->height(), clientHeight);
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

    QCOMPARE(dialog->findChildren<QLineEdit*>().size(), screenOrder.size());
    const int top = dialog->mainMenu()->height();
    for (int row = 0; row < screenOrder.size(); ++row) {
        QLineEdit* edit = field(dialog, screenOrder[row]);
        QVERIFY(edit);
        const int y = 8 + 24 * row;
        QCOMPARE(edit->geometry(), QRect(168, y, 121, 20));
        QCOMPARE(edit->mapTo(dialog, QPoint(0, 0)), QPoint(168, top + y));
        const QLabel* label = dialog->label(static_cast<cellforge::Role>(screenOrder[row] - 1));
        QCOMPARE(label->text(), labels[row]);
        QCOMPARE(label->buddy(), edit);
        // A screen reader announces the field by its label.
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), labels[row]);
        QCOMPARE(label->pos(), QPoint(8, y));
        // The whole label shows: it ends before its field begins.
        QVERIFY2(label->x() + label->sizeHint().width() <= 168, qPrintable(labels[row]));
    }
    const int buttonsY = 8 + 24 * static_cast<int>(screenOrder.size());
    QCOMPARE(dialog->okButton()->text(), QStringLiteral("&Ok"));
    QCOMPARE(dialog->okButton()->geometry(), QRect(72, buttonsY, 75, 25));
    QVERIFY(dialog->okButton()->isDefault());
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("&Cancel"));
    QCOMPARE(dialog->cancelButton()->geometry(), QRect(168, buttonsY, 75, 25));
}

void PlacementDialogTest::tabOrderRunsThroughTheButtonsBeforeDirection_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("order");
    const QStringList common{"Edit1", "Edit2",   "Edit3",   "Edit4", "Edit5",
                             "Edit6", "Button1", "Button2", "Edit7"};
    QTest::newRow("buildings") << Kind::Buildings << common;
    QTest::newRow("units") << Kind::Units << common + QStringList{"Edit8"};
    QTest::newRow("ships") << Kind::Ships << common + QStringList{"Edit8"};
    QTest::newRow("infantry") << Kind::Infantry << common + QStringList{"Edit8", "Edit9"};
}

void PlacementDialogTest::tabOrderRunsThroughTheButtonsBeforeDirection() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, order);
    PlacementDialog* dialog = openDialog(kind);
    QTRY_COMPARE(QApplication::focusWidget(), field(dialog, 1));

    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size() + 1; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order + QStringList{"Edit1"}); // and round again
}

void PlacementDialogTest::fieldsTakeAtMost255Characters_data() {
    QTest::addColumn<QString>("held");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("taken");
    const QString seven(7, QLatin1Char('7'));
    QTest::newRow("a paste up to the limit")
        << seven << false << QString(248, QLatin1Char('x')) << true;
    QTest::newRow("a paste one past the limit")
        << seven << false << QString(249, QLatin1Char('x')) << false;
    QTest::newRow("ten million characters")
        << seven << false << QString(10'000'000, QLatin1Char('x')) << false;
    QTest::newRow("ten million characters over the selection")
        << seven << true << QString(10'000'000, QLatin1Char('x')) << false;
    QTest::newRow("one typed past the limit")
        << QString(255, QLatin1Char('7')) << false << QStringLiteral("x") << false;
}

// A change that would make a field longer than it takes is refused whole,
// with one beep: the field keeps what it held.
void PlacementDialogTest::fieldsTakeAtMost255Characters() {
    QFETCH(QString, held);
    QFETCH(bool, selectAll);
    QFETCH(QString, pasted);
    QFETCH(bool, taken);
    FakePrompts prompts;
    PlacementDialog* dialog = openDialog(Kind::Units);
    QLineEdit* type = field(dialog, 2);
    typeInto(type, held);
    if (selectAll)
        type->selectAll();
    else
        type->end(false);
    if (pasted.size() == 1) {
        QTest::keyClicks(type, pasted);
    } else {
        QApplication::clipboard()->setText(pasted);
        type->paste();
    }
    QCOMPARE(type->text(), taken ? held + pasted : held);
    QCOMPARE(prompts.beeps, taken ? 0 : 1);
}

void PlacementDialogTest::playerIsReadOnly() {
    PlacementDialog* dialog = openDialog(Kind::Units);
    QLineEdit* player = field(dialog, 1);
    QVERIFY(player->isReadOnly());
    QTest::keyClicks(player, QStringLiteral("MULTI1"));
    QCOMPARE(player->text(), QString());
    QCOMPARE(player->property("tag").toInt(), 0);
    QVERIFY(trigger(dialog, "Multi31"));
    QCOMPARE(player->text(), QStringLiteral("MULTI3"));
    QCOMPARE(player->property("tag").toInt(), 1);
}

void PlacementDialogTest::buildingsDialogHasItsOwnIcon() {
    QVERIFY(!Form2->windowIcon().isNull());
    QVERIFY(Form2->testAttribute(Qt::WA_SetWindowIcon));
    for (Kind kind : {Kind::Units, Kind::Ships, Kind::Infantry})
        QVERIFY(!dialogOf(kind)->testAttribute(Qt::WA_SetWindowIcon)); // the application's
}

void PlacementDialogTest::shipsDialogMaximizesAndComesBackToItsSize() {
    PlacementDialog* dialog = openDialog(Kind::Ships);
    const QSize restored = dialog->size();
    const QPoint firstField = field(dialog, 1)->mapTo(dialog, QPoint(0, 0));

    dialog->showMaximized();
    QTRY_VERIFY(dialog->width() > restored.width() && dialog->height() > restored.height());
    QCOMPARE(field(dialog, 1)->mapTo(dialog, QPoint(0, 0)), firstField); // rows stay put

    dialog->showNormal();
    QTRY_COMPARE(dialog->size(), restored);
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
}

namespace {

QString fromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The menus as an outline, one line an item: "name caption", indented by
// depth, a submenu marked " >", a check mark " checkable", a separator "-".
struct MenuOutline {
    QStringList lines;
    QList<QAction*> entries; // the items that are no submenus, in menu order

    void add(const QString& indent, const QString& name, const QString& caption,
             const char* mark = "") {
        lines << indent + name + ' ' + caption + QLatin1String(mark);
    }
};

void outline(const QMenu* menu, const QString& indent, MenuOutline& into) {
    for (QAction* item : menu->actions()) {
        if (item->isSeparator()) {
            into.lines << indent + '-';
        } else if (item->menu()) {
            into.add(indent, item->menu()->objectName(), item->text(), " >");
            outline(item->menu(), indent + "  ", into);
        } else {
            into.add(indent, item->objectName(), item->text(),
                     item->isCheckable() ? " checkable" : "");
            into.entries << item;
        }
    }
}

MenuOutline onScreen(const QMenuBar* bar) {
    MenuOutline shown;
    for (const QAction* item : bar->actions()) {
        if (!item->menu()) {
            shown.add({}, item->objectName(), item->text(), " (no menu)");
            continue;
        }
        shown.add({}, item->menu()->objectName(), item->text());
        outline(item->menu(), "  ", shown);
    }
    return shown;
}

QStringList inCatalogue(Kind kind) {
    MenuOutline listed;
    const auto addEntries = [&listed](const QString& indent,
                                      std::span<const cellforge::CatalogueEntry> entries) {
        for (const cellforge::CatalogueEntry& entry : entries)
            listed.add(indent, fromLatin1(entry.name), fromLatin1(entry.caption));
    };
    for (const cellforge::ChoiceMenu& menu : cellforge::menuBar(kind)) {
        listed.add({}, fromLatin1(menu.name), fromLatin1(menu.caption));
        addEntries("  ", menu.entries);
        for (const cellforge::EntryGroup& group : menu.groups) {
            listed.add("  ", fromLatin1(group.name), fromLatin1(group.caption), " >");
            addEntries("    ", group.entries);
        }
    }
    return listed.lines;
}

void addKindRows() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("buildings") << Kind::Buildings;
    QTest::newRow("units") << Kind::Units;
    QTest::newRow("ships") << Kind::Ships;
    QTest::newRow("infantry") << Kind::Infantry;
}

} // namespace

void PlacementDialogTest::menusShowTheCatalogue_data() {
    addKindRows();
}

// Menus, submenus and items in order, with their names and captions, as the
// catalogue lists them; no item carries a check mark.
void PlacementDialogTest::menusShowTheCatalogue() {
    QFETCH(Kind, kind);
    QCOMPARE(onScreen(dialogOf(kind)->mainMenu()).lines, inCatalogue(kind));
}

void PlacementDialogTest::everyEntryWritesItsCatalogueValue_data() {
    addKindRows();
}

// Each item on the screen, chosen, writes its catalogue value into its field
// and fills it; only a building also writes the spacing, over a typed one.
// The same choice again changes nothing.
void PlacementDialogTest::everyEntryWritesItsCatalogueValue() {
    QFETCH(Kind, kind);
    PlacementDialog* dialog = openDialog(kind);
    const QList<QAction*> entries = onScreen(dialog->mainMenu()).entries;
    QVERIFY(!entries.isEmpty());
    for (QAction* item : entries) {
        const QString name = item->objectName();
        const std::optional<cellforge::Choice> choice = findChoice(kind, name.toStdString());
        QVERIFY2(choice, qPrintable(name));
        const cellforge::EntryValue value = cellforge::valueOf(choice->action, *choice->entry);
        QLineEdit* target = field(dialog, static_cast<int>(value.target) + 1);
        target->clear();
        typeInto(field(dialog, 6), QStringLiteral("7"));
        QStringList expected = fieldTexts(dialog);
        expected[static_cast<int>(value.target)] = QString::fromStdString(value.text);
        if (value.spacing)
            expected[5] = QString::fromStdString(*value.spacing);

        item->trigger();
        QCOMPARE(fieldTexts(dialog), expected);
        QVERIFY2(target->property("tag").toInt() == 1, qPrintable(name));

        QSignalSpy changed(target, &QLineEdit::textChanged);
        item->trigger();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(fieldTexts(dialog), expected);
    }
}

void PlacementDialogTest::openingValues_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("texts"); // Edit1 onwards
    QTest::newRow("buildings") << Kind::Buildings << QStringList{"", "", "256", "", "", "", "0"};
    QTest::newRow("units") << Kind::Units << QStringList{"", "", "256", "", "", "1", "0", ""};
    QTest::newRow("ships") << Kind::Ships << QStringList{"", "", "256", "", "", "1", "0", ""};
    QTest::newRow("infantry") << Kind::Infantry
                              << QStringList{"", "", "256", "", "", "1", "0", "", "5"};
}

void PlacementDialogTest::openingValues() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, texts);
    PlacementDialog* dialog = openDialog(kind);
    QVERIFY(dialog->isVisible());
    QVERIFY(!Form1->isVisible());
    QCOMPARE(fieldTexts(dialog), texts);
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(field(dialog, i + 1)->property("tag").toInt(), texts[i].isEmpty() ? 0 : 1);

    // Ok at once does nothing at all.
    const QString before = Form1->editorFor(kind).sectionText();
    QTest::keyClick(field(dialog, 3), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QCOMPARE(Form1->editorFor(kind).sectionText(), before);
    QCOMPARE(fieldTexts(dialog), texts);
}

void PlacementDialogTest::orderSurvivesReopeningOnlyForUnitsAndShips_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("kept");
    QTest::newRow("units") << Kind::Units << "Hunt";
    QTest::newRow("ships") << Kind::Ships << "Hunt";
    QTest::newRow("infantry") << Kind::Infantry << "";
}

void PlacementDialogTest::orderSurvivesReopeningOnlyForUnitsAndShips() {
    QFETCH(Kind, kind);
    QFETCH(QString, kept);
    PlacementDialog* dialog = openDialog(kind);
    QVERIFY(trigger(dialog, "Hunt1"));
    typeInto(field(dialog, 3), QStringLiteral("300"));
    dialog->cancelButton()->click();

    openDialog(kind);
    QCOMPARE(field(dialog, 8)->text(), kept);
    QCOMPARE(field(dialog, 8)->property("tag").toInt(), kept.isEmpty() ? 0 : 1);
    QCOMPARE(field(dialog, 3)->text(), QStringLiteral("256"));
}

void PlacementDialogTest::flagFollowsTypingAndBlocksOk() {
    FakePrompts prompts;
    // A lone space counts as filled.
    QVERIFY(fillDialog(Kind::Buildings, QStringLiteral("10"), QStringLiteral(" ")));
    PlacementDialog* dialog = Form2;
    const auto flags = [dialog] {
        QList<int> tags;
        for (const QLineEdit* edit : fieldsOf(dialog))
            if (edit)
                tags << edit->property("tag").toInt();
        return tags;
    };
    const QList<int> allFilled(7, 1);
    QCOMPARE(flags(), allFilled);
    const QStringList filled{"MULTI2", "POWR", "256", "10", " ", "2", "64"};
    QCOMPARE(fieldTexts(dialog), filled);

    // Emptied by the user: its flag drops and Ok does nothing at all.
    typeInto(field(dialog, 4), QString());
    QCOMPARE(flags(), (QList<int>{1, 1, 1, 0, 1, 1, 1}));
    pressEnter(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(prompts.errors, QStringList());
    QCOMPARE(Form1->Memo1->sectionText(), QStringLiteral("[STRUCTURES]\r\n"));
    QCOMPARE(fieldTexts(dialog), (QStringList{"MULTI2", "POWR", "256", "", " ", "2", "64"}));

    // Typed again, Ok passes the check, and " " is no integer.
    typeInto(field(dialog, 4), QStringLiteral("10"));
    QCOMPARE(flags(), allFilled);
    pressEnter(dialog);
    QCOMPARE(prompts.errors,
             QStringList{cellforge::app::errorBoxTitle() + "|' ' är ett ogiltigt heltalsvärde."});
    QVERIFY(dialog->isVisible());
    QCOMPARE(Form1->Memo1->sectionText(), QStringLiteral("[STRUCTURES]\r\n"));

    // Mended, the run goes into the editor and leaves the fields as they were.
    typeInto(field(dialog, 5), QStringLiteral("12"));
    pressEnter(dialog);
    QVERIFY(Form1->isVisible());
    QCOMPARE(Form1->Memo1->sectionText(), QStringLiteral("[STRUCTURES]\r\n"
                                                         "0=MULTI2,POWR,256,10,64,None,1,0\r\n"
                                                         "1=MULTI2,POWR,256,12,64,None,1,0\r\n"));
    QCOMPARE(fieldTexts(dialog), (QStringList{"MULTI2", "POWR", "256", "10", "12", "2", "64"}));
    QCOMPARE(flags(), allFilled);
}

void PlacementDialogTest::waysBackKeepTheDialogAndItsFields_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("escape") << "escape";
    QTest::newRow("close request") << "close";
}

void PlacementDialogTest::waysBackKeepTheDialogAndItsFields() {
    QFETCH(QString, way);
    Form1->PageControl1->setCurrentIndex(2);
    PlacementDialog* dialog = openDialog(Kind::Ships);
    QPointer<PlacementDialog> alive(dialog);
    typeInto(field(dialog, 4), QStringLiteral("12"));

    if (way == "cancel")
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    else if (way == "escape")
        QTest::keyClick(field(dialog, 4), Qt::Key_Escape);
    else
        QVERIFY(!dialog->close()); // refused

    QVERIFY(alive);
    QVERIFY(!dialog->isVisible());
    QVERIFY(Form1->isVisible());
    QCOMPARE(Form1->PageControl1->currentIndex(), 2);
    QCOMPARE(field(dialog, 4)->text(), QStringLiteral("12"));
    QCOMPARE(Form1->Memo3->sectionText(), QStringLiteral("[SHIPS]\r\n"));
}

void PlacementDialogTest::focusStartsOnPlayerThenReturnsWhereItWas() {
    PlacementDialog* dialog = openDialog(Kind::Infantry);
    QTRY_COMPARE(QApplication::focusWidget(), field(dialog, 1));
    field(dialog, 9)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field(dialog, 9));
    dialog->Button2Click();
    QTRY_VERIFY(Form1->isActiveWindow());

    openDialog(Kind::Infantry);
    QTRY_VERIFY(dialog->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), field(dialog, 9));
}

QTEST_MAIN(PlacementDialogTest)
#include "placement_dialog_test.moc"
