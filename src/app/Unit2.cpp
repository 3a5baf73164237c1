#include "app/Unit2.h"

cellforge::app::TForm2* Form2 = nullptr;

namespace cellforge::app {

TForm2::TForm2()
    : TPlacementDialog(Kind::Buildings, QStringLiteral("Create buildings"), false) {
    setObjectName(QStringLiteral("Form2"));
}

} // namespace cellforge::app
