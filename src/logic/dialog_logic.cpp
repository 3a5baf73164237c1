#include "logic/dialog_logic.h"

#include <cassert>
#include <optional>
#include <string_view>

namespace cellforge {

namespace {

// The text a field gets on opening, or nothing where it keeps its text.
std::optional<std::string_view> openingText(Kind kind, Role role) {
    switch (role) {
    case Role::Health:
        return "256";
    case Role::Spacing:
        return kind == Kind::Buildings ? "" : "1";
    case Role::Direction:
        return "0";
    case Role::Order:
        // Units and ships keep the order from one opening to the next.
        if (kind == Kind::Units || kind == Kind::Ships)
            return std::nullopt;
        return "";
    case Role::SubPosition:
        return "5"; // every place within the square
    default:
        return "";
    }
}

int filledFlag(std::string_view text) {
    return text.empty() ? 0 : 1;
}

} // namespace

DialogLogic::DialogLogic(Kind kind, const Fields& fields)
    : kind_(kind)
    , fields_(fields) {
    for (int i = 0; i < fieldCount(kind_); ++i) {
        assert(fields_[static_cast<std::size_t>(i)] != nullptr);
        const auto role = static_cast<Role>(i);
        field(role).setChangeNotification([this, role] { fieldChanged(role); });
    }
}

TextField& DialogLogic::field(Role role) const {
    return *fields_[static_cast<std::size_t>(role)];
}

void DialogLogic::fieldChanged(Role role) {
    TextField& changed = field(role);
    changed.setTag(filledFlag(changed.text()));
}

void DialogLogic::applyOpeningValues() {
    for (int i = 0; i < fieldCount(kind_); ++i) {
        const auto role = static_cast<Role>(i);
        const std::optional<std::string_view> text = openingText(kind_, role);
        if (!text)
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
    for (int i = 0; i < fieldCount(kind_); ++i)
        if (field(static_cast<Role>(i)).tag() != 1)
            return false;
    return true;
}

PlacementRequest DialogLogic::request() const {
    PlacementRequest request;
    request.kind = kind_;
    for (int i = 0; i < fieldCount(kind_); ++i)
        request[static_cast<Role>(i)] = field(static_cast<Role>(i)).text();
    return request;
}

} // namespace cellforge
