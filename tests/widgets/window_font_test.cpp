// The windows' font: the test of whether the system draws a font's digits as
// glyphs that stand apart, on which the size of a stand-in face depends.

#include <QApplication>
#include <QFont>
#include <QTest>

#include "app/look/window_font.h"

using cellforge::app::drawsDigitsApart;

class WindowFontTest : public QObject {
    Q_OBJECT
private slots:
    void digitsApartOnlyWithAColumnOfBackgroundBetween_data();
    void digitsApartOnlyWithAColumnOfBackgroundBetween();
};

void WindowFontTest::digitsApartOnlyWithAColumnOfBackgroundBetween_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<qreal>("letterSpacing");
    QTest::addColumn<bool>("apart");
    QTest::newRow("large, as the face spaces them") << 32 << 0.0 << true;
    QTest::newRow("small, spaced out by four pixels") << 11 << 4.0 << true;
    QTest::newRow("small, drawn over each other") << 11 << -4.0 << false;
    QTest::newRow("large, drawn over each other") << 32 << -12.0 << false;
}

void WindowFontTest::digitsApartOnlyWithAColumnOfBackgroundBetween() {
    QFETCH(int, pixelSize);
    QFETCH(qreal, letterSpacing);
    QFETCH(bool, apart);
    QFont font(cellforge::app::windowFace());
    font.setPixelSize(pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    QCOMPARE(drawsDigitsApart(font), apart);
}

QTEST_MAIN(WindowFontTest)
#include "window_font_test.moc"
