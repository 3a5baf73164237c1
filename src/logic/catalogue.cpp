#include "logic/catalogue.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace cellforge {

namespace {

// The same eight players in every dialog.
constexpr CatalogueEntry kPlayers[] = {
    {"Multi11", "MULTI1"}, {"Multi21", "MULTI2"}, {"Multi31", "MULTI3"}, {"Multi41", "MULTI4"},
    {"MULTI51", "MULTI5"}, {"MULTI61", "MULTI6"}, {"MULTI71", "MULTI7"}, {"MULTI81", "MULTI8"},
};

// Buildings, "Defence": type code in the hint, footprint in the tag.
constexpr CatalogueEntry kDefence1[] = {
    {"Pillbox1", "Pillbox", "PBOX", 1},          {"Camopillbox1", "Camo. pillbox", "HBOX", 1},
    {"Gunturret1", "Gun turret", "GUN", 1},      {"Teslacoil1", "Tesla coil", "TSLA", 1},
    {"Flameturret1", "Flame turret", "FTUR", 1}, {"AAgun1", "AA gun", "AGUN", 1},
    {"Samsite1", "Sam site", "SAM", 2},          {"Gapgenerator1", "Gap generator", "GAP", 1},
};

// Buildings, "Constr, power, ore": type code in the hint, footprint in the tag.
constexpr CatalogueEntry kConstrpowerore1[] = {
    {"Powerplant1", "Power plant", "POWR", 2},
    {"Advancedpowerplant1", "Advanced power plant", "APWR", 3},
    {"Constructionyard1", "Construction yard", "FACT", 3},
    {"Orerefinery1", "Ore refinery", "PROC", 3},
    {"Oresilo1", "Ore silo", "SILO", 1},
};

// Buildings, "Unit production": type code in the hint, footprint in the tag.
constexpr CatalogueEntry kUnits1[] = {
    {"Airstrip1", "Airstrip", "AFLD", 3},
    {"Helipad1", "Helipad", "HPAD", 2},
    {"Warfactory1", "War factory", "WEAP", 3},
    {"Shipyard1", "Ship yard", "SYRD", 3},
    {"Subpen1", "Sub pen", "SPEN", 3},
    {"Alliedbarracks1", "Allied barracks", "TENT", 2},
    {"Sovietbarracks1", "Soviet barracks", "BARR", 2},
    {"Kennel1", "Kennel", "KENN", 1},
    {"Repairbay1", "Repair bay", "FIX", 3},
};

// Buildings, "Special buildings": type code in the hint, footprint in the tag.
constexpr CatalogueEntry kSpecialbuildings1[] = {
    {"Ironcurtain1", "Iron curtain", "IRON", 2},
    {"Cronosphere1", "Cronosphere", "PDOX", 2},
    {"Alliedtechcenter1", "Allied tech center", "ATEK", 2},
    {"Soviettechcenter1", "Soviet tech center", "STEK", 3},
    {"Radardome1", "Radar dome", "DOME", 2},
    {"Nukemissilesilo1", "Nuke missile silo", "MSLO", 2},
};

// Buildings, "Walls": type code in the hint, footprint in the tag.
constexpr CatalogueEntry kWalls1[] = {
    {"Sandbagwall1", "Sandbag wall", "SBAG", 1},      {"Fence1", "Wire fence", "FENC", 1},
    {"Concretewall1", "Concrete wall", "BRIK", 1},    {"Barbwire1", "Barb wire", "BARB", 1},
    {"Cyclonefence1", "Chain link fence", "CYCL", 1}, {"Woodfence1", "Wood fence", "WOOD", 1},
};

// Buildings, "Fakes": type code in the hint, footprint in the tag.
constexpr CatalogueEntry kFakes1[] = {
    {"Fakeconstryard1", "Fake constr. yard", "FACF", 3},
    {"Fakeweapfact1", "Fake weap. fact.", "WEAF", 3},
    {"Fakeradardome1", "Fake radar dome", "DOMF", 2},
    {"Fake1", "Fake ship yard", "SYRF", 3},
    {"Fakesubpen1", "Fake sub pen", "SPEF", 3},
};

// Buildings, "Unusual things": type code in the hint, footprint in the tag.
constexpr CatalogueEntry kUnusualthings1[] = {
    {"Forwardcommandcenter1", "Forward command center", "FCOM", 2},
    {"Barrel1", "Barrel", "BARL", 1},
    {"Barrels1", "Barrels", "BRL3", 1},
    {"Antivehiclemine1", "Anti vehicle mine", "MINV", 1},
    {"Antipersonellmine1", "Anti personell mine", "MINP", 1},
};

constexpr EntryGroup kBuildingGroups[] = {
    {"Defence1", "Defence", EntryAction::BuildingType, kDefence1},
    {"Constrpowerore1", "Constr, power, ore", EntryAction::BuildingType, kConstrpowerore1},
    {"Units1", "Unit production", EntryAction::BuildingType, kUnits1},
    {"Specialbuildings1", "Special buildings", EntryAction::BuildingType, kSpecialbuildings1},
    {"Walls1", "Walls", EntryAction::BuildingType, kWalls1},
    {"Fakes1", "Fakes", EntryAction::BuildingType, kFakes1},
    {"Unusualthings1", "Unusual things", EntryAction::BuildingType, kUnusualthings1},
};

// Vehicles; their item names are those the menu had when it listed buildings.
constexpr CatalogueEntry kVehicles[] = {
    {"Pillbox1", "Light tank", "1TNK"},
    {"Camopillbox1", "Medium tank", "2TNK"},
    {"Gunturret1", "Heavy tank", "3TNK"},
    {"Teslacoil1", "Mammoth tank", "4TNK"},
    {"Scudlauncer1", "Scud launcer", "V2RL"},
    {"Mobileradarjammer1", "Mobile radar jammer", "MRJ"},
    {"Mobilegapgenerator1", "Mobile gap generator", "MGG"},
    {"Mobileartillery1", "Mobile artillery", "ARTY"},
    {"Harvester1", "Ore truck", "HARV"},
    {"MCV1", "MCV", "MCV"},
    {"Ranger1", "Ranger", "JEEP"},
    {"APC1", "APC", "APC"},
    {"Minelayer1", "Mine layer", "MNLT"},
    {"Convoytruck1", "Convoy truck", "TRUK"},
};

// Ships.
constexpr CatalogueEntry kShips[] = {
    {"Submarine1", "Submarine", "SS"},  {"Destroyer1", "Destroyer", "DD"},
    {"Cruiser1", "Cruiser", "CA"},      {"Patrolboat1", "Patrol boat", "BT"},
    {"Transport1", "Transport", "LST"},
};

// Infantry outside the civilians.
constexpr CatalogueEntry kInfantry[] = {
    {"Riflesoldier1", "Rifle soldier", "E1"},
    {"Grenadier1", "Grenadier", "E2"},
    {"Rocketsoldier1", "Rocket soldier", "E3"},
    {"Flamesoldier1", "Flame soldier", "E4"},
    {"Engineer1", "Engineer", "E6"},
    {"Tanya1", "Tanya", "E7"},
    {"Attackdog1", "Attack dog", "DOG"},
    {"Thief1", "Thief", "THF"},
    {"Spy1", "Spy", "SPY"},
    {"Medic1", "Medic", "MEDI"},
    {"Fieldmarshal1", "Field marshal", "GNRL"},
    {"Einstein1", "Einstein", "EINSTEIN"},
    {"Agentchan1", "Agent Chan", "CHAN"},
    {"AgentDelphi1", "Agent Delphi", "DELPHI"},
};

// Civilians: the caption is the game's code.
constexpr CatalogueEntry kCivilians[] = {
    {"C11", "C1"}, {"C21", "C2"}, {"C31", "C3"}, {"C41", "C4"}, {"C51", "C5"},
    {"C61", "C6"}, {"C71", "C7"}, {"C81", "C8"}, {"C91", "C9"}, {"C101", "C10"},
};

// North, West, South, East: the number in the tag.
constexpr CatalogueEntry kDirections[] = {
    {"North1", "North", "", 0},
    {"West1", "West", "", 64},
    {"South1", "South", "", 128},
    {"East1", "East", "", 192},
};

// The orders: units write "Area Guard", ships and infantry "Area guard", and
// only infantry has the last two.
constexpr CatalogueEntry kGuard{"Guard1", "Guard"};
constexpr CatalogueEntry kHunt{"Hunt1", "Hunt"};
constexpr CatalogueEntry kSticky{"Sticky1", "Sticky"};
constexpr CatalogueEntry kSleep{"Sleep1", "Sleep"};
constexpr CatalogueEntry kHarmless{"Harmless1", "Harmless"};
constexpr CatalogueEntry kHarvest{"Harvest1", "Harvest"};

constexpr CatalogueEntry kUnitOrders[] = {
    kGuard, {"AreaGuard1", "Area Guard"}, kHunt, kSticky, kSleep, kHarmless, kHarvest,
};
constexpr CatalogueEntry kInfantryOrders[] = {
    kGuard,
    {"Areaguard1", "Area guard"},
    kHunt,
    kSticky,
    kSleep,
    kHarmless,
    kHarvest,
    {"Capture1", "Capture"},
    {"Sabotage1", "Sabotage"},
};
constexpr std::span<const CatalogueEntry> kShipOrders = std::span(kInfantryOrders).first(7);

constexpr EntryGroup kInfantryGroups[] = {
    {"Civilians1", "Civilians", EntryAction::Civilian, kCivilians},
};

constexpr ChoiceMenu kPlayerMenu{"Spelare1", "&Player", EntryAction::Player, kPlayers, {}};
constexpr ChoiceMenu kDirectionMenu{
    "Direction1", "Direction", EntryAction::Direction, kDirections, {}};

constexpr ChoiceMenu kBuildingsBar[] = {
    kPlayerMenu,
    {"Byggnad1", "&Building type", EntryAction::BuildingType, {}, kBuildingGroups},
    kDirectionMenu,
};
constexpr ChoiceMenu kUnitsBar[] = {
    kPlayerMenu,
    {"Byggnad1", "&Unit type", EntryAction::TypeCode, kVehicles, {}},
    kDirectionMenu,
    {"Order1", "Order", EntryAction::Order, kUnitOrders, {}},
};
constexpr ChoiceMenu kShipsBar[] = {
    kPlayerMenu,
    {"Byggnad1", "&Ship type", EntryAction::TypeCode, kShips, {}},
    kDirectionMenu,
    {"Order1", "Order", EntryAction::Order, kShipOrders, {}},
};
constexpr ChoiceMenu kInfantryBar[] = {
    kPlayerMenu,
    {"Byggnad1", "&Unit type", EntryAction::TypeCode, kInfantry, kInfantryGroups},
    kDirectionMenu,
    {"Order1", "Order", EntryAction::Order, kInfantryOrders, {}},
};

// Every building's type code with its footprint, in the order of the codes:
// looked up for each line of a long section.
std::vector<std::pair<std::string_view, int>> footprintsByCode() {
    std::vector<std::pair<std::string_view, int>> table;
    for (const EntryGroup& group : kBuildingGroups)
        for (const CatalogueEntry& entry : group.entries)
            table.emplace_back(entry.hint, entry.tag);
    std::ranges::sort(table);
    return table;
}

} // namespace

std::optional<int> buildingFootprint(std::string_view typeCode) {
    static const std::vector<std::pair<std::string_view, int>> table = footprintsByCode();
    const auto found =
        std::ranges::lower_bound(table, typeCode, {}, &std::pair<std::string_view, int>::first);
    if (found == table.end() || found->first != typeCode)
        return std::nullopt;
    return found->second;
}

std::span<const ChoiceMenu> menuBar(Kind kind) {
    switch (kind) {
    case Kind::Buildings:
        return kBuildingsBar;
    case Kind::Units:
        return kUnitsBar;
    case Kind::Ships:
        return kShipsBar;
    case Kind::Infantry:
        return kInfantryBar;
    }
    return {};
}

EntryValue valueOf(EntryAction action, const CatalogueEntry& entry) {
    switch (action) {
    case EntryAction::Player:
        return {Role::Player, std::string(entry.caption), {}};
    case EntryAction::BuildingType:
        return {Role::TypeCode, std::string(entry.hint), std::to_string(entry.tag)};
    case EntryAction::TypeCode:
        return {Role::TypeCode, std::string(entry.hint), {}};
    case EntryAction::Civilian:
        return {Role::TypeCode, std::string(entry.caption), {}};
    case EntryAction::Direction:
        return {Role::Direction, std::to_string(entry.tag), {}};
    case EntryAction::Order:
        return {Role::Order, std::string(entry.caption), {}};
    }
    return {Role::Player, {}, {}};
}

} // namespace cellforge
