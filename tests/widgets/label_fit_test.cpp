// The placement dialogs' labels, condensed where the font at hand is too wide
// for the space before the fields: all alike, and no more than needed.

#include <QLabel>
#include <QTest>

#include <algorithm>

#include "app_fixture.h"
#include "dialog_driver.h"

using cellforge::Kind;
using cellforge::app::TPlacementDialog;
using namespace cellforge::testing;

Q_DECLARE_METATYPE(Kind)

namespace {

constexpr int kRoomBeforeField = 168 - 4 - 8;

// The widest size hint of the labels' texts when each is set in `font`
// stretched to `stretch` (0: as it comes).
int widestAt(const QList<const QLabel*>& labels, const QFont& font, int stretch) {
    QFont probeFont = font;
    if (stretch != 0)
        probeFont.setStretch(stretch);
    int widest = 0;
    for (const QLabel* label : labels) {
        QLabel probe(label->text());
        probe.setFont(probeFont);
        widest = std::max(widest, probe.sizeHint().width());
    }
    return widest;
}

} // namespace

class LabelFitTest : public QObject {
    Q_OBJECT
private slots:
    void labelsTakeTheLeastCondensingThatFits_data();
    void labelsTakeTheLeastCondensingThatFits();
};

void LabelFitTest::labelsTakeTheLeastCondensingThatFits_data() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("buildings") << Kind::Buildings;
    QTest::newRow("units") << Kind::Units;
    QTest::newRow("ships") << Kind::Ships;
    QTest::newRow("infantry") << Kind::Infantry;
}

void LabelFitTest::labelsTakeTheLeastCondensingThatFits() {
    QFETCH(Kind, kind);
    StartedProgram program;
    TPlacementDialog* dialog = dialogOf(kind);
    QList<const QLabel*> labels;
    for (const QLabel* label : dialog->labels)
        if (label)
            labels << label;
    QVERIFY(!labels.isEmpty());

    const QFont font = labels.first()->font();
    for (const QLabel* label : labels) {
        QCOMPARE(label->font(), font);
        QCOMPARE(label->width(), kRoomBeforeField);
    }
    const int stretch = font.stretch();
    QVERIFY2(stretch == 0 || (stretch >= 50 && stretch <= 95 && stretch % 5 == 0),
             qPrintable(QString::number(stretch)));

    // Each label's own size hint, in the font it has, fits (down to half width).
    if (stretch != 50)
        QVERIFY(widestAt(labels, font, stretch) <= kRoomBeforeField);
    // One step wider would not have fitted.
    if (stretch != 0) {
        const QFont unstretched = dialog->font();
        QVERIFY(widestAt(labels, unstretched, stretch == 95 ? 0 : stretch + 5) > kRoomBeforeField);
    }
}

QTEST_MAIN(LabelFitTest)
#include "label_fit_test.moc"
