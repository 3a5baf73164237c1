// The buildings dialog (TForm2): the placement dialog for buildings.

#pragma once

#include "app/windows/placement_dialog.h"

namespace cellforge::app {

// The buildings placement dialog.
class TForm2 final : public PlacementDialog {
    Q_OBJECT
public:
    TForm2();

    // Every building type: type code and its footprint as the spacing.
    void Flameturret1Click(const cellforge::Choice& choice);

protected:
    void routeTypeMenu() override;
};

} // namespace cellforge::app

extern cellforge::app::TForm2* Form2;
