// The ships dialog (TForm5): the placement dialog for ships.

#pragma once

#include "app/windows/placement_dialog.h"

namespace cellforge::app {

// The ships placement dialog.
class TForm5 final : public PlacementDialog {
    Q_OBJECT
public:
    TForm5();

    // Every ship type.
    void Transport1Click(const cellforge::Choice& choice);

protected:
    void routeTypeMenu() override;
};

} // namespace cellforge::app

extern cellforge::app::TForm5* Form5;
