#include "logic/catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue_lookup.h"

namespace cellforge {

// A role by its field, for readable failures.
void PrintTo(Role role, std::ostream* os) {
    *os << "Edit" << static_cast<int>(role) + 1;
}

namespace {

using testing::findChoice;

// The catalogue as the game's vocabulary lists it, written out here entry by
// entry rather than taken from the code's own tables.
struct ListedEntry {
    std::string_view name;
    std::string_view caption;
    std::string_view value;                    // what the target field gets
    std::optional<std::string_view> spacing{}; // a building's footprint
};
struct ListedGroup {
    std::string_view name;
    std::string_view caption;
    std::vector<ListedEntry> entries;
};
struct ListedMenu {
    std::string_view name;
    std::string_view caption;
    Role fills;
    std::vector<ListedEntry> entries;
    std::vector<ListedGroup> groups{};
};

const ListedMenu& players() {
    static const ListedMenu menu{"Spelare1",
                                 "&Player",
                                 Role::Player,
                                 {
                                     {"Multi11", "MULTI1", "MULTI1"},
                                     {"Multi21", "MULTI2", "MULTI2"},
                                     {"Multi31", "MULTI3", "MULTI3"},
                                     {"Multi41", "MULTI4", "MULTI4"},
                                     {"MULTI51", "MULTI5", "MULTI5"},
                                     {"MULTI61", "MULTI6", "MULTI6"},
                                     {"MULTI71", "MULTI7", "MULTI7"},
                                     {"MULTI81", "MULTI8", "MULTI8"},
                                 }};
    return menu;
}

// North, West, South, East: not clockwise.
const ListedMenu& directions() {
    static const ListedMenu menu{"Direction1",
                                 "Direction",
                                 Role::Direction,
                                 {
                                     {"North1", "North", "0"},
                                     {"West1", "West", "64"},
                                     {"South1", "South", "128"},
                                     {"East1", "East", "192"},
                                 }};
    return menu;
}

std::vector<ListedEntry> orders(std::string_view areaGuardName, std::string_view areaGuard) {
    return {{"Guard1", "Guard", "Guard"},      {areaGuardName, areaGuard, areaGuard},
            {"Hunt1", "Hunt", "Hunt"},         {"Sticky1", "Sticky", "Sticky"},
            {"Sleep1", "Sleep", "Sleep"},      {"Harmless1", "Harmless", "Harmless"},
            {"Harvest1", "Harvest", "Harvest"}};
}

std::vector<ListedMenu> listedMenuBar(Kind kind) {
    switch (kind) {
    case Kind::Buildings:
        return {players(),
                {"Byggnad1",
                 "&Building type",
                 Role::TypeCode,
                 {},
                 {
                     {"Defence1",
                      "Defence",
                      {
                          {"Pillbox1", "Pillbox", "PBOX", "1"},
                          {"Camopillbox1", "Camo. pillbox", "HBOX", "1"},
                          {"Gunturret1", "Gun turret", "GUN", "1"},
                          {"Teslacoil1", "Tesla coil", "TSLA", "1"},
                          {"Flameturret1", "Flame turret", "FTUR", "1"},
                          {"AAgun1", "AA gun", "AGUN", "1"},
                          {"Samsite1", "Sam site", "SAM", "2"},
                          {"Gapgenerator1", "Gap generator", "GAP", "1"},
                      }},
                     {"Constrpowerore1",
                      "Constr, power, ore",
                      {
                          {"Powerplant1", "Power plant", "POWR", "2"},
                          {"Advancedpowerplant1", "Advanced power plant", "APWR", "3"},
                          {"Constructionyard1", "Construction yard", "FACT", "3"},
                          {"Orerefinery1", "Ore refinery", "PROC", "3"},
                          {"Oresilo1", "Ore silo", "SILO", "1"},
                      }},
                     {"Units1",
                      "Unit production",
                      {
                          {"Airstrip1", "Airstrip", "AFLD", "3"},
                          {"Helipad1", "Helipad", "HPAD", "2"},
                          {"Warfactory1", "War factory", "WEAP", "3"},
                          {"Shipyard1", "Ship yard", "SYRD", "3"},
                          {"Subpen1", "Sub pen", "SPEN", "3"},
                          {"Alliedbarracks1", "Allied barracks", "TENT", "2"},
                          {"Sovietbarracks1", "Soviet barracks", "BARR", "2"},
                          {"Kennel1", "Kennel", "KENN", "1"},
                          {"Repairbay1", "Repair bay", "FIX", "3"},
                      }},
                     {"Specialbuildings1",
                      "Special buildings",
                      {
                          {"Ironcurtain1", "Iron curtain", "IRON", "2"},
                          {"Cronosphere1", "Cronosphere", "PDOX", "2"},
                          {"Alliedtechcenter1", "Allied tech center", "ATEK", "2"},
                          {"Soviettechcenter1", "Soviet tech center", "STEK", "3"},
                          {"Radardome1", "Radar dome", "DOME", "2"},
                          {"Nukemissilesilo1", "Nuke missile silo", "MSLO", "2"},
                      }},
                     {"Walls1",
                      "Walls",
                      {
                          {"Sandbagwall1", "Sandbag wall", "SBAG", "1"},
                          {"Fence1", "Wire fence", "FENC", "1"},
                          {"Concretewall1", "Concrete wall", "BRIK", "1"},
                          {"Barbwire1", "Barb wire", "BARB", "1"},
                          {"Cyclonefence1", "Chain link fence", "CYCL", "1"},
                          {"Woodfence1", "Wood fence", "WOOD", "1"},
                      }},
                     {"Fakes1",
                      "Fakes",
                      {
                          {"Fakeconstryard1", "Fake constr. yard", "FACF", "3"},
                          {"Fakeweapfact1", "Fake weap. fact.", "WEAF", "3"},
                          {"Fakeradardome1", "Fake radar dome", "DOMF", "2"},
                          {"Fake1", "Fake ship yard", "SYRF", "3"},
                          {"Fakesubpen1", "Fake sub pen", "SPEF", "3"},
                      }},
                     {"Unusualthings1",
                      "Unusual things",
                      {
                          {"Forwardcommandcenter1", "Forward command center", "FCOM", "2"},
                          {"Barrel1", "Barrel", "BARL", "1"},
                          {"Barrels1", "Barrels", "BRL3", "1"},
                          {"Antivehiclemine1", "Anti vehicle mine", "MINV", "1"},
                          {"Antipersonellmine1", "Anti personell mine", "MINP", "1"},
                      }},
                 }},
                directions()};
    case Kind::Units:
        return {players(),
                {"Byggnad1",
                 "&Unit type",
                 Role::TypeCode,
                 {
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
                 }},
                directions(),
                {"Order1", "Order", Role::Order, orders("AreaGuard1", "Area Guard")}};
    case Kind::Ships:
        return {players(),
                {"Byggnad1",
                 "&Ship type",
                 Role::TypeCode,
                 {
                     {"Submarine1", "Submarine", "SS"},
                     {"Destroyer1", "Destroyer", "DD"},
                     {"Cruiser1", "Cruiser", "CA"},
                     {"Patrolboat1", "Patrol boat", "BT"},
                     {"Transport1", "Transport", "LST"},
                 }},
                directions(),
                {"Order1", "Order", Role::Order, orders("Areaguard1", "Area guard")}};
    case Kind::Infantry:
        break;
    }
    std::vector<ListedEntry> infantryOrders = orders("Areaguard1", "Area guard");
    infantryOrders.push_back({"Capture1", "Capture", "Capture"});
    infantryOrders.push_back({"Sabotage1", "Sabotage", "Sabotage"});
    return {players(),
            {"Byggnad1",
             "&Unit type",
             Role::TypeCode,
             {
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
             },
             {{"Civilians1",
               "Civilians",
               {
                   {"C11", "C1", "C1"},
                   {"C21", "C2", "C2"},
                   {"C31", "C3", "C3"},
                   {"C41", "C4", "C4"},
                   {"C51", "C5", "C5"},
                   {"C61", "C6", "C6"},
                   {"C71", "C7", "C7"},
                   {"C81", "C8", "C8"},
                   {"C91", "C9", "C9"},
                   {"C101", "C10", "C10"},
               }}}},
            directions(),
            {"Order1", "Order", Role::Order, infantryOrders}};
}

void expectEntries(EntryAction action, std::span<const CatalogueEntry> actual,
                   const std::vector<ListedEntry>& listed, Role fills) {
    ASSERT_EQ(actual.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(listed[i].caption);
        EXPECT_EQ(actual[i].name, listed[i].name);
        EXPECT_EQ(actual[i].caption, listed[i].caption);
        const EntryValue value = valueOf(action, actual[i]);
        EXPECT_EQ(value.target, fills);
        EXPECT_EQ(value.text, listed[i].value);
        EXPECT_EQ(value.spacing, listed[i].spacing);
    }
}

TEST(Catalogue, EveryMenuBarEntryByEntryAsListed) {
    for (Kind kind : kAllKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto bar = menuBar(kind);
        const std::vector<ListedMenu> listed = listedMenuBar(kind);
        ASSERT_EQ(bar.size(), listed.size());
        for (std::size_t m = 0; m < listed.size(); ++m) {
            SCOPED_TRACE(listed[m].caption);
            EXPECT_EQ(bar[m].name, listed[m].name);
            EXPECT_EQ(bar[m].caption, listed[m].caption);
            expectEntries(bar[m].action, bar[m].entries, listed[m].entries, listed[m].fills);
            ASSERT_EQ(bar[m].groups.size(), listed[m].groups.size());
            for (std::size_t g = 0; g < listed[m].groups.size(); ++g) {
                const EntryGroup& group = bar[m].groups[g];
                SCOPED_TRACE(listed[m].groups[g].caption);
                EXPECT_EQ(group.name, listed[m].groups[g].name);
                EXPECT_EQ(group.caption, listed[m].groups[g].caption);
                expectEntries(group.action, group.entries, listed[m].groups[g].entries,
                              listed[m].fills);
            }
        }
    }
}

TEST(Catalogue, ValuesOfChosenEntries) {
    struct Case {
        Kind kind;
        const char* menu;
        const char* caption;
        Role target;
        const char* text;
        const char* spacing; // nullptr: the spacing is left alone
    };
    const Case cases[] = {
        {Kind::Units, "Spelare1", "MULTI5", Role::Player, "MULTI5", nullptr},
        {Kind::Buildings, "Direction1", "North", Role::Direction, "0", nullptr},
        {Kind::Buildings, "Direction1", "West", Role::Direction, "64", nullptr},
        {Kind::Ships, "Direction1", "South", Role::Direction, "128", nullptr},
        {Kind::Infantry, "Direction1", "East", Role::Direction, "192", nullptr},
        {Kind::Buildings, "Byggnad1", "Construction yard", Role::TypeCode, "FACT", "3"},
        {Kind::Buildings, "Byggnad1", "Sam site", Role::TypeCode, "SAM", "2"},
        {Kind::Buildings, "Byggnad1", "Pillbox", Role::TypeCode, "PBOX", "1"},
        {Kind::Buildings, "Byggnad1", "Cronosphere", Role::TypeCode, "PDOX", "2"},
        {Kind::Buildings, "Byggnad1", "Anti personell mine", Role::TypeCode, "MINP", "1"},
        {Kind::Units, "Byggnad1", "Light tank", Role::TypeCode, "1TNK", nullptr},
        {Kind::Units, "Byggnad1", "Scud launcer", Role::TypeCode, "V2RL", nullptr},
        {Kind::Ships, "Byggnad1", "Transport", Role::TypeCode, "LST", nullptr},
        {Kind::Infantry, "Byggnad1", "Einstein", Role::TypeCode, "EINSTEIN", nullptr},
        {Kind::Infantry, "Byggnad1", "C10", Role::TypeCode, "C10", nullptr},
        {Kind::Units, "Order1", "Area Guard", Role::Order, "Area Guard", nullptr},
        {Kind::Ships, "Order1", "Area guard", Role::Order, "Area guard", nullptr},
        {Kind::Infantry, "Order1", "Area guard", Role::Order, "Area guard", nullptr},
        {Kind::Infantry, "Order1", "Sabotage", Role::Order, "Sabotage", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const Choice choice = findChoice(c.kind, c.caption, c.menu).value();
        const EntryValue value = valueOf(choice.action, *choice.entry);
        EXPECT_EQ(value.target, c.target);
        EXPECT_EQ(value.text, c.text);
        if (c.spacing)
            EXPECT_EQ(value.spacing, std::optional<std::string>(c.spacing));
        else
            EXPECT_EQ(value.spacing, std::nullopt);
    }
}

// Every entry of a menu, with the action that choosing it runs.
std::vector<std::pair<EntryAction, CatalogueEntry>> entriesOf(const ChoiceMenu& m) {
    std::vector<std::pair<EntryAction, CatalogueEntry>> all;
    for (const auto& e : m.entries)
        all.emplace_back(m.action, e);
    for (const auto& g : m.groups)
        for (const auto& e : g.entries)
            all.emplace_back(g.action, e);
    return all;
}

TEST(Catalogue, EveryEntryHasANameACaptionAndANonEmptyValue) {
    for (Kind kind : kAllKinds) {
        std::set<std::string_view> names;
        for (const ChoiceMenu& m : menuBar(kind)) {
            for (const auto& [action, e] : entriesOf(m)) {
                EXPECT_FALSE(e.name.empty());
                EXPECT_EQ(e.caption.find('&'), std::string_view::npos) << e.caption;
                EXPECT_FALSE(valueOf(action, e).text.empty()) << e.caption;
                EXPECT_TRUE(names.insert(e.name).second) << "item named twice: " << e.name;
            }
        }
    }
}

// A building's footprint is found by its type code, as an object line names it.
TEST(Catalogue, BuildingFootprintsByTypeCode) {
    int buildings = 0;
    for (const ChoiceMenu& m : menuBar(Kind::Buildings))
        for (const auto& [action, e] : entriesOf(m)) {
            if (action != EntryAction::BuildingType)
                continue;
            EXPECT_EQ(buildingFootprint(e.hint), e.tag) << e.hint;
            ++buildings;
        }
    EXPECT_EQ(buildings, 44);
    for (const char* other : {"", "1TNK", "E1", "powr", "POWR ", "APWRX", "APW"})
        EXPECT_EQ(buildingFootprint(other), std::nullopt) << '"' << other << '"';
}

} // namespace
} // namespace cellforge
