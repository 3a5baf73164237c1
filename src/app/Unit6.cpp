#include "app/Unit6.h"

cellforge::app::TForm6* Form6 = nullptr;

namespace cellforge::app {

TForm6::TForm6()
    : TPlacementDialog(Kind::Infantry, QStringLiteral("Create infantry"), false) {
    setObjectName(QStringLiteral("Form6"));
}

} // namespace cellforge::app
