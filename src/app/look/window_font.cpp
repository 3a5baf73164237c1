#include "app/look/window_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <span>

#include "app/platform/platform.h"

namespace cellforge::app {

namespace {

constexpr char kWindowFace[] = "MS Sans Serif";
constexpr int kWindowPointSize = 8;
// The size the stand-in takes instead where the system draws its digits
// touching at the designed size.
constexpr int kReadableStandInPointSize = 9;

// Faces that stand in for one that a system cannot draw, best first. The
// first has MS Sans Serif's narrow widths. Then come faces that Windows has,
// and last the one every Debian has. (Wine without Windows' fonts has none of
// the Windows ones; Qt would then take whatever face it lists first, say a
// math font whose tall glyph boxes push a field's text out of sight.)
constexpr const char* kStandIns[] = {kStandInFace, "Microsoft Sans Serif", "Tahoma", "Arial",
                                     "DejaVu Sans"};

QString firstDrawableStandIn() {
    for (const char* face : kStandIns)
        if (isDrawableFace(QString::fromLatin1(face)))
            return QString::fromLatin1(face);
    return {};
}

} // namespace

bool isDrawableFace(const QString& face) {
    // A family listed without styles (a missing face, or an alias that Qt found
    // nothing for) cannot be drawn, and the font dialog cannot offer it.
    return !QFontDatabase::styles(face).isEmpty();
}

QString windowFace() {
    const QString designed = QString::fromLatin1(kWindowFace);
    if (isDrawableFace(designed))
        return designed;
    const QString standIn = firstDrawableStandIn();
    return standIn.isEmpty() ? designed : standIn;
}

void standInForMissingFaces() {
    // The application's own font and the fonts that the platform's theme gives
    // classes of widgets may name faces that the system lacks; each keeps its
    // size and weight, in the stand-in face.
    static const bool once = [] {
        const std::span<const char* const> classes =
            platform().themeFontClassesThatMayLackTheirFace();
        if (classes.empty())
            return true;
        const QString standIn = firstDrawableStandIn();
        if (standIn.isEmpty())
            return true;
        QFont applicationFont = QGuiApplication::font();
        if (!isDrawableFace(applicationFont.family())) {
            applicationFont.setFamilies({standIn});
            QGuiApplication::setFont(applicationFont);
        }
        for (const char* className : classes) {
            QFont classFont = QApplication::font(className);
            if (!isDrawableFace(classFont.family())) {
                classFont.setFamilies({standIn});
                QApplication::setFont(classFont, className);
            }
        }
        return true;
    }();
    (void)once;
}

namespace {

// The widest of the texts as a label's size hint measures a single line of
// plain text, in `font` stretched to `stretch` (0: as it comes).
int widestAt(const QStringList& texts, QFont font, int stretch) {
    if (stretch != 0)
        font.setStretch(stretch);
    constexpr int kUnbounded = 2000;
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(
            widest,
            metrics.boundingRect(QRect(0, 0, kUnbounded, kUnbounded), Qt::AlignLeft, text).width());
    return widest;
}

// 0 when every text fits as it comes, else the first step down to half width
// at which all of them fit.
int fittingStretch(const QStringList& texts, const QFont& font, int width) {
    if (widestAt(texts, font, 0) <= width)
        return 0;
    constexpr int kFirstStep = 95;
    constexpr int kLastStep = 50;
    constexpr int kStep = 5;
    int stretch = kFirstStep;
    while (stretch > kLastStep && widestAt(texts, font, stretch) > width)
        stretch -= kStep;
    return stretch;
}

// The designed 8 points, except for a stand-in whose digits the system draws
// touching at 8 points and apart at 9, where the platform says so: there the
// windows take the stand-in at 9 points, which the font dialog then offers
// too. Where the designed face is there, nothing is measured.
int windowPointSize(const QString& face) {
    if (!platform().measuresStandInSize() || face == QString::fromLatin1(kWindowFace))
        return kWindowPointSize;
    QFont designed(face);
    designed.setPointSize(kWindowPointSize);
    if (drawsDigitsApart(designed))
        return kWindowPointSize;
    QFont larger(face);
    larger.setPointSize(kReadableStandInPointSize);
    return drawsDigitsApart(larger) ? kReadableStandInPointSize : kWindowPointSize;
}

} // namespace

bool drawsDigitsApart(const QFont& font) {
    // Two zeros, drawn as a window draws them (on white, at the screen's pixel
    // ratio): apart when a column between them is nearly background.
    constexpr int kMargin = 2;
    constexpr int kGapGrey = 200;
    const QString zeros = QStringLiteral("00");
    const QFontMetrics metrics(font);
    const qreal ratio = qApp->devicePixelRatio();
    const QSize size(metrics.horizontalAdvance(zeros) + 2 * kMargin, metrics.height());
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(kMargin, metrics.ascent()), zeros);
    }
    int inkRuns = 0;
    bool inInk = false;
    for (int x = 0; x < image.width(); ++x) {
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
        const bool ink = darkest < kGapGrey;
        if (ink && !inInk)
            ++inkRuns;
        inInk = ink;
    }
    return inkRuns == 2;
}

FontChoice startFont() {
    // The face and its size do not change while the program runs.
    static const QString face = windowFace();
    static const int pointSize = windowPointSize(face);
    QFont font(face);
    font.setPointSize(pointSize);
    return {font, QApplication::palette().color(QPalette::WindowText)};
}

QFont labelFont(const QStringList& labels, int width) {
    QFont font = startFont().font;
    if (const int stretch = fittingStretch(labels, font, width); stretch != 0)
        font.setStretch(stretch);
    return font;
}

} // namespace cellforge::app
