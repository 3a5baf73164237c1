#include "app/Unit2.h"

cellforge::app::TForm2* Form2 = nullptr;

namespace cellforge::app {

TForm2::TForm2()
    : TPlacementDialog(Kind::Buildings, {{EntryAction::BuildingType,
                                          [this](QAction* item) { Flameturret1Click(item); }}}) {
    setObjectName(QStringLiteral("Form2"));
}

void TForm2::Flameturret1Click(QAction* item) {
    entryChosen(item);
}

} // namespace cellforge::app
