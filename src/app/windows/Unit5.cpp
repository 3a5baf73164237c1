// The ships dialog (TForm5): the placement dialog for ships.

#include "app/windows/Unit5.h"

cellforge::app::TForm5* Form5 = nullptr;

namespace cellforge::app {

TForm5::TForm5()
    : PlacementDialog(Kind::Ships) {
    setObjectName(QStringLiteral("Form5"));
}

void TForm5::routeTypeMenu() {
    route(EntryAction::TypeCode, &TForm5::Transport1Click);
}

void TForm5::Transport1Click(const Choice& choice) {
    entryChosen(choice);
}

} // namespace cellforge::app
