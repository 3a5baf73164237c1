// The four placement dialogs on the screen: their design, their menus, the
// fields' flags and the ways out. The runs themselves are in placement_road_test.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "app/line_edit_field.h"
#include "app_fixture.h"
#include "dialog_driver.h"

using cellforge::Kind;
using cellforge::app::TPlacementDialog;
using namespace cellforge::testing;

Q_DECLARE_METATYPE(Kind)

class PlacementDialogTest : public QObject {
    Q_OBJECT
private slots:
    void lineEditNotifiesOnlyOnARealChange();
    void lineEditFieldKeepsTheSetTextContract();

    void design_data();
    void design();
    void tabOrderRunsThroughTheButtonsBeforeDirection_data();
    void tabOrderRunsThroughTheButtonsBeforeDirection();
    void fieldsHaveNoLengthLimitAndPlayerIsReadOnly();
    void buildingsDialogHasItsOwnIcon();
    void shipsDialogMaximizesAndComesBackToItsSize();

    void menuBar_data();
    void menuBar();
    void choosingAnEntryFillsItsFields_data();
    void choosingAnEntryFillsItsFields();

    void openingValues_data();
    void openingValues();
    void orderSurvivesReopeningOnlyForUnitsAndShips_data();
    void orderSurvivesReopeningOnlyForUnitsAndShips();
    void flagFollowsTypingAndBlocksOk();

    void waysBackKeepTheDialogAndItsFields_data();
    void waysBackKeepTheDialogAndItsFields();
    void focusStartsOnPlayerThenReturnsWhereItWas();
};

void PlacementDialogTest::lineEditNotifiesOnlyOnARealChange() {
    // What the adapter builds on: Qt itself stays silent on an unchanged text.
    QLineEdit edit;
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    edit.setText(QStringLiteral("a"));
    edit.setText(QStringLiteral("a"));
    edit.setText(QString());
    QCOMPARE(changed.count(), 2);
}

void PlacementDialogTest::lineEditFieldKeepsTheSetTextContract() {
    QLineEdit edit; // never shown
    cellforge::app::LineEditField field(&edit);
    QStringList seen;
    field.setChangeNotification([&] { seen << edit.text(); });

    field.setText("GUN");
    field.setText("GUN");
    field.setText("Ä ,=");
    QCOMPARE(seen, (QStringList{"GUN", "Ä ,="}));
    QCOMPARE(field.text(), std::string("Ä ,="));

    QTest::keyClicks(&edit, QStringLiteral("x")); // the user's change notifies too
    QCOMPARE(seen.size(), 3);

    field.setTag(1);
    QCOMPARE(edit.property("tag").toInt(), 1);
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
    StartedProgram program;
    TPlacementDialog* dialog = dialogOf(kind);

    QCOMPARE(dialog->windowTitle(), caption);
    QVERIFY(dialog->isWindow());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), maximizable);
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(dialog->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(dialog->font().pointSize(), 8);

    // The client area lies below the menu bar and keeps its size.
    QCOMPARE(dialog->width(), 297);
    QCOMPARE(dialog->height() - dialog->MainMenu1->height(), clientHeight);
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

    QCOMPARE(dialog->findChildren<QLineEdit*>().size(), screenOrder.size());
    const int top = dialog->MainMenu1->height();
    for (int row = 0; row < screenOrder.size(); ++row) {
        QLineEdit* edit = field(dialog, screenOrder[row]);
        QVERIFY(edit);
        const int y = 8 + 24 * row;
        QCOMPARE(edit->geometry(), QRect(168, y, 121, 20));
        QCOMPARE(edit->mapTo(dialog, QPoint(0, 0)), QPoint(168, top + y));
        const QLabel* label = dialog->labels[static_cast<std::size_t>(screenOrder[row] - 1)];
        QCOMPARE(label->text(), labels[row]);
        QCOMPARE(label->buddy(), edit);
        // A screen reader announces the field by its label.
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), labels[row]);
        QCOMPARE(label->pos(), QPoint(8, y));
        // The whole label shows: it ends before its field begins.
        QVERIFY2(label->x() + label->sizeHint().width() <= 168, qPrintable(labels[row]));
    }
    const int buttonsY = 8 + 24 * static_cast<int>(screenOrder.size());
    QCOMPARE(dialog->Button1->text(), QStringLiteral("&Ok"));
    QCOMPARE(dialog->Button1->geometry(), QRect(72, buttonsY, 75, 25));
    QVERIFY(dialog->Button1->isDefault());
    QCOMPARE(dialog->Button2->text(), QStringLiteral("&Cancel"));
    QCOMPARE(dialog->Button2->geometry(), QRect(168, buttonsY, 75, 25));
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
    StartedProgram program;
    TPlacementDialog* dialog = openDialog(kind);
    QTRY_COMPARE(QApplication::focusWidget(), field(dialog, 1));

    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size() + 1; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order + QStringList{"Edit1"}); // and round again
}

void PlacementDialogTest::fieldsHaveNoLengthLimitAndPlayerIsReadOnly() {
    StartedProgram program;
    TPlacementDialog* dialog = openDialog(Kind::Units);
    QLineEdit* type = field(dialog, 2);
    const QString longText(40000, QLatin1Char('7'));
    type->insert(longText); // as a paste would
    QCOMPARE(type->text(), longText);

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
    StartedProgram program;
    QVERIFY(!Form2->windowIcon().isNull());
    QVERIFY(Form2->testAttribute(Qt::WA_SetWindowIcon));
    for (Kind kind : {Kind::Units, Kind::Ships, Kind::Infantry})
        QVERIFY(!dialogOf(kind)->testAttribute(Qt::WA_SetWindowIcon)); // the application's
}

void PlacementDialogTest::shipsDialogMaximizesAndComesBackToItsSize() {
    StartedProgram program;
    TPlacementDialog* dialog = openDialog(Kind::Ships);
    const QSize restored = dialog->size();
    const QPoint firstField = field(dialog, 1)->mapTo(dialog, QPoint(0, 0));

    dialog->showMaximized();
    QTRY_VERIFY(dialog->width() > restored.width() && dialog->height() > restored.height());
    QCOMPARE(field(dialog, 1)->mapTo(dialog, QPoint(0, 0)), firstField); // rows stay put

    dialog->showNormal();
    QTRY_COMPARE(dialog->size(), restored);
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
}

void PlacementDialogTest::menuBar_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("menus"); // name=caption, left to right
    QTest::addColumn<QStringList>("typeMenu");
    QTest::addColumn<int>("items"); // entries with a value, over all menus

    QTest::newRow("buildings") << Kind::Buildings
                               << QStringList{"Spelare1=&Player", "Byggnad1=&Building type",
                                              "Direction1=Direction"}
                               << QStringList{"Defence",         "Constr, power, ore",
                                              "Unit production", "Special buildings",
                                              "Walls",           "Fakes",
                                              "Unusual things"}
                               << 8 + 44 + 4;
    QTest::newRow("units") << Kind::Units
                           << QStringList{"Spelare1=&Player", "Byggnad1=&Unit type",
                                          "Direction1=Direction", "Order1=Order"}
                           << QStringList{"Light tank",
                                          "Medium tank",
                                          "Heavy tank",
                                          "Mammoth tank",
                                          "Scud launcer",
                                          "Mobile radar jammer",
                                          "Mobile gap generator",
                                          "Mobile artillery",
                                          "Ore truck",
                                          "MCV",
                                          "Ranger",
                                          "APC",
                                          "Mine layer",
                                          "Convoy truck"}
                           << 8 + 14 + 4 + 7;
    QTest::newRow("ships") << Kind::Ships
                           << QStringList{"Spelare1=&Player", "Byggnad1=&Ship type",
                                          "Direction1=Direction", "Order1=Order"}
                           << QStringList{"Submarine", "Destroyer", "Cruiser", "Patrol boat",
                                          "Transport"}
                           << 8 + 5 + 4 + 7;
    QTest::newRow("infantry") << Kind::Infantry
                              << QStringList{"Spelare1=&Player", "Byggnad1=&Unit type",
                                             "Direction1=Direction", "Order1=Order"}
                              << QStringList{"Rifle soldier", "Grenadier",     "Rocket soldier",
                                             "Flame soldier", "Engineer",      "Tanya",
                                             "Attack dog",    "Thief",         "Spy",
                                             "Medic",         "Field marshal", "Einstein",
                                             "Agent Chan",    "Agent Delphi",  "Civilians"}
                              << 8 + 14 + 10 + 4 + 9;
}

void PlacementDialogTest::menuBar() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, menus);
    QFETCH(QStringList, typeMenu);
    QFETCH(int, items);
    StartedProgram program;
    TPlacementDialog* dialog = dialogOf(kind);

    QStringList shown;
    for (const QAction* action : dialog->MainMenu1->actions())
        shown << action->menu()->objectName() + '=' + action->text();
    QCOMPARE(shown, menus);

    const auto* types = dialog->MainMenu1->findChild<QMenu*>("Byggnad1");
    QStringList typeCaptions;
    for (const QAction* action : types->actions())
        typeCaptions << action->text();
    QCOMPARE(typeCaptions, typeMenu);

    // Every entry is an item of the window itself, named, and never marked.
    const auto entries = dialog->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(entries.size(), items);
    for (const QAction* entry : entries) {
        QVERIFY(!entry->objectName().isEmpty());
        QVERIFY2(!entry->isCheckable(), qPrintable(entry->objectName()));
        QVERIFY(!entry->menu());
    }
}

void PlacementDialogTest::choosingAnEntryFillsItsFields_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("target"); // field number
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spacing"); // after "7" was typed there

    QTest::newRow("player") << Kind::Units << "MULTI81" << 1 << "MULTI8"
                            << "7";
    QTest::newRow("construction yard takes its footprint")
        << Kind::Buildings << "Constructionyard1" << 2 << "FACT"
        << "3";
    QTest::newRow("sam site") << Kind::Buildings << "Samsite1" << 2 << "SAM"
                              << "2";
    QTest::newRow("pillbox") << Kind::Buildings << "Pillbox1" << 2 << "PBOX"
                             << "1";
    QTest::newRow("light tank leaves the spacing") << Kind::Units << "Pillbox1" << 2 << "1TNK"
                                                   << "7";
    QTest::newRow("scud launcer") << Kind::Units << "Scudlauncer1" << 2 << "V2RL"
                                  << "7";
    QTest::newRow("transport") << Kind::Ships << "Transport1" << 2 << "LST"
                               << "7";
    QTest::newRow("einstein") << Kind::Infantry << "Einstein1" << 2 << "EINSTEIN"
                              << "7";
    QTest::newRow("civilian by caption") << Kind::Infantry << "C101" << 2 << "C10"
                                         << "7";
    QTest::newRow("north") << Kind::Ships << "North1" << 7 << "0"
                           << "7";
    QTest::newRow("west") << Kind::Buildings << "West1" << 7 << "64"
                          << "7";
    QTest::newRow("east") << Kind::Infantry << "East1" << 7 << "192"
                          << "7";
    QTest::newRow("area guard of units") << Kind::Units << "AreaGuard1" << 8 << "Area Guard"
                                         << "7";
    QTest::newRow("area guard of ships") << Kind::Ships << "Areaguard1" << 8 << "Area guard"
                                         << "7";
    QTest::newRow("sabotage") << Kind::Infantry << "Sabotage1" << 8 << "Sabotage"
                              << "7";
}

void PlacementDialogTest::choosingAnEntryFillsItsFields() {
    QFETCH(Kind, kind);
    QFETCH(QString, item);
    QFETCH(int, target);
    QFETCH(QString, text);
    QFETCH(QString, spacing);
    StartedProgram program;
    TPlacementDialog* dialog = openDialog(kind);
    typeInto(field(dialog, 6), QStringLiteral("7"));
    field(dialog, target)->setText(QStringLiteral("old"));

    QVERIFY(trigger(dialog, item));
    QCOMPARE(field(dialog, target)->text(), text);
    QCOMPARE(field(dialog, target)->property("tag").toInt(), 1);
    QCOMPARE(field(dialog, 6)->text(), spacing);

    // The same choice again changes nothing.
    QSignalSpy changed(field(dialog, target), &QLineEdit::textChanged);
    QVERIFY(trigger(dialog, item));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(field(dialog, target)->property("tag").toInt(), 1);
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
    StartedProgram program;
    TPlacementDialog* dialog = openDialog(kind);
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
    StartedProgram program;
    TPlacementDialog* dialog = openDialog(kind);
    QVERIFY(trigger(dialog, "Hunt1"));
    typeInto(field(dialog, 3), QStringLiteral("300"));
    dialog->Button2->click();

    openDialog(kind);
    QCOMPARE(field(dialog, 8)->text(), kept);
    QCOMPARE(field(dialog, 8)->property("tag").toInt(), kept.isEmpty() ? 0 : 1);
    QCOMPARE(field(dialog, 3)->text(), QStringLiteral("256"));
}

void PlacementDialogTest::flagFollowsTypingAndBlocksOk() {
    StartedProgram program;
    TPlacementDialog* dialog = openDialog(Kind::Buildings);
    QVERIFY(trigger(dialog, "Multi11"));
    QVERIFY(trigger(dialog, "Powerplant1")); // fills the spacing too
    typeInto(field(dialog, 4), QStringLiteral("10"));
    typeInto(field(dialog, 5), QStringLiteral(" "));
    QCOMPARE(field(dialog, 5)->property("tag").toInt(), 1); // a lone space counts

    // Emptied by the user: the flag drops and Ok does nothing.
    typeInto(field(dialog, 4), QString());
    QCOMPARE(field(dialog, 4)->property("tag").toInt(), 0);
    QTest::keyClick(field(dialog, 5), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QCOMPARE(Form1->Memo1->sectionText(), QStringLiteral("[STRUCTURES]\r\n"));

    // Filled again, Ok passes the check; " " is no integer, so the run stops.
    ErrorBoxRecorder errors;
    typeInto(field(dialog, 4), QStringLiteral("10"));
    QTest::keyClick(field(dialog, 5), Qt::Key_Return);
    QCOMPARE(errors.shown.size(), 1);
}

void PlacementDialogTest::waysBackKeepTheDialogAndItsFields_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("escape") << "escape";
    QTest::newRow("close request") << "close";
}

void PlacementDialogTest::waysBackKeepTheDialogAndItsFields() {
    QFETCH(QString, way);
    StartedProgram program;
    Form1->PageControl1->setCurrentIndex(2);
    TPlacementDialog* dialog = openDialog(Kind::Ships);
    QPointer<TPlacementDialog> alive(dialog);
    typeInto(field(dialog, 4), QStringLiteral("12"));

    if (way == "cancel")
        QTest::mouseClick(dialog->Button2, Qt::LeftButton);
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
    StartedProgram program;
    TPlacementDialog* dialog = openDialog(Kind::Infantry);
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
