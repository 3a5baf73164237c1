// The application's style paints, pixel for pixel, what the style under it
// paints, for the controls it paints a clip rectangle at a time.

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "app/application_style.h"
#include "app/section_editor.h"

namespace {

enum class Sample {
    TallScrollBar,
    ScrollBarWithSlider,
    LongScrollBar,
    TabWidgetAroundEditor,
};

std::unique_ptr<QWidget> makeSample(Sample sample) {
    switch (sample) {
    case Sample::TallScrollBar: {
        auto bar = std::make_unique<QScrollBar>(Qt::Vertical);
        bar->setRange(0, 0);
        bar->resize(16, 517);
        return bar;
    }
    case Sample::ScrollBarWithSlider: {
        auto bar = std::make_unique<QScrollBar>(Qt::Vertical);
        bar->setRange(0, 100);
        bar->setPageStep(10);
        bar->setValue(37);
        bar->resize(16, 300);
        return bar;
    }
    case Sample::LongScrollBar: {
        auto bar = std::make_unique<QScrollBar>(Qt::Horizontal);
        bar->setRange(0, 0);
        bar->resize(611, 16);
        return bar;
    }
    case Sample::TabWidgetAroundEditor: {
        // The editor's viewport is opaque, so the frame is painted through the
        // rectangles around it.
        auto tabs = std::make_unique<QTabWidget>();
        tabs->addTab(new cellforge::app::SectionEditor, QStringLiteral("Units"));
        tabs->addTab(new cellforge::app::SectionEditor, QStringLiteral("Ships"));
        tabs->resize(480, 360);
        return tabs;
    }
    }
    return nullptr;
}

// How the widget is painted: on the screen, as a window's first paint is,
// through its backing store, with every opaque child left out of its parent's
// clip; or rendered into an image, as QWidget::grab() does.
enum class Route { Screen, Render };

// What the screen shows of the widget's window.
QImage onScreen(const QWidget& widget) {
    return widget.screen()->grabWindow(widget.winId()).toImage();
}

QImage rendered(QWidget& widget, const QRegion& region) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), region);
    return image;
}

// The widget painted by `style` through `region` (empty: all of it); on the
// screen, what lies outside the region stays as the last paint left it.
QImage paintedBy(QWidget& widget, QStyle* style, Route route, const QRegion& region) {
    widget.setStyle(style);
    if (route == Route::Render)
        return rendered(widget, region);
    widget.repaint(region.isEmpty() ? QRegion(widget.rect()) : region);
    return onScreen(widget);
}

int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Sample)
Q_DECLARE_METATYPE(Route)

class ApplicationStyleTest : public QObject {
    Q_OBJECT
private slots:
    void paintsAsTheStyleUnderIt_data();
    void paintsAsTheStyleUnderIt();
};

void ApplicationStyleTest::paintsAsTheStyleUnderIt_data() {
    QTest::addColumn<Sample>("sample");
    QTest::addColumn<Route>("route");
    QTest::addColumn<QRegion>("region");
    const QRegion whole;

    QTest::newRow("scroll bar, whole") << Sample::TallScrollBar << Route::Screen << whole;
    QTest::newRow("scroll bar with its slider part way")
        << Sample::ScrollBarWithSlider << Route::Screen << whole;
    QTest::newRow("horizontal scroll bar") << Sample::LongScrollBar << Route::Screen << whole;
    QTest::newRow("scroll bar through part of it")
        << Sample::TallScrollBar << Route::Screen << QRegion(2, 100, 10, 300);
    QTest::newRow("scroll bar rendered through two separate rectangles")
        << Sample::TallScrollBar << Route::Render
        << QRegion(0, 10, 16, 50) + QRegion(2, 120, 10, 300);
    QTest::newRow("tab widget's frame around an opaque editor")
        << Sample::TabWidgetAroundEditor << Route::Screen << whole;
    QTest::newRow("tab widget through a corner of its frame")
        << Sample::TabWidgetAroundEditor << Route::Screen << QRegion(0, 0, 200, 120);
    QTest::newRow("tab widget rendered") << Sample::TabWidgetAroundEditor << Route::Render << whole;
}

void ApplicationStyleTest::paintsAsTheStyleUnderIt() {
    QFETCH(Sample, sample);
    QFETCH(Route, route);
    QFETCH(QRegion, region);
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
    const std::unique_ptr<QStyle> ours(cellforge::app::applicationStyle());
    QVERIFY(ours.get() != QApplication::style());

    const std::unique_ptr<QWidget> widget = makeSample(sample);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    // On the screen the base style paints all of it, and ours then only the region.
    const QImage expected =
        paintedBy(*widget, base.get(), route, route == Route::Render ? region : QRegion());
    const QImage actual = paintedBy(*widget, ours.get(), route, region);
    widget->setStyle(nullptr);

    QCOMPARE(differingPixels(expected, actual), 0);
}

QTEST_MAIN(ApplicationStyleTest)
#include "application_style_test.moc"
