#pragma once

// Drives the placement dialogs as a user would: the Create menu, the dialogs'
// menu items found by name, typing into the fields and Enter.

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "app/Unit5.h"
#include "app/Unit6.h"

namespace cellforge::testing {

inline cellforge::app::TPlacementDialog* dialogOf(cellforge::Kind kind) {
    switch (kind) {
    case cellforge::Kind::Buildings:
        return Form2;
    case cellforge::Kind::Units:
        return Form4;
    case cellforge::Kind::Ships:
        return Form5;
    case cellforge::Kind::Infantry:
        break;
    }
    return Form6;
}

// Triggers the menu item `name` of `window`; false when it has none.
inline bool trigger(QWidget* window, const QString& name) {
    auto* item = window->findChild<QAction*>(name);
    if (!item)
        return false;
    item->trigger();
    return true;
}

// Create ▸ <kind> in the main window.
inline cellforge::app::TPlacementDialog* openDialog(cellforge::Kind kind) {
    static const char* const items[] = {"Skapabyggnader1", "Units1", "Ships1", "Infantry1"};
    trigger(Form1, QString::fromLatin1(items[static_cast<int>(kind)]));
    return dialogOf(kind);
}

// The field Edit<number>.
inline QLineEdit* field(QWidget* dialog, int number) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
}

// Replaces the field's text by typing, as the user would after selecting it all.
inline void typeInto(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

inline QStringList fieldTexts(cellforge::app::TPlacementDialog* dialog) {
    QStringList texts;
    for (const QLineEdit* edit : dialog->fields)
        if (edit)
            texts << edit->text();
    return texts;
}

} // namespace cellforge::testing
