#include "app/Unit4.h"

cellforge::app::TForm4* Form4 = nullptr;

namespace cellforge::app {

TForm4::TForm4()
    : TPlacementDialog(Kind::Units, QStringLiteral("Create Units"), false) {
    setObjectName(QStringLiteral("Form4"));
}

} // namespace cellforge::app
