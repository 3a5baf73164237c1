#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

#include "logic/map_objects.h"
#include "logic/run_map.h"

class QFont;
class QPalette;

namespace cellforge::app {

// What the picture of a run takes of the room it has: the full form, a view
// of the run close up (or of the whole map) 256 pixels a side with the whole
// map beside it; the whole-map form, the whole map alone at a pixel a square.
enum class PictureForm { Full, WholeMap };

// The part of the map that the picture shows: `side` squares a side from
// column `left`, row `top`, in `viewPixels` pixels a side. A small run is
// shown close up, with the whole map beside it.
struct MapView {
    int left = 0;
    int top = 0;
    int side = cellforge::kMapWidth;
    int viewPixels = 256;

    bool wholeMap() const { return side == cellforge::kMapWidth; }
    int pixelsPerSquare() const { return viewPixels / side; }
    bool operator==(const MapView&) const = default;
};

// The view of the picture of `run` for a field whose own square is
// `fieldSquare`: the run's squares and that square with room around them.
MapView viewOf(const cellforge::RunOnMap& run, std::optional<int> fieldSquare);
// The view of a form: the whole-map form shows the whole map, whatever the run.
MapView viewOf(PictureForm form, const cellforge::RunOnMap& run, std::optional<int> fieldSquare);

// The picture's colours: the map, the run, the field's own square, a square
// of the run that something already stands on, squares that two of the run's
// buildings cover, and each section's objects, strong for the run's own
// section and pale for the others.
namespace map_colours {
inline constexpr QRgb kOutline = 0xff000000;
inline constexpr QRgb kLand = 0xffe4e4e4;
inline constexpr QRgb kGrid = 0xffc8c8c8;
inline constexpr QRgb kRun = 0xff1f3f9f;
inline constexpr QRgb kFieldSquare = 0xffd02020;
inline constexpr QRgb kRunOnHeld = 0xffe89a00;
inline constexpr QRgb kRunOverlap = 0xff0a1a50;
inline constexpr QRgb kFootprintEdge = 0xffffffff;
// By kind: buildings, units, ships, infantry.
inline constexpr QRgb kHeld[] = {0xff8a5a2a, 0xff2f8f2f, 0xff1f8f9f, 0xff8f3f9f};
inline constexpr QRgb kHeldPale[] = {0xffc9b49f, 0xffa9cfa9, 0xffa3cdd3, 0xffcdaed3};
} // namespace map_colours

// Everything the picture shows, and how.
struct MapPictureInput {
    const cellforge::RunOnMap& run;
    std::optional<int> fieldSquare;
    const cellforge::HeldSquares& held;
    cellforge::Kind target;
    PictureForm form = PictureForm::Full;
    // The screen's device pixels a pixel of the picture: it is drawn at that.
    qreal devicePixelRatio = 1;
    // The view, where it is not the one of the run and the field's square.
    std::optional<MapView> view = std::nullopt;
    // What the key calls the field's square.
    QString fieldSquareName = QStringLiteral("This field's square");
};

// The picture: the view with a faint grid and its scale (column numbers
// above, row numbers to the left, each at its mark) and, beside a close-up,
// the whole map with the view outlined, then a key to the colours. It is
// drawn at the device pixel ratio asked for; its size in pixels of the
// screen's own is that times its size in the picture's pixels.
QImage mapPicture(const MapPictureInput& input, const QPalette& palette, const QFont& font);
// How wide the picture of a form is, in its own pixels.
int pictureWidth(PictureForm form);

// Where, in the picture (in its own pixels), the centre of a square of the
// view stands; and of a square of the whole map beside a close-up view.
QPoint squareCentre(const MapView& view, int column, int row);
QPoint insetSquareCentre(int column, int row);

// The square of the map under a point of the picture: in the view, or in the
// whole map beside a close-up view.
struct PointedSquare {
    int column = 0;
    int row = 0;
    bool inView = true;
};
std::optional<PointedSquare> squareAt(const MapView& view, QPoint point);

} // namespace cellforge::app
