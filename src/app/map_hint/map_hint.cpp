#include "app/map_hint/map_hint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <array>
#include <vector>

#include "app/input/application_input.h"
#include "app/look/breakable_text.h"
#include "app/platform/platform.h"
#include "app/prompts/guard.h"
#include "logic/map_square.h"

namespace cellforge::app {

namespace {

using cellforge::kMapWidth;
namespace colours = map_colours;

// The picture's layout in pixels: the scale's numbers above and left of the
// view, the view inside a one-pixel outline, the whole map beside it at a
// pixel a square, and the key to the colours under that.
constexpr int kViewPixels = 256;
constexpr int kScaleLeft = 24;
constexpr int kScaleTop = 13;
constexpr int kViewBox = kViewPixels + 2;
constexpr int kInsetLeft = kScaleLeft + kViewBox + 10;
constexpr int kInsetBox = kMapWidth + 2;
// The key's words may run a little wider than the whole map above them.
constexpr int kKeyWidth = kInsetBox + 16;
constexpr int kPictureWidth = kInsetLeft + kKeyWidth + 2;
constexpr int kPictureHeight = kScaleTop + kViewBox + 2;
constexpr int kScalePixelSize = 9;
constexpr int kKeyRow = 14;
constexpr int kKeySwatch = 9;
// A scale mark every eighth of the view: every 16 squares of the whole map.
constexpr int kScaleMarks = 8;
// Close-up views, smallest first; a run they cannot hold shows on the whole map.
constexpr int kCloseUpSides[] = {16, 32, 64};
// Squares shown around the run at least.
constexpr int kRoomAround = 2;
// From this size on, every square's edge shows.
constexpr int kSquareEdgesFrom = 8;
constexpr QRgb kGridMark = 0xffa8a8a8;
// The ring around the field's own square, in squares from it.
constexpr int kRingReach = 3;
constexpr QRgb kViewFrame = 0xff404040;
constexpr QRgb kFootprintEdge = 0xffffffff;

std::size_t indexOf(cellforge::Kind kind) {
    return static_cast<std::size_t>(kind);
}

QRgb colourOf(const MapPictureInput& input, int square) {
    if (square == input.fieldSquare)
        return colours::kFieldSquare;
    const auto at = static_cast<std::size_t>(square);
    std::optional<QRgb> held;
    if (input.held[indexOf(input.target)].test(at)) {
        held = colours::kHeld[indexOf(input.target)];
    } else {
        for (cellforge::Kind kind : cellforge::kAllKinds)
            if (input.held[indexOf(kind)].test(at)) {
                held = colours::kHeldPale[indexOf(kind)];
                break;
            }
    }
    if (input.run.marked.test(at))
        return held ? colours::kRunOnHeld : colours::kRun;
    return held.value_or(colours::kLand);
}

struct Bounds {
    int left = kMapWidth;
    int top = kMapWidth;
    int right = -1;
    int bottom = -1;

    void add(int column, int row) {
        left = std::min(left, column);
        top = std::min(top, row);
        right = std::max(right, column);
        bottom = std::max(bottom, row);
    }
    bool empty() const { return right < 0; }
};

// The first of `side` squares from which a view holds `from` to `to`, on the
// view's scale marks, as near as that allows to having them in its middle.
int viewStart(int from, int to, int side) {
    const int mark = side / kScaleMarks;
    int start = ((from + to + 1) / 2 - side / 2) / mark * mark;
    start = std::clamp(start, 0, kMapWidth - side);
    while (start + side <= to + kRoomAround && start + side < kMapWidth)
        start += mark;
    while (start > from - kRoomAround && start > 0)
        start -= mark;
    return start;
}

void fillBlock(QImage& image, int x, int y, int side, QRgb colour) {
    for (int dy = 0; dy < side; ++dy) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y + dy)) + x;
        std::fill(line, line + side, colour);
    }
}

// A lighter shade of a colour, for the edges of coloured squares close up.
QRgb lighter(QRgb colour) {
    const auto mix = [](int channel) { return channel + (255 - channel) * 2 / 5; };
    return qRgb(mix(qRed(colour)), mix(qGreen(colour)), mix(qBlue(colour)));
}

void drawView(QImage& image, const MapPictureInput& input, const MapView& view) {
    const int pixels = view.pixelsPerSquare();
    const int mark = view.side / kScaleMarks;
    const bool edges = pixels >= kSquareEdgesFrom;
    for (int row = view.top; row < view.top + view.side; ++row) {
        const int y = kScaleTop + 1 + (row - view.top) * pixels;
        for (int column = view.left; column < view.left + view.side; ++column) {
            const int x = kScaleLeft + 1 + (column - view.left) * pixels;
            const QRgb colour = colourOf(input, row * kMapWidth + column);
            fillBlock(image, x, y, pixels, colour);
            // The grid: each square's edge close up, the scale's marks
            // across the land. A square's middle keeps its colour.
            const bool land = colour == colours::kLand;
            if (!edges && !land)
                continue;
            const bool markColumn = column % mark == 0;
            const bool markRow = row % mark == 0;
            const QRgb edge = land ? colours::kGrid : lighter(colour);
            if (edges || markColumn) {
                const QRgb grid = markColumn && land ? kGridMark : edge;
                for (int dy = 0; dy < pixels; ++dy)
                    reinterpret_cast<QRgb*>(image.scanLine(y + dy))[x] = grid;
            }
            if (edges || markRow) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                std::fill(line + x + (edges || markColumn ? 1 : 0), line + x + pixels,
                          markRow && land ? kGridMark : edge);
            }
        }
    }
}

void drawInset(QImage& image, const MapPictureInput& input) {
    for (int row = 0; row < kMapWidth; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(kScaleTop + 1 + row)) + kInsetLeft + 1;
        for (int column = 0; column < kMapWidth; ++column)
            line[column] = colourOf(input, row * kMapWidth + column);
    }
}

// A one-pixel outline of `box`, as far as it lies within `clip`.
void drawOutline(QImage& image, const QRect& box, QRgb colour, const QRect& clip) {
    const auto put = [&](int x, int y) {
        if (clip.contains(x, y))
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
    };
    for (int x = box.left(); x <= box.right(); ++x) {
        put(x, box.top());
        put(x, box.bottom());
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        put(box.left(), y);
        put(box.right(), y);
    }
}

// The outline of `columns` × `rows` squares from the one whose top left
// pixel is `corner`, along the squares' edges (their first pixels), so that
// the middle of every square it crosses keeps its colour.
QRect alongEdges(QPoint corner, int columns, int rows, int squarePixels) {
    return {corner, QSize(columns * squarePixels + 1, rows * squarePixels + 1)};
}

// A ring around the field's own square, so that it is found at a glance in a
// picture of small squares.
void drawRing(QImage& image, QPoint corner, int squarePixels, const QRect& clip) {
    const QPoint out = QPoint(kRingReach, kRingReach) * squarePixels;
    drawOutline(image,
                alongEdges(corner - out, 2 * kRingReach + 1, 2 * kRingReach + 1, squarePixels),
                colours::kFieldSquare, clip);
}

// Close up, each of the run's buildings is outlined, so that buildings side
// by side are told apart.
void drawFootprints(QImage& image, const MapPictureInput& input, const MapView& view,
                    const QRect& clip) {
    const int side = input.run.footprint;
    const int pixels = view.pixelsPerSquare();
    if (side <= 1 || pixels < kSquareEdgesFrom)
        return;
    for (const int position : input.run.positionsOnMap) {
        const int column = position % kMapWidth;
        const int row = position / kMapWidth;
        const QRect box =
            alongEdges(squareCentre(view, column, row) - QPoint(pixels / 2, pixels / 2),
                       std::min(side, kMapWidth - column), std::min(side, kMapWidth - row), pixels);
        if (box.intersects(clip))
            drawOutline(image, box, kFootprintEdge, clip);
    }
}

void drawScale(QPainter& painter, const MapView& view) {
    const int mark = view.side / kScaleMarks;
    const int step = kViewPixels / kScaleMarks;
    for (int i = 0; i < kScaleMarks; ++i) {
        const int at = 1 + i * step;
        painter.drawText(QRect(kScaleLeft + at - step / 2, 0, step, kScaleTop - 2),
                         Qt::AlignHCenter | Qt::AlignBottom, QString::number(view.left + i * mark));
        painter.drawText(QRect(0, kScaleTop + at - step / 2, kScaleLeft - 3, step),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(view.top + i * mark));
    }
}

const char* const kSectionNames[] = {"Structures", "Units", "Ships", "Infantry"};

void drawKey(QPainter& painter, const MapPictureInput& input, int top) {
    std::vector<std::pair<QRgb, QString>> entries{{colours::kRun, QStringLiteral("The run")}};
    if (input.fieldSquare)
        entries.emplace_back(colours::kFieldSquare, QStringLiteral("This field's square"));
    cellforge::SquareSet anyHeld;
    for (const cellforge::SquareSet& squares : input.held)
        anyHeld |= squares;
    if ((input.run.marked & anyHeld).any())
        entries.emplace_back(colours::kRunOnHeld, QStringLiteral("The run over objects"));
    for (cellforge::Kind kind : cellforge::kAllKinds) {
        if (!input.held[indexOf(kind)].any())
            continue;
        const QString name = QString::fromLatin1(kSectionNames[indexOf(kind)]);
        if (kind == input.target)
            entries.emplace_back(colours::kHeld[indexOf(kind)],
                                 name + QStringLiteral(" (this section)"));
        else
            entries.emplace_back(colours::kHeldPale[indexOf(kind)], name);
    }
    int y = top;
    for (const auto& [colour, name] : entries) {
        painter.fillRect(QRect(kInsetLeft, y + 2, kKeySwatch, kKeySwatch), QColor::fromRgb(colour));
        painter.drawText(QRect(kInsetLeft + kKeySwatch + 4, y, kKeyWidth - kKeySwatch - 4, kKeyRow),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
        y += kKeyRow;
    }
}

// To a screen reader the hint is a tooltip, named by its text.
class MapHintAccessible final : public QAccessibleWidget {
public:
    explicit MapHintAccessible(MapHint* hint)
        : QAccessibleWidget(hint, QAccessible::ToolTip) {}

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Name)
            return static_cast<const MapHint*>(widget())->text();
        return QAccessibleWidget::text(which);
    }
};

QAccessibleInterface* mapHintAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(MapHint::staticMetaObject.className()))
        if (auto* hint = qobject_cast<MapHint*>(object))
            return new MapHintAccessible(hint);
    return nullptr;
}

bool asksForHelp(const QKeyEvent* key) {
    return key->key() == Qt::Key_F1 &&
           (key->modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isClick(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// On Wayland a window does not learn where it stands on the screen, so the
// screen's room says nothing of where the hint would go. Qt (6.4.2 and 6.8.2)
// makes the hint a popup placed relative to the dialog and asks the
// compositor to slide it within the output, which weston 10 ignores.
bool screenPlacesTooltips() {
    return !platform().windowsKnowTheirPlace();
}

} // namespace

int MapView::pixelsPerSquare() const {
    return kViewPixels / side;
}

MapView viewOf(const cellforge::RunOnMap& run, std::optional<int> fieldSquare) {
    Bounds bounds;
    if (run.shape != cellforge::RunShape::None) {
        const int reach = run.footprint - 1;
        bounds.add(run.from.column, run.from.row);
        bounds.add(std::min(run.to.column + reach, kMapWidth - 1),
                   std::min(run.to.row + reach, kMapWidth - 1));
    }
    if (fieldSquare)
        bounds.add(*fieldSquare % kMapWidth, *fieldSquare / kMapWidth);
    if (bounds.empty())
        return {};
    const int needed =
        std::max(bounds.right - bounds.left, bounds.bottom - bounds.top) + 1 + 2 * kRoomAround;
    const auto side = std::ranges::find_if(kCloseUpSides, [needed](int s) { return needed <= s; });
    if (side == std::end(kCloseUpSides))
        return {};
    return {viewStart(bounds.left, bounds.right, *side),
            viewStart(bounds.top, bounds.bottom, *side), *side};
}

QPoint squareCentre(const MapView& view, int column, int row) {
    const int pixels = view.pixelsPerSquare();
    return {kScaleLeft + 1 + (column - view.left) * pixels + pixels / 2,
            kScaleTop + 1 + (row - view.top) * pixels + pixels / 2};
}

QPoint insetSquareCentre(int column, int row) {
    return {kInsetLeft + 1 + column, kScaleTop + 1 + row};
}

QImage mapPicture(const MapPictureInput& input, const QPalette& palette, const QFont& font) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const MapView view = viewOf(input.run, input.fieldSquare);
    drawView(image, input, view);
    if (!view.wholeMap())
        drawInset(image, input);

    const QRect viewInside(kScaleLeft + 1, kScaleTop + 1, kViewPixels, kViewPixels);
    drawFootprints(image, input, view, viewInside);
    // Close up the field's square is large enough to be seen; a small one
    // gets a ring, as it does on the whole map beside a close-up.
    if (input.fieldSquare) {
        const int column = *input.fieldSquare % kMapWidth;
        const int row = *input.fieldSquare / kMapWidth;
        const int pixels = view.pixelsPerSquare();
        if (pixels < kSquareEdgesFrom)
            drawRing(image, squareCentre(view, column, row) - QPoint(pixels / 2, pixels / 2),
                     pixels, viewInside);
        if (!view.wholeMap())
            drawRing(image, insetSquareCentre(column, row), 1,
                     QRect(kInsetLeft + 1, kScaleTop + 1, kMapWidth, kMapWidth));
    }

    QPainter painter(&image);
    painter.setPen(QColor::fromRgb(colours::kOutline));
    painter.drawRect(kScaleLeft, kScaleTop, kViewBox - 1, kViewBox - 1);
    int keyTop = kScaleTop;
    if (!view.wholeMap()) {
        painter.setPen(QColor::fromRgb(colours::kOutline));
        painter.drawRect(kInsetLeft, kScaleTop, kInsetBox - 1, kInsetBox - 1);
        painter.setPen(QColor::fromRgb(kViewFrame));
        painter.drawRect(kInsetLeft + 1 + view.left, kScaleTop + 1 + view.top, view.side - 1,
                         view.side - 1);
        keyTop += kInsetBox + 6;
    }

    QFont small = font;
    small.setPixelSize(kScalePixelSize);
    painter.setFont(small);
    painter.setPen(palette.color(QPalette::ToolTipText));
    drawScale(painter, view);
    drawKey(painter, input, keyTop);
    return image;
}

QPoint placeHint(QSize size, const QRect& keepClear, const std::optional<QRect>& room, int nearX) {
    constexpr int kGap = 2;
    const QRect below(QPoint(nearX, keepClear.bottom() + 1 + kGap), size);
    if (!room)
        return below.topLeft();
    // Slides a place along `room`, on one axis or both, as far as it goes.
    const auto within = [&room](QRect place, bool across, bool down) {
        if (across)
            place.moveLeft(
                std::max(room->left(), std::min(place.left(), room->right() + 1 - place.width())));
        if (down)
            place.moveTop(
                std::max(room->top(), std::min(place.top(), room->bottom() + 1 - place.height())));
        return place;
    };
    const QRect places[] = {
        within(below, true, false),
        within(QRect(QPoint(nearX, keepClear.top() - kGap - size.height()), size), true, false),
        within(QRect(QPoint(keepClear.right() + 1 + kGap, keepClear.top()), size), false, true),
        within(QRect(QPoint(keepClear.left() - kGap - size.width(), keepClear.top()), size), false,
               true),
    };
    for (const QRect& place : places)
        if (room->contains(place) && !place.intersects(keepClear))
            return place.topLeft();
    // Nowhere both clear and whole: whole, then.
    return within(below, true, true).topLeft();
}

MapHint::MapHint(QWidget* dialog, const cellforge::DialogLogic& logic, Sections sections)
    : QFrame(dialog, Qt::ToolTip | Qt::WindowTransparentForInput)
    , dialog_(dialog)
    , logic_(logic)
    , sections_(std::move(sections)) {
    static const bool accessibleAsTooltip = [] {
        QAccessible::installFactory(mapHintAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsTooltip);
    setObjectName(QStringLiteral("MapHint"));
    // Clicks pass through it to what lies below, and showing it leaves the
    // focus where it is.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setPalette(QToolTip::palette());
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setFixedWidth(kPictureWidth);
    text_->setForegroundRole(QPalette::ToolTipText);
    picture_ = new QLabel(this);
    picture_->setAccessibleName(QStringLiteral("Map of the run"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(text_);
    layout->addWidget(picture_);
    // What the window system lists it by; a screen reader reads its text.
    // Set once the text exists: Qt 6.8.2 tells a screen reader of the new
    // title at once, and its interface asks for the text (6.4.2 does not).
    setWindowTitle(QStringLiteral("Map of the run"));
    dialog_->installEventFilter(this);
}

void MapHint::serve(QLineEdit* edit, cellforge::Role role) {
    edit->installEventFilter(this);
    served_.insert(edit, role);
    fieldsChanged();
}

QString MapHint::text() const {
    return text_->text().remove(QChar(0x200B));
}

const cellforge::HeldSquares& MapHint::held(std::span<const cellforge::Kind> wanted) {
    return cache_.read(sections_ ? sections_() : cellforge::HeldSquaresCache::Sections{}, wanted);
}

namespace {

QString joined(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines)
        joined << QString::fromStdString(line);
    return joined.join(QLatin1Char('\n'));
}

} // namespace

void MapHint::fieldsChanged() {
    const cellforge::PlacementRequest request = logic_.request();
    const cellforge::RunOnMap run = cellforge::runOnMap(request);
    // The descriptions count the run's own section's objects and the
    // buildings on the run's squares: only those sections are read, and none
    // without a run on the map (as at the dialog's opening).
    static const cellforge::HeldSquares nothingHeld{};
    const cellforge::Kind counted[] = {request.kind, cellforge::Kind::Buildings};
    const cellforge::HeldSquares& squares = run.marked.any() ? held(counted) : nothingHeld;
    for (auto served = served_.cbegin(); served != served_.cend(); ++served)
        served.key()->setAccessibleDescription(
            joined(cellforge::describeHint(served.value(), request, run, squares)));
    if (isVisible())
        refresh(request, run);
}

void MapHint::refresh(const cellforge::PlacementRequest& request, const cellforge::RunOnMap& run) {
    if (!shownFor_)
        return;
    const cellforge::Role role = served_.value(shownFor_);
    const cellforge::HeldSquares& squares = held();
    text_->setText(breakableAnywhere(joined(cellforge::describeHint(role, request, run, squares))));
    const std::optional<int> fieldSquare = role == cellforge::Role::FirstPosition  ? run.firstSquare
                                           : role == cellforge::Role::LastPosition ? run.lastSquare
                                                                                   : std::nullopt;
    picture_->setPixmap(QPixmap::fromImage(
        mapPicture({run, fieldSquare, squares, request.kind}, palette(), font())));
    adjustSize();
    if (isVisible())
        place();
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void MapHint::place() {
    QRect keepClear(shownFor_->mapToGlobal(QPoint(0, 0)), shownFor_->size());
    if (auto* caret = qobject_cast<QLineEdit*>(dialog_->focusWidget()))
        keepClear |= QRect(caret->mapToGlobal(QPoint(0, 0)), caret->size());
    std::optional<QRect> room;
    if (!screenPlacesTooltips()) {
        const QScreen* screen = QGuiApplication::screenAt(keepClear.center());
        if (!screen)
            screen = shownFor_->screen();
        if (screen)
            room = screen->availableGeometry();
    }
    // move() places the frame, which some platforms draw even around a tooltip.
    move(placeHint(frameGeometry().size(), keepClear, room,
                   shownByKey_ ? keepClear.left() : nearX_));
}

void MapHint::showFor(QLineEdit* edit, std::optional<int> pointerX) {
    shownFor_ = edit;
    shownByKey_ = !pointerX;
    nearX_ = pointerX.value_or(0);
    dialogGeometry_ = dialog_->geometry();
    const cellforge::PlacementRequest request = logic_.request();
    refresh(request, cellforge::runOnMap(request));
    place();
    show();
}

void MapHint::showEvent(QShowEvent* event) {
    // While it shows, a click anywhere closes it: every click of the
    // application comes to the first branch of eventFilter().
    ApplicationInput::instance().add(
        InputRule::CloseTheMapHint, *this, [this](QObject* watched, QEvent* event) {
            return isClick(event->type()) && eventFilter(watched, event);
        });
    QFrame::showEvent(event);
    // Placed again now that its frame, where a platform draws one, is known,
    // and its size as shown: it shows 4 pixels wider and taller than it
    // measured before (Qt 6.4.2 and 6.8.2, offscreen platform), which ran it
    // past the screen's edge. (Made any earlier with winId(), the window showed with
    // Qt 6.4.2's xcb plug-in sending the field a Leave, which closed a hint
    // that the pointer had asked for.)
    if (shownFor_)
        place();
}

void MapHint::hideEvent(QHideEvent* event) {
    ApplicationInput::instance().remove(InputRule::CloseTheMapHint, *this);
    QFrame::hideEvent(event);
}

void MapHint::passOn(const QMouseEvent& press) {
    const QPointF global = press.globalPosition();
    QWidget* target = QApplication::widgetAt(global.toPoint());
    if (!target)
        return;
    // The focus goes where a click gives it, as Qt gives it to a click of its own.
    for (QWidget* taker = target; taker;
         taker = taker->isWindow() ? nullptr : taker->parentWidget())
        if (taker->isEnabled() && (taker->focusPolicy() & Qt::ClickFocus)) {
            taker->setFocus(Qt::MouseFocusReason);
            break;
        }
    const QPointF local = target->mapFromGlobal(global);
    QMouseEvent again(QEvent::MouseButtonPress, local, global, press.button(), press.buttons(),
                      press.modifiers());
    QApplication::sendEvent(target, &again);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, press.button(),
                        press.buttons() & ~press.button(), press.modifiers());
    QApplication::sendEvent(target, &release);
}

bool MapHint::dialogEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Escape closes the hint alone, not the dialog behind it.
        if (isVisible() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            hide();
            return true;
        }
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        if (isVisible() && dialog_->geometry() != dialogGeometry_)
            hide();
        return false;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        hide();
        return false;
    default:
        return false;
    }
}

bool MapHint::eventFilter(QObject* watched, QEvent* event) {
    if (isClick(event->type())) {
        if (!isVisible())
            return false;
        hide();
        // The hint is to let clicks through to what lies below it, but the
        // press reaches it all the same, for all its
        // Qt::WindowTransparentForInput (seen under Xvfb with jwm on Qt 6.4.2
        // and 6.8.2, and under weston 10 with 6.4.2; weston 14 with 6.8.2 lets
        // it through): there the click is handed on from here.
        const bool onTheHint =
            watched == this || (windowHandle() && watched == static_cast<QObject*>(windowHandle()));
        if (onTheHint && event->type() == QEvent::MouseButtonPress) {
            guarded([&] { passOn(*static_cast<QMouseEvent*>(event)); });
            return true;
        }
        return false;
    }
    if (watched == dialog_)
        return dialogEvent(event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || !served_.contains(edit))
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        guarded([&] { showFor(edit, static_cast<QHelpEvent*>(event)->globalPos().x()); });
        return true;
    case QEvent::KeyPress:
        if (!asksForHelp(static_cast<QKeyEvent*>(event)))
            return false;
        guarded([&] { showFor(edit, std::nullopt); });
        return true;
    case QEvent::Leave:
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
