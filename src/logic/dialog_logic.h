#pragma once

#include <array>

#include "logic/catalogue.h"
#include "logic/placement.h"
#include "logic/text_field.h"

namespace cellforge {

// A placement dialog without its window: its fields by role with their filled
// flags, the opening values, the menu actions, the fill check and the request.
class DialogLogic {
public:
    using Fields = std::array<TextField*, kRoleCount>;

    // `fields` holds Edit1 up to the kind's last field; the rest are null.
    // The logic takes over each field's change notification.
    DialogLogic(Kind kind, const Fields& fields);
    // The fields' notifications point back here.
    DialogLogic(const DialogLogic&) = delete;
    DialogLogic& operator=(const DialogLogic&) = delete;

    Kind kind() const { return kind_; }
    TextField& field(Role role) const;

    // The change handler that every field of a dialog shares, named after the
    // first of them as the dialogs' handlers are: the flag follows the text.
    void Edit1Change(Role role);

    // What opening the dialog gives its fields, Edit1 first.
    void applyOpeningValues();

    // A catalogue entry chosen in one of the dialog's menus.
    void choose(EntryAction action, const CatalogueEntry& entry);

    // True when every field that the request carries is filled.
    bool fillCheck() const;

    PlacementRequest request() const;

private:
    Kind kind_;
    Fields fields_;
};

} // namespace cellforge
