#include "app/application_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "app/deferred_icon.h"

namespace cellforge::app {

namespace {

// Where the painter paints, in its own coordinates, as far as it is known: its
// device's clip and its own; none for a device without a clip, or a painter
// that scales or turns.
std::optional<QRegion> paintedRegion(const QPainter* painter) {
    const QTransform toDevice = painter->deviceTransform();
    QRegion clip = painter->paintEngine()->systemClip();
    if (clip.isEmpty() || toDevice.type() > QTransform::TxTranslate)
        return std::nullopt;
    clip.translate(-qRound(toDevice.dx()), -qRound(toDevice.dy()));
    if (painter->hasClipping())
        clip &= painter->clipRegion();
    return clip;
}

// Runs `paint` through each rectangle of the painter's clip in turn, clipped
// to it. Through a rectangle of its own the raster engine draws a line
// straight into the image; through no clip of the painter's, or through one of
// several rectangles, it hands the line on a pixel at a time, and shares out
// to its thread pool every run of 96 pixels or more.
//
// Every pixel is painted once, by the same operations, so the result is that
// of one run, as long as `paint` keeps to the clip it is given; a painting that
// sets a clip of its own runs once, and only through a single rectangle
// (`severalRuns` false).
template <typename Paint>
void paintRectByRect(QPainter* painter, bool severalRuns, const Paint& paint) {
    const std::optional<QRegion> clip = paintedRegion(painter);
    if (!clip || (clip->rectCount() > 1 && !severalRuns)) {
        paint();
        return;
    }
    for (const QRect& part : *clip) {
        painter->save();
        painter->setClipRect(part, Qt::IntersectClip);
        paint();
        painter->restore();
    }
}

// Fusion, whose ways the painting in parts below relies on: it draws a tab
// widget's frame in the clip it is given, and fills a whole scroll bar with its
// opaque groove before anything else.
bool isFusion(const QStyle* style) {
    return style->name() == QLatin1String("fusion");
}

// The most rows a fill may have and still be done on the painting thread.
constexpr int kRowsKeptOffThePool = 95;

// Whether a vertical scroll bar is painted band by band, each band into an
// image of its own: its gradients fill its whole height, more rows than the
// raster engine keeps off its thread pool, and a clip cannot split them, as
// Fusion sets its own. Each band comes out as the direct painting would: as
// the groove comes first, every pixel's later paints fall on the same opaque
// colour in the image as on the screen.
bool paintsInBandImages(const QStyle* base, const QStyleOptionComplex* option,
                        const QPainter* painter) {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    return bar && bar->orientation == Qt::Vertical && bar->rect.height() > kRowsKeptOffThePool &&
           (bar->subControls & QStyle::SC_ScrollBarGroove) && isFusion(base) &&
           !base->styleHint(QStyle::SH_ScrollBar_Transient, option) &&
           painter->deviceTransform().type() <= QTransform::TxTranslate &&
           painter->opacity() == 1.0 &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Bands that the painter does not reach are left out.
template <typename Paint>
void paintInBandImages(QPainter* painter, const QRect& rect, const Paint& paint) {
    const std::optional<QRegion> clip = paintedRegion(painter);
    for (int top = rect.top(); top <= rect.bottom(); top += kRowsKeptOffThePool) {
        const QRect place(rect.left(), top, rect.width(),
                          std::min(kRowsKeptOffThePool, rect.bottom() - top + 1));
        if (clip && !clip->intersects(place))
            continue;
        QImage band(place.size(), QImage::Format_ARGB32_Premultiplied);
        band.fill(Qt::transparent);
        QPainter bandPainter(&band);
        bandPainter.translate(-rect.left(), -top);
        paint(&bandPainter);
        bandPainter.end();
        painter->drawImage(place.topLeft(), band);
    }
}

class ApplicationStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameTabWidget)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        paintRectByRect(painter, isFusion(baseStyle()),
                        [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control != CC_ScrollBar)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (paintsInBandImages(baseStyle(), option, painter))
            return paintInBandImages(painter, option->rect, [&](QPainter* band) {
                QProxyStyle::drawComplexControl(control, option, band, widget);
            });
        // Styles clip parts of a scroll bar themselves.
        paintRectByRect(painter, false,
                        [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton &&
            icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        // Read now what the icon depends on; the widget may be gone when it is made.
        const Qt::LayoutDirection direction = option   ? option->direction
                                              : widget ? widget->layoutDirection()
                                                       : QGuiApplication::layoutDirection();
        return deferredIcon([base = QPointer<QStyle>(baseStyle()), icon, direction] {
            QStyleOption made;
            made.direction = direction;
            return base ? base->standardIcon(icon, &made, nullptr) : QIcon();
        });
    }
};

} // namespace

QStyle* applicationStyle() {
    if (auto* ours = dynamic_cast<ApplicationStyle*>(QApplication::style()))
        return ours;
    // Over the style that the application would have, as the user chose it.
    return new ApplicationStyle(QStyleFactory::create(QApplication::style()->name()));
}

} // namespace cellforge::app
