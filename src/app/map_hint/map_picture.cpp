#include "app/map_hint/map_picture.h"

#include <QFont>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cellforge::app {

namespace {

using cellforge::kMapWidth;
namespace colours = map_colours;

// The picture's layout in its own pixels: the scale's numbers above and left
// of the view, the view inside a one-pixel outline, then to its right the
// whole map beside a close-up at a pixel a square, and the key to the colours
// (under that whole map, or at the top).
// The whole-map form: the whole map at a pixel a square.
constexpr MapView kWholeMapAlone{0, 0, kMapWidth, kMapWidth};
constexpr int kScaleLeft = 24;
constexpr int kScaleTop = 13;
constexpr int kInsetBox = kMapWidth + 2;
// The key's words may run a little wider than the whole map above them.
constexpr int kKeyWidth = kInsetBox + 16;
constexpr int kScalePixelSize = 9;
constexpr int kKeyRow = 14;
constexpr int kKeySwatch = 9;
// A scale mark every eighth of the view: every 16 squares of the whole map.
constexpr int kScaleMarks = 8;
// The scale's numbers stand at least this far apart.
constexpr int kLabelSpacing = 32;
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
// Buildings of the run that overlap are outlined each a little inside the
// last, so that every footprint shows.
constexpr int kOverlapInsets = 3;

int viewBox(const MapView& view) {
    return view.viewPixels + 2;
}
// The whole map beside a close-up, and the key, start here.
int besideLeft(const MapView& view) {
    return kScaleLeft + viewBox(view) + 10;
}
QRect viewInside(const MapView& view) {
    return {kScaleLeft + 1, kScaleTop + 1, view.viewPixels, view.viewPixels};
}
const QRect kInsetInside(besideLeft(MapView{}) + 1, kScaleTop + 1, kMapWidth, kMapWidth);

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
    if (input.run.marked.test(at)) {
        if (held)
            return colours::kRunOnHeld;
        return input.run.overlapped.test(at) ? colours::kRunOverlap : colours::kRun;
    }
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
        auto* line =
            reinterpret_cast<QRgb*>(image.scanLine(kInsetInside.top() + row)) + kInsetInside.left();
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
// by side are told apart; where they overlap, each outline stands a little
// inside the last one's.
void drawFootprints(QImage& image, const MapPictureInput& input, const MapView& view) {
    const int side = input.run.footprint;
    const int pixels = view.pixelsPerSquare();
    if (side <= 1 || pixels < kSquareEdgesFrom)
        return;
    const QRect clip = viewInside(view);
    const bool overlap = input.run.overlapping > 0;
    for (std::size_t building = 0; building < input.run.positionsOnMap.size(); ++building) {
        const int position = input.run.positionsOnMap[building];
        const int column = position % kMapWidth;
        const int row = position / kMapWidth;
        const int inset = overlap ? static_cast<int>(building % kOverlapInsets) : 0;
        const QRect box =
            alongEdges(squareCentre(view, column, row) - QPoint(pixels / 2, pixels / 2),
                       std::min(side, kMapWidth - column), std::min(side, kMapWidth - row), pixels)
                .adjusted(inset, inset, -inset, -inset);
        if (box.intersects(clip))
            drawOutline(image, box, colours::kFootprintEdge, clip);
    }
}

// The scale's numbers, each at the start of its mark's squares: columns to
// the right of their mark, rows below theirs, so that the first of each keep
// out of the corner they share.
void drawScale(QPainter& painter, const MapView& view) {
    const int markPixels = view.viewPixels / kScaleMarks;
    const int every = std::max(1, kLabelSpacing / markPixels);
    const int step = markPixels * every;
    for (int i = 0; i < kScaleMarks; i += every) {
        const int at = 1 + i * markPixels;
        const int squares = i * view.side / kScaleMarks;
        painter.drawText(QRect(kScaleLeft + at, 0, step, kScaleTop - 1),
                         Qt::AlignLeft | Qt::AlignBottom, QString::number(view.left + squares));
        painter.drawText(QRect(0, kScaleTop + at, kScaleLeft - 3, step),
                         Qt::AlignRight | Qt::AlignTop, QString::number(view.top + squares));
    }
}

const char* const kSectionNames[] = {"Structures", "Units", "Ships", "Infantry"};

void drawKey(QPainter& painter, const MapPictureInput& input, int left, int top) {
    std::vector<std::pair<QRgb, QString>> entries{{colours::kRun, QStringLiteral("The run")}};
    if (input.fieldSquare)
        entries.emplace_back(colours::kFieldSquare, input.fieldSquareName);
    if (input.run.overlapped.any())
        entries.emplace_back(colours::kRunOverlap, QStringLiteral("Buildings over one another"));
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
        painter.fillRect(QRect(left, y + 2, kKeySwatch, kKeySwatch), QColor::fromRgb(colour));
        painter.drawText(QRect(left + kKeySwatch + 4, y, kKeyWidth - kKeySwatch - 4, kKeyRow),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
        y += kKeyRow;
    }
}

QSize pictureSize(const MapView& view) {
    return {besideLeft(view) + kKeyWidth + 2, kScaleTop + viewBox(view) + 2};
}

// The squares, the grid and the outlines, a pixel of the picture each.
QImage drawSquares(const MapPictureInput& input, const MapView& view) {
    const QSize size = pictureSize(view);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    drawView(image, input, view);
    if (!view.wholeMap())
        drawInset(image, input);
    drawFootprints(image, input, view);
    // Close up the field's square is large enough to be seen; a small one
    // gets a ring, as it does on the whole map beside a close-up.
    const QRect inside = viewInside(view);
    if (input.fieldSquare) {
        const int column = *input.fieldSquare % kMapWidth;
        const int row = *input.fieldSquare / kMapWidth;
        const int pixels = view.pixelsPerSquare();
        if (pixels < kSquareEdgesFrom)
            drawRing(image, squareCentre(view, column, row) - QPoint(pixels / 2, pixels / 2),
                     pixels, inside);
        if (!view.wholeMap())
            drawRing(image, insetSquareCentre(column, row), 1, kInsetInside);
    }
    drawOutline(image, inside.adjusted(-1, -1, 1, 1), colours::kOutline, image.rect());
    if (!view.wholeMap()) {
        drawOutline(image, kInsetInside.adjusted(-1, -1, 1, 1), colours::kOutline, image.rect());
        drawOutline(image,
                    QRect(kInsetInside.left() + view.left, kInsetInside.top() + view.top, view.side,
                          view.side),
                    kViewFrame, image.rect());
    }
    return image;
}

} // namespace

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

MapView viewOf(PictureForm form, const cellforge::RunOnMap& run, std::optional<int> fieldSquare) {
    if (form == PictureForm::WholeMap)
        return kWholeMapAlone;
    return viewOf(run, fieldSquare);
}

int pictureWidth(PictureForm form) {
    return pictureSize(form == PictureForm::WholeMap ? kWholeMapAlone : MapView{}).width();
}

QPoint squareCentre(const MapView& view, int column, int row) {
    const int pixels = view.pixelsPerSquare();
    return {kScaleLeft + 1 + (column - view.left) * pixels + pixels / 2,
            kScaleTop + 1 + (row - view.top) * pixels + pixels / 2};
}

QPoint insetSquareCentre(int column, int row) {
    return kInsetInside.topLeft() + QPoint(column, row);
}

std::optional<PointedSquare> squareAt(const MapView& view, QPoint point) {
    const QRect inside = viewInside(view);
    if (inside.contains(point)) {
        const int pixels = view.pixelsPerSquare();
        return PointedSquare{view.left + (point.x() - inside.left()) / pixels,
                             view.top + (point.y() - inside.top()) / pixels, true};
    }
    if (!view.wholeMap() && kInsetInside.contains(point))
        return PointedSquare{point.x() - kInsetInside.left(), point.y() - kInsetInside.top(),
                             false};
    return std::nullopt;
}

QImage mapPicture(const MapPictureInput& input, const QPalette& palette, const QFont& font) {
    const MapView view = input.view.value_or(viewOf(input.form, input.run, input.fieldSquare));
    QImage squares = drawSquares(input, view);
    // Blown up a whole number of times where the ratio is one, so that every
    // square keeps sharp edges; the words are drawn at the screen's pixels.
    const qreal ratio = std::max<qreal>(1, input.devicePixelRatio);
    QImage image = ratio == 1 ? std::move(squares)
                              : squares.scaled(qRound(squares.width() * ratio),
                                               qRound(squares.height() * ratio),
                                               Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image.setDevicePixelRatio(ratio);

    QPainter painter(&image);
    QFont small = font;
    small.setPixelSize(kScalePixelSize);
    painter.setFont(small);
    painter.setPen(palette.color(QPalette::ToolTipText));
    drawScale(painter, view);
    drawKey(painter, input, besideLeft(view),
            view.wholeMap() ? kScaleTop : kScaleTop + kInsetBox + 6);
    return image;
}

} // namespace cellforge::app
