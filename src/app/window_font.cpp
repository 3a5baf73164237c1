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

#ifdef Q_OS_WIN
// The names that QApplication keeps the platform theme's fonts for classes of
// widgets by (Qt fills them in from QPlatformTheme::font() at start-up, and
// QApplication::font(widget) looks up the widget's class and its bases); a
// class without a font of its own answers with the application's font. Qt
// names them in its own source only, no public list: checked against Qt 6.4.2
// under Wine by tests/wine/smoke.py.
constexpr const char* kPlatformFontClasses[] = {
    "QMenu",       "QMenuBar",    "QMenuItem",    "QMessageBox",           "QLabel",
    "QTipLabel",   "QTitleBar",   "QStatusBar",   "QMdiSubWindowTitleBar", "QDockWidgetTitle",
    "QPushButton", "QCheckBox",   "QRadioButton", "QToolButton",           "QAbstractItemView",
    "QListView",   "QHeaderView", "QListBox",     "QComboMenuItem",        "QComboLineEdit",
    "QSmallFont",  "QMiniFont"};
#endif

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
    // The application's own font and the fonts that the platform gives classes
    // of widgets (menu bars, menus, message boxes, tool tips, item views such as
    // the font dialog's lists) name faces of Windows, which Wine may lack;
    // elsewhere they may name an alias, which the system resolves itself. Each
    // keeps its size and weight, in the stand-in face.
    static const bool once = [] {
        const QString standIn = firstDrawableStandIn();
        if (standIn.isEmpty())
            return true;
        QFont applicationFont = QGuiApplication::font();
        if (!isDrawableFace(applicationFont.family())) {
            applicationFont.setFamilies({standIn});
            QGuiApplication::setFont(applicationFont);
        }
        for (const char* className : kPlatformFontClasses) {
            QFont classFont = QApplication::font(className);
            if (!isDrawableFace(classFont.family())) {
                classFont.setFamilies({standIn});
                QApplication::setFont(classFont, className);
            }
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
