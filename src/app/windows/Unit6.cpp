// The infantry dialog (TForm6): the placement dialog for infantry and civilians.

#include "app/windows/Unit6.h"

cellforge::app::TForm6* Form6 = nullptr;

namespace cellforge::app {

TForm6::TForm6()
    : PlacementDialog(Kind::Infantry) {
    setObjectName(QStringLiteral("Form6"));
}

void TForm6::routeTypeMenu() {
    route(EntryAction::TypeCode, &TForm6::Einstein1Click);
    route(EntryAction::Civilian, &TForm6::C101Click);
}

void TForm6::Einstein1Click(const Choice& choice) {
    entryChosen(choice);
}

void TForm6::C101Click(const Choice& choice) {
    entryChosen(choice);
}

} // namespace cellforge::app
