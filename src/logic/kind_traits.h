#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "logic/placement.h"

namespace cellforge {

// What opening a dialog gives one field: a text, or kKept where the field
// keeps what it held.
using OpeningValue = std::optional<std::string_view>;
inline constexpr OpeningValue kKept = std::nullopt;

// What tells one kind of object from another in the dialog logic, the object
// line and the section. The kind's menu bar is the catalogue's (menuBar()).
struct KindTraits {
    Kind kind;
    // The header line that the kind's section editor starts with.
    std::string_view sectionHeader;
    // The fields that the dialog and the request carry, Edit1 first.
    std::span<const Role> roles;
    // By role; only those in `roles` count.
    std::array<OpeningValue, kRoleCount> openingValues;
    // The roles written after the position, each after a ",", and the fixed
    // text that ends the line.
    std::span<const Role> afterPosition;
    std::string_view lineTail;
};

const KindTraits& kindTraits(Kind kind);

} // namespace cellforge
