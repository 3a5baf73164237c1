#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "logic/catalogue.h"
#include "logic/placement.h"

namespace cellforge {

// What opening a dialog gives one field: a text, or kKept where the field
// keeps what it held.
using OpeningValue = std::optional<std::string_view>;
inline constexpr OpeningValue kKept = std::nullopt;

// Everything that tells one kind of object from another, in one place: the
// dialog, the request, the object line and the section all read it from here.
struct KindTraits {
    Kind kind;
    // The header line that the kind's section editor starts with.
    std::string_view sectionHeader;
    // Which section editor receives the kind's lines, Memo1 being 0.
    int sectionIndex;
    // The dialog and the request carry the roles Edit1 up to Edit<fieldCount>.
    int fieldCount;
    // By role; only the first fieldCount count.
    std::array<OpeningValue, kRoleCount> openingValues;
    // The roles written after the position, each after a ",", and the fixed
    // text that ends the line.
    std::span<const Role> afterPosition;
    std::string_view lineTail;
    // The dialog's choice menus, left to right.
    std::span<const ChoiceMenu> menuBar;
};

const KindTraits& kindTraits(Kind kind);

// The roles a kind's dialog and request carry, Edit1 first.
std::span<const Role> rolesOf(Kind kind);

} // namespace cellforge
