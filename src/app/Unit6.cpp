#include "app/Unit6.h"

cellforge::app::TForm6* Form6 = nullptr;

namespace cellforge::app {

TForm6::TForm6()
    : TPlacementDialog(Kind::Infantry,
                       {{EntryAction::TypeCode, [this](QAction* item) { Einstein1Click(item); }},
                        {EntryAction::Civilian, [this](QAction* item) { C101Click(item); }}}) {
    setObjectName(QStringLiteral("Form6"));
}

void TForm6::Einstein1Click(QAction* item) {
    entryChosen(item);
}

void TForm6::C101Click(QAction* item) {
    entryChosen(item);
}

} // namespace cellforge::app
