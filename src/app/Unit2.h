#pragma once

#include "app/placement_dialog.h"

namespace cellforge::app {

// The buildings placement dialog.
class TForm2 final : public TPlacementDialog {
    Q_OBJECT
public:
    TForm2();
};

} // namespace cellforge::app

extern cellforge::app::TForm2* Form2;
