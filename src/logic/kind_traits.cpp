#include "logic/kind_traits.h"

#include <cassert>

namespace cellforge {

namespace {

constexpr Role kBuildingPieces[] = {Role::Direction};
constexpr Role kVehiclePieces[] = {Role::Direction, Role::Order};
constexpr Role kInfantryPieces[] = {Role::Direction, Role::Order, Role::SubPosition};

} // namespace

const KindTraits& kindTraits(Kind kind) {
    // In the order of Kind. Built at the first call, so that the catalogue's
    // menu bars, from another file, are surely there. Health, spacing and
    // direction open as the dialogs most often need them; sub-position "5" is
    // every place within the square.
    static const KindTraits kTraits[] = {
        {Kind::Buildings,
         "[STRUCTURES]",
         0,
         7,
         // The chosen building puts its footprint into the spacing.
         {"", "", "256", "", "", "", "0", kKept, kKept},
         kBuildingPieces,
         ",None,1,0",
         kBuildingsMenuBar},
        {Kind::Units,
         "[UNITS]",
         1,
         8,
         // Units and ships keep their order from one opening to the next.
         {"", "", "256", "", "", "1", "0", kKept, kKept},
         kVehiclePieces,
         ",None",
         kUnitsMenuBar},
        {Kind::Ships,
         "[SHIPS]",
         2,
         8,
         {"", "", "256", "", "", "1", "0", kKept, kKept},
         kVehiclePieces,
         ",None",
         kShipsMenuBar},
        {Kind::Infantry,
         "[INFANTRY]",
         3,
         9,
         {"", "", "256", "", "", "1", "0", "", "5"},
         kInfantryPieces,
         ",None",
         kInfantryMenuBar},
    };
    const KindTraits& traits = kTraits[static_cast<std::size_t>(kind)];
    assert(traits.kind == kind && "the table stands in the order of Kind");
    return traits;
}

std::span<const Role> rolesOf(Kind kind) {
    return std::span(kAllRoles).first(static_cast<std::size_t>(kindTraits(kind).fieldCount));
}

} // namespace cellforge
