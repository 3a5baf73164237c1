#include "logic/catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue_lookup.h"

namespace cellforge {

// A role by its field, for readable failures.
void PrintTo(Role role, std::ostream* os) {
    *os << "Edit" << static_cast<int>(role) + 1;
}

namespace {

using testing::findChoice;

// What a dialog's menu bar shows: each menu, the field its entries fill, how
// many entries it holds and the submenus it groups them in.
struct ShownMenu {
    std::string_view name;
    std::string_view caption;
    Role fills;
    std::size_t entries;
    std::vector<std::pair<std::string_view, std::size_t>> groups{};
};

std::vector<ShownMenu> shownMenuBar(Kind kind) {
    const ShownMenu players{"Spelare1", "&Player", Role::Player, 8};
    const ShownMenu directions{"Direction1", "Direction", Role::Direction, 4};
    switch (kind) {
    case Kind::Buildings:
        return {players,
                {"Byggnad1",
                 "&Building type",
                 Role::TypeCode,
                 0,
                 {{"Defence", 8},
                  {"Constr, power, ore", 5},
                  {"Unit production", 9},
                  {"Special buildings", 6},
                  {"Walls", 6},
                  {"Fakes", 5},
                  {"Unusual things", 5}}},
                directions};
    case Kind::Units:
        return {players,
                {"Byggnad1", "&Unit type", Role::TypeCode, 14},
                directions,
                {"Order1", "Order", Role::Order, 7}};
    case Kind::Ships:
        return {players,
                {"Byggnad1", "&Ship type", Role::TypeCode, 5},
                directions,
                {"Order1", "Order", Role::Order, 7}};
    case Kind::Infantry:
        break;
    }
    return {players,
            {"Byggnad1", "&Unit type", Role::TypeCode, 14, {{"Civilians", 10}}},
            directions,
            {"Order1", "Order", Role::Order, 9}};
}

TEST(Catalogue, EachDialogsMenuBar) {
    for (Kind kind : kAllKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto bar = menuBar(kind);
        const std::vector<ShownMenu> shown = shownMenuBar(kind);
        ASSERT_EQ(bar.size(), shown.size());
        for (std::size_t m = 0; m < shown.size(); ++m) {
            SCOPED_TRACE(shown[m].caption);
            EXPECT_EQ(bar[m].name, shown[m].name);
            EXPECT_EQ(bar[m].caption, shown[m].caption);
            EXPECT_EQ(bar[m].entries.size(), shown[m].entries);
            ASSERT_EQ(bar[m].groups.size(), shown[m].groups.size());
            for (std::size_t g = 0; g < shown[m].groups.size(); ++g) {
                EXPECT_EQ(bar[m].groups[g].caption, shown[m].groups[g].first);
                EXPECT_EQ(bar[m].groups[g].entries.size(), shown[m].groups[g].second);
                for (const CatalogueEntry& entry : bar[m].groups[g].entries)
                    EXPECT_EQ(valueOf(bar[m].groups[g].action, entry).target, shown[m].fills);
            }
            for (const CatalogueEntry& entry : bar[m].entries)
                EXPECT_EQ(valueOf(bar[m].action, entry).target, shown[m].fills);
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
    // The first and last entry of each menu and submenu, and some between.
    const Case cases[] = {
        {Kind::Buildings, "Spelare1", "MULTI1", Role::Player, "MULTI1", nullptr},
        {Kind::Units, "Spelare1", "MULTI5", Role::Player, "MULTI5", nullptr},
        {Kind::Infantry, "Spelare1", "MULTI8", Role::Player, "MULTI8", nullptr},
        {Kind::Buildings, "Direction1", "North", Role::Direction, "0", nullptr},
        {Kind::Buildings, "Direction1", "West", Role::Direction, "64", nullptr},
        {Kind::Ships, "Direction1", "South", Role::Direction, "128", nullptr},
        {Kind::Infantry, "Direction1", "East", Role::Direction, "192", nullptr},
        {Kind::Buildings, "Byggnad1", "Construction yard", Role::TypeCode, "FACT", "3"},
        {Kind::Buildings, "Byggnad1", "Sam site", Role::TypeCode, "SAM", "2"},
        {Kind::Buildings, "Byggnad1", "Pillbox", Role::TypeCode, "PBOX", "1"},
        {Kind::Buildings, "Byggnad1", "Cronosphere", Role::TypeCode, "PDOX", "2"},
        {Kind::Buildings, "Byggnad1", "Anti personell mine", Role::TypeCode, "MINP", "1"},
        {Kind::Buildings, "Byggnad1", "Gap generator", Role::TypeCode, "GAP", "1"},
        {Kind::Buildings, "Byggnad1", "Advanced power plant", Role::TypeCode, "APWR", "3"},
        {Kind::Buildings, "Byggnad1", "Repair bay", Role::TypeCode, "FIX", "3"},
        {Kind::Buildings, "Byggnad1", "Nuke missile silo", Role::TypeCode, "MSLO", "2"},
        {Kind::Buildings, "Byggnad1", "Sandbag wall", Role::TypeCode, "SBAG", "1"},
        {Kind::Buildings, "Byggnad1", "Wood fence", Role::TypeCode, "WOOD", "1"},
        {Kind::Buildings, "Byggnad1", "Fake constr. yard", Role::TypeCode, "FACF", "3"},
        {Kind::Buildings, "Byggnad1", "Fake sub pen", Role::TypeCode, "SPEF", "3"},
        {Kind::Buildings, "Byggnad1", "Forward command center", Role::TypeCode, "FCOM", "2"},
        {Kind::Units, "Byggnad1", "Light tank", Role::TypeCode, "1TNK", nullptr},
        {Kind::Units, "Byggnad1", "Scud launcer", Role::TypeCode, "V2RL", nullptr},
        {Kind::Units, "Byggnad1", "Convoy truck", Role::TypeCode, "TRUK", nullptr},
        {Kind::Ships, "Byggnad1", "Submarine", Role::TypeCode, "SS", nullptr},
        {Kind::Ships, "Byggnad1", "Transport", Role::TypeCode, "LST", nullptr},
        {Kind::Infantry, "Byggnad1", "Rifle soldier", Role::TypeCode, "E1", nullptr},
        {Kind::Infantry, "Byggnad1", "Einstein", Role::TypeCode, "EINSTEIN", nullptr},
        {Kind::Infantry, "Byggnad1", "Agent Delphi", Role::TypeCode, "DELPHI", nullptr},
        {Kind::Infantry, "Byggnad1", "C1", Role::TypeCode, "C1", nullptr},
        {Kind::Infantry, "Byggnad1", "C10", Role::TypeCode, "C10", nullptr},
        {Kind::Units, "Order1", "Guard", Role::Order, "Guard", nullptr},
        {Kind::Units, "Order1", "Area Guard", Role::Order, "Area Guard", nullptr},
        {Kind::Units, "Order1", "Harvest", Role::Order, "Harvest", nullptr},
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
