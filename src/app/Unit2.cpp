#include "app/Unit2.h"

#include <QIcon>

cellforge::app::TForm2* Form2 = nullptr;

// The resources of a static library are not linked in unless asked for.
static void initDialogResources() {
    Q_INIT_RESOURCE(dialog_resources);
}

namespace cellforge::app {

TForm2::TForm2()
    : TPlacementDialog(
          {Kind::Buildings, "Create buildings", false},
          {{EntryAction::BuildingType, [this](QAction* item) { Flameturret1Click(item); }}}) {
    setObjectName(QStringLiteral("Form2"));
    initDialogResources();
    setWindowIcon(QIcon(QStringLiteral(":/cellforge/dialogs/buildings.png")));
}

void TForm2::Flameturret1Click(QAction* item) {
    entryChosen(item);
}

} // namespace cellforge::app
