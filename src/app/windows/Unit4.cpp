// The units dialog (TForm4): the placement dialog for vehicles.

#include "app/windows/Unit4.h"

cellforge::app::TForm4* Form4 = nullptr;

namespace cellforge::app {

TForm4::TForm4()
    : PlacementDialog(Kind::Units) {
    setObjectName(QStringLiteral("Form4"));
}

void TForm4::routeTypeMenu() {
    route(EntryAction::TypeCode, &TForm4::Pillbox1Click);
}

void TForm4::Pillbox1Click(const Choice& choice) {
    entryChosen(choice);
}

} // namespace cellforge::app
