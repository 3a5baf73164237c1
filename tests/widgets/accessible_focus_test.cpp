// What a screen reader is told has the focus: the control that has it, and
// nothing beside it; on the tab strip, the strip and its current tab.

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/windows/Unit1.h"
#include "app_fixture.h"

using namespace cellforge::testing;

namespace {

// "role name" of every interface below `root` that reports the focus.
void collectFocused(QAccessibleInterface* node, QStringList& found, int depth = 0) {
    if (!node || depth > 20)
        return;
    if (node->state().focused)
        found << QStringLiteral("%1 %2").arg(qAccessibleRoleString(node->role()),
                                             node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        collectFocused(node->child(i), found, depth + 1);
}

QStringList focusedIn(QWidget* window) {
    QStringList found;
    collectFocused(QAccessible::queryAccessibleInterface(window), found);
    return found;
}

} // namespace

class AccessibleFocusTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void onlyTheFocusedControlReportsIt_data();
    void onlyTheFocusedControlReportsIt();
    void tabsKeepTheirNamesAndPlaces();
};

void AccessibleFocusTest::onlyTheFocusedControlReportsIt_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("inEditor");
    QTest::addColumn<QStringList>("focused");
    QTest::newRow("the tab strip, right after start-up")
        << 0 << false << QStringList{"PageTabList Structures", "PageTab Structures"};
    QTest::newRow("the tab strip on the Ships tab")
        << 2 << false << QStringList{"PageTabList Ships", "PageTab Ships"};
    QTest::newRow("the Structures editor") << 0 << true << QStringList{"EditableText Structures"};
    QTest::newRow("the Infantry editor") << 3 << true << QStringList{"EditableText Infantry"};
}

void AccessibleFocusTest::onlyTheFocusedControlReportsIt() {
    QFETCH(int, page);
    QFETCH(bool, inEditor);
    QFETCH(QStringList, focused);
    Form1->PageControl1->setCurrentIndex(page);
    QWidget* control = Form1->PageControl1->tabBar();
    if (inEditor)
        control = Form1->PageControl1->currentWidget()->findChild<QPlainTextEdit*>();
    control->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control);
    QCOMPARE(focusedIn(Form1), focused);
}

// The tab strip's own interface still lists the four tabs, in order, where
// they stand, and a press of one shows its page.
void AccessibleFocusTest::tabsKeepTheirNamesAndPlaces() {
    QTabBar* strip = Form1->PageControl1->tabBar();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(strip);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QStringList names;
    for (int i = 0; i < strip->count(); ++i) {
        QAccessibleInterface* tab = list->child(i);
        QVERIFY(tab);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(list->indexOfChild(tab), i);
        QCOMPARE(tab->parent(), list);
        QCOMPARE(tab->rect(),
                 QRect(strip->mapToGlobal(strip->tabRect(i).topLeft()), strip->tabRect(i).size()));
        names << tab->text(QAccessible::Name);
    }
    QCOMPARE(names, (QStringList{"Structures", "Units", "Ships", "Infantry"}));
    list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Form1->PageControl1->currentIndex(), 2);
    QVERIFY(list->child(2)->state().selected);
    QVERIFY(!list->child(0)->state().selected);
}

QTEST_MAIN(AccessibleFocusTest)
#include "accessible_focus_test.moc"
