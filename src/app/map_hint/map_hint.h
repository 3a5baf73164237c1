#pragma once

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

#include "app/map_hint/map_picture.h"
#include "logic/dialog_logic.h"
#include "logic/map_objects.h"
#include "logic/run_map.h"
#include "logic/square_picker.h"

class QLabel;
class QLineEdit;
class QKeyEvent;
class QMouseEvent;

namespace cellforge::app {

// The forms of the hint, largest first: the full picture and the words, the
// whole map alone and the words, the words alone.
enum class HintForm { Full, WholeMap, Words };
inline constexpr HintForm kHintForms[] = {HintForm::Full, HintForm::WholeMap, HintForm::Words};

// Where a hint of `size` goes for a field: clear of `keepClear` (the field
// and the one with the caret) and wholly within `room`, below those fields,
// else above, right or left of them; from `nearX` across where it can. None
// where no place is both clear and whole.
std::optional<QPoint> placeHint(QSize size, const QRect& keepClear, const QRect& room, int nearX);
// Clear of the fields, below or above them where more of the room is, slid
// across within it: where the room holds no place both clear and whole.
QPoint placeClearOfFields(QSize size, const QRect& keepClear, const QRect& room, int nearX);
// Below the fields: where the program cannot know where its windows are.
QPoint placeBelow(QSize size, const QRect& keepClear, int nearX);

// The first form, from the full one, that has a place both clear of the
// fields and within the room (`sizeOf` tells each form's size), and that
// place; where none has, the words alone, clear of the fields (not whole).
struct HintPlace {
    HintForm form;
    QPoint at;
    bool whole;
};
HintPlace placeForm(const std::function<QSize(HintForm)>& sizeOf, const QRect& keepClear,
                    const QRect& room, int nearX);
// Where the program cannot know where its windows are: the first form that a
// screen of `screen` holds beside a dialog of `dialog` below or above it.
HintForm formForAnyPlace(const std::function<QSize(HintForm)>& sizeOf, QSize screen, QSize dialog);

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
    // The form it shows in.
    HintForm form() const { return form_; }
    // The field the hint shows for, while it shows.
    QLineEdit* shownFor() const { return isVisible() ? shownFor_.data() : nullptr; }
    // Whether it shows as the picker of a square, and the square's words.
    bool picking() const { return picker_.has_value(); }
    QString pickedSquare() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool dialogEvent(QEvent* event);
    // The rule of the application's input while the hint shows: a click
    // beside it closes it and goes on; a click on it closes it, or on the
    // picker's map picks a square, and goes no further; the picker's keys
    // and pointer move its square.
    bool takeInput(QObject* watched, QEvent* event);
    bool takePickerKey(const QKeyEvent* key);
    bool onTheHint(const QObject* watched) const;
    bool inTheDialog(const QObject* watched) const;
    std::optional<PointedSquare> pointedSquare(QPointF global) const;
    void showFor(QLineEdit* edit, std::optional<int> pointerX);
    // The map as a picker of the field's square (Alt+Down in a position).
    void showPicker(QLineEdit* edit);
    void movePicker(const std::function<void(cellforge::SquarePicker&)>& move);
    // Puts the picked square's position into the field, and closes.
    void pick();
    void tellScreenReader();
    // Shows what the hint says of the run for the field it is shown for.
    void refresh(const cellforge::PlacementRequest& request, const cellforge::RunOnMap& run);
    // Shows the hint in the first form that has a place clear of the fields
    // within the screen, there.
    void place();
    void showForm(HintForm form);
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
    QLabel* square_;
    QHash<QLineEdit*, cellforge::Role> served_;
    // The field the hint is showing for, whether a key asked for it, and
    // where the pointer was when it rested.
    QPointer<QLineEdit> shownFor_;
    bool shownByKey_ = false;
    int nearX_ = 0;
    // The dialog's place when the hint showed: a move from there closes it.
    QRect dialogGeometry_;
    // What the picture shows, and in which form.
    std::optional<cellforge::RunOnMap> shownRun_;
    std::optional<int> shownSquare_;
    const cellforge::HeldSquares* shownHeld_ = nullptr;
    cellforge::Kind shownKind_ = cellforge::Kind::Units;
    HintForm form_ = HintForm::Full;
    MapView pictureView_;
    // The picker, while the hint is one.
    std::optional<cellforge::SquarePicker> picker_;
};

} // namespace cellforge::app
