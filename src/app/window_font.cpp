#include "app/window_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace cellforge::app {

namespace {

constexpr char kWindowFace[] = "MS Sans Serif";
constexpr int kWindowPointSize = 8;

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
#ifdef Q_OS_WIN
    // The application's own font (menu bars, message boxes) names a face on
    // Windows, which Wine may lack; elsewhere it may name an alias, which the
    // system resolves itself.
    static const bool once = [] {
        QFont applicationFont = QGuiApplication::font();
        const QString standIn = firstDrawableStandIn();
        if (!standIn.isEmpty() && !isDrawableFace(applicationFont.family())) {
            applicationFont.setFamilies({standIn});
            QGuiApplication::setFont(applicationFont);
        }
        return true;
    }();
    (void)once;
#endif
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

} // namespace

FontChoice startFont() {
    QFont font(windowFace());
    font.setPointSize(kWindowPointSize);
    return {font, QApplication::palette().color(QPalette::WindowText)};
}

QFont labelFont(const QStringList& labels, int width) {
    QFont font = startFont().font;
    if (const int stretch = fittingStretch(labels, font, width); stretch != 0)
        font.setStretch(stretch);
    return font;
}

} // namespace cellforge::app
