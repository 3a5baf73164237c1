#include "app/platform/wayland/own_title_bar.h"

#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <vector>

#include "app/guard.h"

namespace cellforge::app {

namespace {

// As Qt's title bar on Wayland draws it: 30 pixels high above the client
// area, a border of 3 pixels on the other sides; the window's icon (22
// pixels) 5 pixels in from the left; the boxes 18 pixels square, 5 apart,
// the outermost 8 pixels in from the right; the caption centred in 14-pixel
// DejaVu Sans.
constexpr int kTitleHeight = 30;
constexpr int kBorder = 3;
constexpr int kIconLeft = kBorder + 5;
constexpr int kIconSide = 22;
constexpr int kBox = 18;
constexpr int kBoxGap = 5;
constexpr int kBoxRightMargin = 8;
constexpr int kCaptionPixels = 14;
constexpr QRgb kBackground = 0xffefefef;
constexpr QRgb kInactiveSign = 0xffbebebe;
constexpr QRgb kFrameEdge = 0xffa0a0a0;

enum class Box { Close, Minimize };

// Lies under the window's own children, over its whole rectangle: it draws
// the title bar and the border, and takes the presses on them.
class OwnTitleBar final : public QWidget {
public:
    explicit OwnTitleBar(QWidget* window)
        : QWidget(window)
        , window_(window) {
        setObjectName(QStringLiteral("OwnTitleBar"));
        setAttribute(Qt::WA_NoSystemBackground);
        if (window->windowFlags().testFlag(Qt::WindowCloseButtonHint))
            boxes_.push_back(Box::Close);
        if (window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint))
            boxes_.push_back(Box::Minimize);
        window->installEventFilter(this);
        lower();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Resize:
                setGeometry(window_->rect());
                lower();
                break;
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
            case QEvent::WindowTitleChange:
            case QEvent::WindowIconChange:
                update();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        guarded([this] { paint(); });
    }

    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = boxAt(event->position().toPoint());
        if (!pressed_ && event->position().y() < kTitleHeight &&
            event->button() == Qt::LeftButton && window_->windowHandle())
            window_->windowHandle()->startSystemMove();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const std::optional<Box> released = boxAt(event->position().toPoint());
        if (!pressed_ || released != pressed_)
            return;
        pressed_.reset();
        guarded([this, box = *released] {
            if (box == Box::Close)
                window_->close();
            else
                window_->showMinimized();
        });
    }

private:
    QRect boxRect(std::size_t slot) const {
        const int left = width() - kBoxRightMargin - static_cast<int>(slot + 1) * kBox -
                         static_cast<int>(slot) * kBoxGap;
        return {left, (kTitleHeight - kBox) / 2, kBox, kBox};
    }

    std::optional<Box> boxAt(QPoint point) const {
        for (std::size_t slot = 0; slot < boxes_.size(); ++slot)
            if (boxRect(slot).contains(point))
                return boxes_[slot];
        return std::nullopt;
    }

    void paint() {
        QPainter painter(this);
        const QColor background = QColor::fromRgb(kBackground);
        painter.fillRect(QRect(0, 0, width(), kTitleHeight), background);
        painter.fillRect(QRect(0, kTitleHeight, kBorder, height() - kTitleHeight), background);
        painter.fillRect(QRect(width() - kBorder, kTitleHeight, kBorder, height() - kTitleHeight),
                         background);
        painter.fillRect(QRect(0, height() - kBorder, width(), kBorder), background);
        painter.setPen(QColor::fromRgb(kFrameEdge));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));

        const bool active = window_->isActiveWindow();
        const QColor sign = active ? QColor(Qt::black) : QColor::fromRgb(kInactiveSign);
        const QIcon icon = window_->windowIcon();
        icon.paint(&painter,
                   QRect(kIconLeft, (kTitleHeight - kIconSide) / 2, kIconSide, kIconSide));

        QPen pen(sign);
        pen.setWidth(2);
        painter.setPen(pen);
        painter.setRenderHint(QPainter::Antialiasing);
        for (std::size_t slot = 0; slot < boxes_.size(); ++slot) {
            const QRectF box = QRectF(boxRect(slot)).adjusted(4, 4, -4, -4);
            if (boxes_[slot] == Box::Close) {
                painter.drawLine(box.topLeft(), box.bottomRight());
                painter.drawLine(box.topRight(), box.bottomLeft());
            } else {
                painter.drawLine(QPointF(box.left(), box.bottom()), box.bottomRight());
            }
        }

        QFont caption(QStringLiteral("DejaVu Sans"));
        caption.setPixelSize(kCaptionPixels);
        painter.setFont(caption);
        painter.setPen(sign);
        const int right = boxRect(boxes_.size() - 1).left() - 5;
        const int left = kIconLeft + kIconSide;
        painter.drawText(QRect(left, 0, right - left, kTitleHeight), Qt::AlignCenter,
                         window_->windowTitle());
    }

    QWidget* window_;
    std::vector<Box> boxes_;
    std::optional<Box> pressed_;
};

} // namespace

void giveOwnTitleBar(QWidget* window) {
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->setContentsMargins(kBorder, kTitleHeight, kBorder, kBorder);
    new OwnTitleBar(window);
}

} // namespace cellforge::app
