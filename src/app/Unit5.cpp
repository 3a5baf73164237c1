#include "app/Unit5.h"

cellforge::app::TForm5* Form5 = nullptr;

namespace cellforge::app {

TForm5::TForm5()
    : TPlacementDialog(Kind::Ships, QStringLiteral("Create ships"), true) {
    setObjectName(QStringLiteral("Form5"));
}

} // namespace cellforge::app
