#pragma once

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QPointer>

#include <optional>

#include "logic/dialog_logic.h"
#include "logic/run_map.h"

class QLabel;
class QLineEdit;

namespace cellforge::app {

// The run on the map: each square 2 pixels wide, the map outlined, the run's
// squares marked and `setApart` (the square of the field the picture is shown
// for) in a colour of its own.
QImage mapPicture(const cellforge::RunOnMap& run, std::optional<int> setApart);

// The hint of a dialog's position fields and spacing: what the field's
// position is on the map, what the run as the fields stand does there, and
// its picture. It shows as a tooltip does, when the pointer rests on one of
// those fields, and for the field with the focus on F1 or Shift+F1; a screen
// reader reads its text as the field's description.
class MapHint final : public QFrame {
    Q_OBJECT
public:
    // A window of its own, parented to `dialog`, which it serves with the
    // request that `logic` makes of the dialog's fields.
    MapHint(QWidget* dialog, const cellforge::DialogLogic& logic);

    // Serves `edit`, the field of `role` (a position or the spacing).
    void serve(QLineEdit* edit, cellforge::Role role);

    // Any field of the dialog changed: the run did too.
    void fieldsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The hint's text for a field that it serves, a line each.
    QStringList textFor(cellforge::Role role, const cellforge::PlacementRequest& request,
                        const cellforge::RunOnMap& run) const;
    void showFor(QLineEdit* edit, QPoint place, bool byKey);
    // Shows what the hint says of the run for the field it is shown for.
    void refresh(const cellforge::PlacementRequest& request, const cellforge::RunOnMap& run);

    QWidget* dialog_;
    const cellforge::DialogLogic& logic_;
    QLabel* text_;
    QLabel* picture_;
    QHash<QLineEdit*, cellforge::Role> served_;
    // The field the hint is showing for, and whether a key asked for it.
    QPointer<QLineEdit> shownFor_;
    bool shownByKey_ = false;
};

} // namespace cellforge::app
