#pragma once

#include "app/placement_dialog.h"

namespace cellforge::app {

// The infantry placement dialog.
class TForm6 final : public TPlacementDialog {
    Q_OBJECT
public:
    TForm6();
};

} // namespace cellforge::app

extern cellforge::app::TForm6* Form6;
