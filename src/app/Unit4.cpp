#include "app/Unit4.h"

cellforge::app::TForm4* Form4 = nullptr;

namespace cellforge::app {

TForm4::TForm4()
    : TPlacementDialog(Kind::Units,
                       {{EntryAction::TypeCode, [this](QAction* item) { Pillbox1Click(item); }}}) {
    setObjectName(QStringLiteral("Form4"));
}

void TForm4::Pillbox1Click(QAction* item) {
    entryChosen(item);
}

} // namespace cellforge::app
