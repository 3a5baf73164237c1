#pragma once

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

#include "logic/dialog_logic.h"
#include "logic/map_objects.h"
#include "logic/run_map.h"

class QLabel;
class QLineEdit;
class QMouseEvent;

namespace cellforge::app {

// The part of the map that the picture shows: `side` squares a side from
// column `left`, row `top`. A small run is shown close up, with the whole map
// beside it.
struct MapView {
    int left = 0;
    int top = 0;
    int side = cellforge::kMapWidth;

    bool wholeMap() const { return side == cellforge::kMapWidth; }
    int pixelsPerSquare() const;
    bool operator==(const MapView&) const = default;
};

// The view of the picture of `run` for a field whose own square is
// `fieldSquare`: the run's squares and that square with room around them.
MapView viewOf(const cellforge::RunOnMap& run, std::optional<int> fieldSquare);

// The picture's colours: the map, the run, the field's own square, a square
// of the run that something already stands on, and each section's objects,
// strong for the run's own section and pale for the others.
namespace map_colours {
inline constexpr QRgb kOutline = 0xff000000;
inline constexpr QRgb kLand = 0xffe4e4e4;
inline constexpr QRgb kGrid = 0xffc8c8c8;
inline constexpr QRgb kRun = 0xff1f3f9f;
inline constexpr QRgb kFieldSquare = 0xffd02020;
inline constexpr QRgb kRunOnHeld = 0xffe89a00;
// By kind: buildings, units, ships, infantry.
inline constexpr QRgb kHeld[] = {0xff8a5a2a, 0xff2f8f2f, 0xff1f8f9f, 0xff8f3f9f};
inline constexpr QRgb kHeldPale[] = {0xffc9b49f, 0xffa9cfa9, 0xffa3cdd3, 0xffcdaed3};
} // namespace map_colours

// Everything the picture shows.
struct MapPictureInput {
    const cellforge::RunOnMap& run;
    std::optional<int> fieldSquare;
    const cellforge::HeldSquares& held;
    cellforge::Kind target;
};

// The picture: the view with a faint grid and its scale (column numbers
// above, row numbers to the left) and, beside it, the whole map with the
// view outlined when the view is a part of it, then a key to the colours.
QImage mapPicture(const MapPictureInput& input, const QPalette& palette, const QFont& font);

// Where, in the picture, the centre of a square of the view stands; and of a
// square of the whole map beside a close-up view.
QPoint squareCentre(const MapView& view, int column, int row);
QPoint insetSquareCentre(int column, int row);

// Where a hint of `size` goes for a field: clear of `keepClear` (the field
// and the one with the caret) and wholly within `room` where it fits there,
// below those fields, else above, right or left of them; from `nearX` across
// where it can. Without a room (where the program cannot know where its
// windows are) below the fields.
QPoint placeHint(QSize size, const QRect& keepClear, const std::optional<QRect>& room, int nearX);

// The hint of a dialog's position fields and spacing: what the field's
// position is on the map, what Ok does with the fields as they stand, the
// run's shape, what the sections already hold there, and the picture. It
// shows as a tooltip does, when the pointer rests on one of those fields, and
// for the field with the focus on F1 or Shift+F1, and it closes at any click,
// which still goes where it was aimed, at Escape, and when the dialog moves
// or hides. A screen reader finds a tooltip, and reads its text as the
// field's description too.
class MapHint final : public QFrame {
    Q_OBJECT
public:
    using Sections = std::function<cellforge::HeldSquaresCache::Sections()>;

    // A window of its own for `dialog`, which it serves with the request that
    // `logic` makes of the dialog's fields, and the sections that `sections`
    // gives.
    MapHint(QWidget* dialog, const cellforge::DialogLogic& logic, Sections sections);

    // Serves `edit`, the field of `role` (a position or the spacing).
    void serve(QLineEdit* edit, cellforge::Role role);

    // Any field of the dialog changed: the run did too.
    void fieldsChanged();

    // The hint's text, a line each.
    QString text() const;
    // The field the hint shows for, while it shows.
    QLineEdit* shownFor() const { return isVisible() ? shownFor_.data() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool dialogEvent(QEvent* event);
    // A click that reached the hint goes to what lies below it.
    void passOn(const QMouseEvent& press);
    void showFor(QLineEdit* edit, std::optional<int> pointerX);
    // Shows what the hint says of the run for the field it is shown for.
    void refresh(const cellforge::PlacementRequest& request, const cellforge::RunOnMap& run);
    void place();
    // What the sections hold, as far as `wanted` go.
    const cellforge::HeldSquares&
    held(std::span<const cellforge::Kind> wanted = cellforge::kAllKinds);
    // The section Ok writes into, as last read, while Ok would write lines.
    cellforge::TargetSection target(const cellforge::RunOnMap& run, cellforge::Kind kind);

    QWidget* dialog_;
    const cellforge::DialogLogic& logic_;
    Sections sections_;
    cellforge::HeldSquaresCache cache_;
    QLabel* text_;
    QLabel* picture_;
    QHash<QLineEdit*, cellforge::Role> served_;
    // The field the hint is showing for, whether a key asked for it, and
    // where the pointer was when it rested.
    QPointer<QLineEdit> shownFor_;
    bool shownByKey_ = false;
    int nearX_ = 0;
    // The dialog's place when the hint showed: a move from there closes it.
    QRect dialogGeometry_;
};

} // namespace cellforge::app
