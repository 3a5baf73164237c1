#pragma once

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cellforge {

enum class Kind { Buildings, Units, Ships, Infantry };
inline constexpr std::array kAllKinds{Kind::Buildings, Kind::Units, Kind::Ships, Kind::Infantry};

// The record of `kind` in a table of one record per kind, found by its `kind`.
template <class Record, std::size_t N> const Record& recordOf(const Record (&table)[N], Kind kind) {
    const auto found = std::ranges::find(table, kind, &Record::kind);
    if (found == std::ranges::end(table))
        throw std::out_of_range("a kind without its record");
    return *found;
}

// What a dialog field stands for; a field's number is its role's index plus one
// (Edit1 is the player, Edit9 the sub-position).
enum class Role {
    Player,
    TypeCode,
    Health,
    FirstPosition,
    LastPosition,
    Spacing,
    Direction,
    Order,
    SubPosition,
};
inline constexpr std::array kAllRoles{
    Role::Player,  Role::TypeCode,  Role::Health, Role::FirstPosition, Role::LastPosition,
    Role::Spacing, Role::Direction, Role::Order,  Role::SubPosition,
};
inline constexpr int kRoleCount = static_cast<int>(kAllRoles.size());

// Every role but the three positions goes into the line as its text stands.
constexpr bool isCopiedAsText(Role role) {
    return role != Role::FirstPosition && role != Role::LastPosition && role != Role::Spacing;
}

// The texts of a dialog's fields by role, as they stood when Ok was pressed.
// Roles beyond the kind's field count stay empty and unused.
struct PlacementRequest {
    Kind kind = Kind::Buildings;
    std::array<std::string, kRoleCount> texts;

    std::string& operator[](Role role) { return texts[static_cast<std::size_t>(role)]; }
    const std::string& operator[](Role role) const { return texts[static_cast<std::size_t>(role)]; }
};

} // namespace cellforge
