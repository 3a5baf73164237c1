// The buildings dialog (TForm2): the placement dialog for buildings.

#include "app/windows/Unit2.h"

cellforge::app::TForm2* Form2 = nullptr;

namespace cellforge::app {

TForm2::TForm2()
    : PlacementDialog(Kind::Buildings) {
    setObjectName(QStringLiteral("Form2"));
}

void TForm2::routeTypeMenu() {
    route(EntryAction::BuildingType, &TForm2::Flameturret1Click);
}

void TForm2::Flameturret1Click(const Choice& choice) {
    entryChosen(choice);
}

} // namespace cellforge::app
