// The units dialog (TForm4): the placement dialog for vehicles.

#pragma once

#include "app/windows/placement_dialog.h"

namespace cellforge::app {

// The units placement dialog.
class TForm4 final : public PlacementDialog {
    Q_OBJECT
public:
    TForm4();

    // Every vehicle type.
    void Pillbox1Click(const cellforge::Choice& choice);

protected:
    void routeTypeMenu() override;
};

} // namespace cellforge::app

extern cellforge::app::TForm4* Form4;
