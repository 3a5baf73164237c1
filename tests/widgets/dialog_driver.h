#pragma once

// Drives the placement dialogs as a user would: the Create menu, the dialogs'
// menu items found by name, typing into the fields and Enter.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "app/windows/Unit4.h"
#include "app/windows/Unit5.h"
#include "app/windows/Unit6.h"
#include "catalogue_lookup.h"
#include "logic/kind_traits.h"

namespace cellforge::testing {

inline cellforge::app::PlacementDialog* dialogOf(cellforge::Kind kind) {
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

// The menu item `name` of `window`, or null.
inline QAction* menuItem(const QWidget* window, const QString& name) {
    return window->findChild<QAction*>(name);
}

// Triggers the menu item `name` of `window`; false when it has none.
inline bool trigger(QWidget* window, const QString& name) {
    QAction* item = menuItem(window, name);
    if (!item)
        return false;
    item->trigger();
    return true;
}

// Create ▸ <kind> in the main window.
inline cellforge::app::PlacementDialog* openDialog(cellforge::Kind kind) {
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

// Pastes `text` over the field's whole text, as from its context menu: the way
// a user brings in what the keyboard cannot type.
inline void pasteInto(QLineEdit* edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    edit->selectAll();
    edit->paste();
}

// The dialog's fields, Edit1 first, and their labels.
inline QList<QLineEdit*> fieldsOf(cellforge::app::PlacementDialog* dialog) {
    QList<QLineEdit*> fields;
    for (cellforge::Role role : cellforge::kindTraits(dialog->kind()).roles)
        fields << dialog->field(role);
    return fields;
}
inline QList<QLabel*> labelsOf(cellforge::app::PlacementDialog* dialog) {
    QList<QLabel*> labels;
    for (cellforge::Role role : cellforge::kindTraits(dialog->kind()).roles)
        labels << dialog->label(role);
    return labels;
}

inline QStringList fieldTexts(cellforge::app::PlacementDialog* dialog) {
    QStringList texts;
    for (const QLineEdit* edit : fieldsOf(dialog))
        texts << edit->text();
    return texts;
}

// The menu items that fillDialog() chooses in a kind's dialog: player, type,
// direction and, where the dialog has one, order. Their values:
//   buildings  MULTI2, POWR (spacing 2), 64
//   units      MULTI2, 1TNK, 64, Guard
//   ships      MULTI2, SS, 64, Guard
//   infantry   MULTI2, E1, 64, Guard
inline QStringList everyChoiceOf(cellforge::Kind kind) {
    static const char* const types[] = {"Powerplant1", "Pillbox1", "Submarine1", "Riflesoldier1"};
    QStringList items{"Multi21", QString::fromLatin1(types[static_cast<int>(kind)]), "West1"};
    if (kind != cellforge::Kind::Buildings)
        items << "Guard1";
    return items;
}

// Opens the kind's dialog through the Create menu and fills it with every
// choice made through its own menu items and the positions typed; health,
// spacing and the rest keep their opening values (the building's footprint
// is the buildings' spacing). False, with the dialog as far as it got, when a
// menu item is missing.
inline bool fillDialog(cellforge::Kind kind, const QString& first, const QString& last) {
    cellforge::app::PlacementDialog* dialog = openDialog(kind);
    for (const QString& item : everyChoiceOf(kind)) {
        if (!trigger(dialog, item))
            return false;
    }
    typeInto(field(dialog, 4), first);
    typeInto(field(dialog, 5), last);
    return true;
}

// Enter in the last position's field: Ok, as the user presses it.
inline void pressEnter(cellforge::app::PlacementDialog* dialog) {
    QTest::keyClick(field(dialog, 5), Qt::Key_Return);
}

} // namespace cellforge::testing
