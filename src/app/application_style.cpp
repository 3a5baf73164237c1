#include "app/application_style.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include "app/deferred_icon.h"

namespace cellforge::app {

namespace {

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
    const QTransform toDevice = painter->deviceTransform();
    QRegion clip = painter->paintEngine()->systemClip();
    if (clip.isEmpty() || toDevice.type() > QTransform::TxTranslate) {
        paint();
        return;
    }
    clip.translate(-qRound(toDevice.dx()), -qRound(toDevice.dy()));
    if (painter->hasClipping())
        clip &= painter->clipRegion();
    if (clip.rectCount() > 1 && !severalRuns) {
        paint();
        return;
    }
    for (const QRect& part : clip) {
        painter->save();
        painter->setClipRect(part, Qt::IntersectClip);
        paint();
        painter->restore();
    }
}

class ApplicationStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameTabWidget)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Fusion draws the frame in the clip it is given.
        paintRectByRect(painter, baseStyle()->name() == QLatin1String("fusion"),
                        [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control != CC_ScrollBar)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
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
