#include "logic/dialog_logic.h"

#include <stdexcept>
#include <string_view>

#include "logic/kind_traits.h"

namespace cellforge {

namespace {

int filledFlag(std::string_view text) {
    return text.empty() ? 0 : 1;
}

} // namespace

DialogLogic::DialogLogic(Kind kind, const Fields& fields)
    : kind_(kind)
    , fields_(fields) {
    for (Role role : kindTraits(kind_).roles) {
        if (!fields_[static_cast<std::size_t>(role)])
            throw std::invalid_argument("a dialog lacks one of its kind's fields");
        field(role).setChangeNotification([this, role] { Edit1Change(role); });
    }
}

TextField& DialogLogic::field(Role role) const {
    return *fields_[static_cast<std::size_t>(role)];
}

void DialogLogic::Edit1Change(Role role) {
    TextField& changed = field(role);
    changed.setTag(filledFlag(changed.text()));
}

void DialogLogic::applyOpeningValues() {
    const KindTraits& traits = kindTraits(kind_);
    for (Role role : traits.roles) {
        const OpeningValue& text = traits.openingValues[static_cast<std::size_t>(role)];
        if (text == kKept)
            continue;
        field(role).setText(*text);
        field(role).setTag(filledFlag(*text));
    }
}

void DialogLogic::choose(EntryAction action, const CatalogueEntry& entry) {
    const EntryValue value = valueOf(action, entry);
    field(value.target).setText(value.text);
    if (value.spacing)
        field(Role::Spacing).setText(*value.spacing);
}

bool DialogLogic::fillCheck() const {
    for (Role role : kindTraits(kind_).roles)
        if (field(role).tag() != 1)
            return false;
    return true;
}

PlacementRequest DialogLogic::request() const {
    PlacementRequest request;
    request.kind = kind_;
    for (Role role : kindTraits(kind_).roles)
        request[role] = field(role).text();
    return request;
}

} // namespace cellforge
