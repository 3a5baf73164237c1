// The infantry dialog (TForm6): the placement dialog for infantry and civilians.

#pragma once

#include "app/windows/placement_dialog.h"

namespace cellforge::app {

// The infantry placement dialog.
class TForm6 final : public PlacementDialog {
    Q_OBJECT
public:
    TForm6();

    // Every infantry type outside the civilians: its type code.
    void Einstein1Click(const cellforge::Choice& choice);
    // The civilians, whose caption is their code.
    void C101Click(const cellforge::Choice& choice);

protected:
    void routeTypeMenu() override;
};

} // namespace cellforge::app

extern cellforge::app::TForm6* Form6;
