// The placement dialogs' labels: one font for all four dialogs, in which every
// label fits the room before its field; condensed, all alike and no more than
// needed, only where the face at hand is too wide.

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include <algorithm>

#include "app/look/window_font.h"
#include "app_fixture.h"
#include "dialog_driver.h"

using cellforge::Kind;
using namespace cellforge::app;
using namespace cellforge::testing;

namespace {

constexpr int kRoomBeforeField = 168 - 4 - 8;

QList<const QLabel*> labelsOf(const PlacementDialog* dialog) {
    QList<const QLabel*> labels;
    for (const QLabel* label : labelsOf(dialog))
        if (label)
            labels << label;
    return labels;
}

// The widest size hint of the texts when each is set in `font`.
int widestIn(const QStringList& texts, const QFont& font) {
    int widest = 0;
    for (const QString& text : texts) {
        QLabel probe(text);
        probe.setFont(font);
        widest = std::max(widest, probe.sizeHint().width());
    }
    return widest;
}

QFont stretched(QFont font, int stretch) {
    if (stretch != 0)
        font.setStretch(stretch);
    return font;
}

} // namespace

class LabelFitTest : public QObject {
    Q_OBJECT
private slots:
    void allFourDialogsShareOneLabelFontThatFits();
    void tooWideAFaceIsCondensedByTheLeastStepThatFits_data();
    void tooWideAFaceIsCondensedByTheLeastStepThatFits();
};

void LabelFitTest::allFourDialogsShareOneLabelFontThatFits() {
    StartedProgram program;
    const QFont shared = labelsOf(Form2).first()->font();
    QStringList texts;
    for (Kind kind : cellforge::kAllKinds) {
        for (const QLabel* label : labelsOf(dialogOf(kind))) {
            QCOMPARE(label->font(), shared);
            QCOMPARE(label->width(), kRoomBeforeField);
            texts << label->text();
        }
    }
    QVERIFY2(widestIn(texts, shared) <= kRoomBeforeField,
             qPrintable(QString::number(widestIn(texts, shared))));
    QCOMPARE(shared.family(), cellforge::app::windowFace());
    QCOMPARE(shared.pointSize(), 8);

    // Where the face is missing, its stand-in takes its place and needs no condensing.
    if (!QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")) &&
        QFontDatabase::hasFamily(QString::fromLatin1(kStandInFace))) {
        QCOMPARE(shared.family(), QString::fromLatin1(kStandInFace));
        QCOMPARE(QFontInfo(shared).family(), QString::fromLatin1(kStandInFace));
        QCOMPARE(shared.stretch(), 0);
    }
}

void LabelFitTest::tooWideAFaceIsCondensedByTheLeastStepThatFits_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("width");
    const QStringList longest{QStringLiteral("Position of first building on map:"),
                              QStringLiteral("Position of first infantry on map:")};
    QTest::newRow("the longest labels in the designed room") << longest << kRoomBeforeField;
    QTest::newRow("a fifth less room") << longest << kRoomBeforeField * 4 / 5;
    QTest::newRow("a label twice as long") << QStringList{longest.join(' ')} << kRoomBeforeField;
    QTest::newRow("room for less than half") << longest << kRoomBeforeField / 3;
}

void LabelFitTest::tooWideAFaceIsCondensedByTheLeastStepThatFits() {
    QFETCH(QStringList, texts);
    QFETCH(int, width);
    StartedProgram program;
    const QFont font = labelFont(texts, width);
    const int stretch = font.stretch();
    QVERIFY2(stretch == 0 || (stretch >= 50 && stretch <= 95 && stretch % 5 == 0),
             qPrintable(QString::number(stretch)));
    QCOMPARE(font.family(), startFont().font.family());

    // It fits, unless even half width is too wide...
    if (stretch != 50)
        QVERIFY(widestIn(texts, font) <= width);
    // ...and one step wider would not have fitted.
    if (stretch != 0)
        QVERIFY(widestIn(texts, stretched(startFont().font, stretch == 95 ? 0 : stretch + 5)) >
                width);
}

QTEST_MAIN(LabelFitTest)
#include "label_fit_test.moc"
