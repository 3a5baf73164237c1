#include <QTest>

#include <atomic>
#include <chrono>
#include <future>

#include "app/teardown_watch.h"

using cellforge::app::TeardownWatch;
using namespace std::chrono_literals;

class TeardownWatchTest : public QObject {
    Q_OBJECT

private slots:
    // A teardown that outlasts the grace is ended: the test waits until it is.
    void endsATeardownThatOutlastsTheGrace() {
        std::promise<void> ended;
        TeardownWatch watch(1ms, [&ended] { ended.set_value(); });
        ended.get_future().wait();
    }

    // One that finishes in time ends nothing, and does not wait out the grace:
    // were it to, this test would outlast CTest's limit.
    void aTeardownThatFinishesEndsNothing() {
        std::atomic<bool> ended = false;
        {
            TeardownWatch watch(24h, [&ended] { ended = true; });
        }
        QVERIFY(!ended);
    }
};

QTEST_GUILESS_MAIN(TeardownWatchTest)
#include "teardown_watch_test.moc"
