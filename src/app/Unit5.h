#pragma once

#include "app/placement_dialog.h"

namespace cellforge::app {

// The ships placement dialog.
class TForm5 final : public TPlacementDialog {
    Q_OBJECT
public:
    TForm5();
};

} // namespace cellforge::app

extern cellforge::app::TForm5* Form5;
