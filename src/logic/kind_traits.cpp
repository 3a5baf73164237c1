#include "logic/kind_traits.h"

namespace cellforge {

namespace {

// Edit1 up to the kind's last field.
constexpr std::span<const Role> kFirstSeven = std::span(kAllRoles).first(7);
constexpr std::span<const Role> kFirstEight = std::span(kAllRoles).first(8);

constexpr Role kBuildingPieces[] = {Role::Direction};
constexpr Role kVehiclePieces[] = {Role::Direction, Role::Order};
constexpr Role kInfantryPieces[] = {Role::Direction, Role::Order, Role::SubPosition};

// Health, spacing and direction open as the dialogs most often need them; a
// chosen building puts its footprint into the spacing instead. Units and ships
// keep their order from one opening to the next. Sub-position "5" is every
// place within the square.
constexpr KindTraits kTraits[] = {
    {Kind::Buildings,
     "[STRUCTURES]",
     kFirstSeven,
     {"", "", "256", "", "", "", "0", kKept, kKept},
     kBuildingPieces,
     ",None,1,0"},
    {Kind::Units,
     "[UNITS]",
     kFirstEight,
     {"", "", "256", "", "", "1", "0", kKept, kKept},
     kVehiclePieces,
     ",None"},
    {Kind::Ships,
     "[SHIPS]",
     kFirstEight,
     {"", "", "256", "", "", "1", "0", kKept, kKept},
     kVehiclePieces,
     ",None"},
    {Kind::Infantry,
     "[INFANTRY]",
     kAllRoles,
     {"", "", "256", "", "", "1", "0", "", "5"},
     kInfantryPieces,
     ",None"},
};

} // namespace

const KindTraits& kindTraits(Kind kind) {
    return recordOf(kTraits, kind);
}

} // namespace cellforge
