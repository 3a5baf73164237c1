#include "app/Unit5.h"

cellforge::app::TForm5* Form5 = nullptr;

namespace cellforge::app {

TForm5::TForm5()
    : TPlacementDialog(Kind::Ships, {{EntryAction::TypeCode,
                                      [this](QAction* item) { Transport1Click(item); }}}) {
    setObjectName(QStringLiteral("Form5"));
}

void TForm5::Transport1Click(QAction* item) {
    entryChosen(item);
}

} // namespace cellforge::app
