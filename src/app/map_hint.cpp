#include "app/map_hint.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/guard.h"
#include "logic/map_square.h"

namespace cellforge::app {

namespace {

constexpr int kPixelsPerSquare = 2;
constexpr QRgb kOutline = 0xff000000;
constexpr QRgb kLand = 0xffdcdcdc;
constexpr QRgb kMarked = 0xff1f3f9f;
constexpr QRgb kSetApart = 0xffd02020;

QRgb colourOf(const cellforge::RunOnMap& run, std::optional<int> setApart, int square) {
    if (square == setApart)
        return kSetApart;
    return run.marked.test(static_cast<std::size_t>(square)) ? kMarked : kLand;
}

bool asksForHelp(const QKeyEvent* key) {
    return key->key() == Qt::Key_F1 &&
           (key->modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

QImage mapPicture(const cellforge::RunOnMap& run, std::optional<int> setApart) {
    constexpr int side = cellforge::kMapWidth * kPixelsPerSquare + 2;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(kOutline);
    for (int y = 1; y < side - 1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int row = (y - 1) / kPixelsPerSquare;
        for (int x = 1; x < side - 1; ++x)
            line[x] =
                colourOf(run, setApart, row * cellforge::kMapWidth + (x - 1) / kPixelsPerSquare);
    }
    return image;
}

MapHint::MapHint(QWidget* dialog, const cellforge::DialogLogic& logic)
    : QFrame(dialog, Qt::ToolTip)
    , dialog_(dialog)
    , logic_(logic) {
    setObjectName(QStringLiteral("MapHint"));
    setWindowTitle(QStringLiteral("Map of the run"));
    setAccessibleName(windowTitle());
    setFrameShape(QFrame::Box);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    picture_ = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(text_);
    layout->addWidget(picture_);
    // Escape closes the hint alone, not the dialog behind it.
    dialog_->installEventFilter(this);
}

void MapHint::serve(QLineEdit* edit, cellforge::Role role) {
    edit->installEventFilter(this);
    served_.insert(edit, role);
    fieldsChanged();
}

QStringList MapHint::textFor(cellforge::Role role, const cellforge::PlacementRequest& request,
                             const cellforge::RunOnMap& run) const {
    QStringList lines;
    if (role != cellforge::Role::Spacing) {
        const std::string square = cellforge::describeMapSquare(request[role]);
        if (!square.empty())
            lines << QString::fromStdString(square);
    }
    for (const std::string& line : cellforge::describeRun(run))
        lines << QString::fromStdString(line);
    return lines;
}

void MapHint::fieldsChanged() {
    const cellforge::PlacementRequest request = logic_.request();
    const cellforge::RunOnMap run = cellforge::runOnMap(request);
    // An empty field is described by what it shows: that it is required.
    for (auto served = served_.cbegin(); served != served_.cend(); ++served)
        served.key()->setAccessibleDescription(
            served.key()->text().isEmpty()
                ? QString()
                : textFor(served.value(), request, run).join(QLatin1Char('\n')));
    if (isVisible())
        refresh(request, run);
}

void MapHint::refresh(const cellforge::PlacementRequest& request, const cellforge::RunOnMap& run) {
    if (!shownFor_)
        return;
    const cellforge::Role role = served_.value(shownFor_);
    text_->setText(textFor(role, request, run).join(QLatin1Char('\n')));
    const std::optional<int> setApart = role == cellforge::Role::FirstPosition  ? run.firstSquare
                                        : role == cellforge::Role::LastPosition ? run.lastSquare
                                                                                : std::nullopt;
    picture_->setPixmap(QPixmap::fromImage(mapPicture(run, setApart)));
    adjustSize();
}

void MapHint::showFor(QLineEdit* edit, QPoint place, bool byKey) {
    shownFor_ = edit;
    shownByKey_ = byKey;
    const cellforge::PlacementRequest request = logic_.request();
    refresh(request, cellforge::runOnMap(request));
    // On the screen of the field, whole.
    if (const QScreen* screen = edit->screen()) {
        const QRect room = screen->availableGeometry();
        place.setX(std::clamp(place.x(), room.left(), room.right() - width()));
        place.setY(std::clamp(place.y(), room.top(), room.bottom() - height()));
    }
    move(place);
    show();
}

bool MapHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_) {
        const bool escape = event->type() == QEvent::KeyPress &&
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if ((escape && isVisible()) || event->type() == QEvent::Hide ||
            event->type() == QEvent::WindowDeactivate) {
            hide();
            return escape;
        }
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        guarded([&] {
            const auto* help = static_cast<QHelpEvent*>(event);
            showFor(edit, help->globalPos() + QPoint(2, 16), false);
        });
        return true;
    case QEvent::KeyPress:
        if (!asksForHelp(static_cast<QKeyEvent*>(event)))
            return false;
        guarded([&] { showFor(edit, edit->mapToGlobal(QPoint(0, edit->height())), true); });
        return true;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
        if (shownFor_ == edit && !shownByKey_)
            hide();
        return false;
    case QEvent::FocusOut:
        if (shownFor_ == edit && shownByKey_)
            hide();
        return false;
    default:
        return false;
    }
}

} // namespace cellforge::app
