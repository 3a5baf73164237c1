// The title bar of the program's own that a window without every box gets
// on Wayland: the boxes the window has, from the right, and what they do.

#include <QTest>
#include <QWidget>

#include "app/platform/wayland/own_title_bar.h"

class OwnTitleBarTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheWindowsOwnBoxes_data();
    void showsTheWindowsOwnBoxes();
};

void OwnTitleBarTest::showsTheWindowsOwnBoxes_data() {
    QTest::addColumn<QString>("clicked");
    QTest::newRow("the close box, outermost") << "close";
    QTest::newRow("the minimize box, next to it") << "minimize";
    QTest::newRow("the title bar's middle") << "middle";
}

// A frameless window with room for the title bar above its client area and
// a border around it; the close box 8 pixels in from the right and the
// minimize box beside it, 18 pixels square and 5 apart, each doing its own.
void OwnTitleBarTest::showsTheWindowsOwnBoxes() {
    QFETCH(QString, clicked);
    QWidget window(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                Qt::WindowMinimizeButtonHint);
    window.setWindowTitle(QStringLiteral("Create Units"));
    cellforge::app::giveOwnTitleBar(&window);
    auto* client = new QWidget(&window);
    client->setGeometry(window.contentsRect());
    window.resize(303, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window.contentsMargins(), QMargins(3, 30, 3, 3));
    auto* bar = window.findChild<QWidget*>(QStringLiteral("OwnTitleBar"));
    QVERIFY(bar);
    QCOMPARE(bar->geometry(), window.rect());
    const QPoint close(303 - 8 - 9, 15);
    const QPoint minimize(303 - 8 - 18 - 5 - 9, 15);
    const QPoint at = clicked == "close"      ? close
                      : clicked == "minimize" ? minimize
                                              : QPoint(150, 15);
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
    QCOMPARE(window.isVisible(), clicked != "close");
    QCOMPARE(window.isMinimized(), clicked == "minimize");
}

QTEST_MAIN(OwnTitleBarTest)
#include "own_title_bar_test.moc"
