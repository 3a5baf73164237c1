#include "logic/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace cellforge {
namespace {

const ChoiceMenu& menu(Kind kind, std::string_view name) {
    for (const ChoiceMenu& m : menuBar(kind))
        if (m.name == name)
            return m;
    throw std::out_of_range(std::string(name));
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

const CatalogueEntry& entry(const ChoiceMenu& m, std::string_view caption) {
    for (const auto& e : m.entries)
        if (e.caption == caption)
            return e;
    for (const auto& g : m.groups)
        for (const auto& e : g.entries)
            if (e.caption == caption)
                return e;
    throw std::out_of_range(std::string(caption));
}

TEST(Catalogue, MenuBarsAndCounts) {
    const std::map<Kind, std::vector<std::pair<std::string, std::size_t>>> bars = {
        {Kind::Buildings, {{"&Player", 8}, {"&Building type", 44}, {"Direction", 4}}},
        {Kind::Units, {{"&Player", 8}, {"&Unit type", 14}, {"Direction", 4}, {"Order", 7}}},
        {Kind::Ships, {{"&Player", 8}, {"&Ship type", 5}, {"Direction", 4}, {"Order", 7}}},
        {Kind::Infantry, {{"&Player", 8}, {"&Unit type", 24}, {"Direction", 4}, {"Order", 9}}},
    };
    for (const auto& [kind, expected] : bars) {
        const auto bar = menuBar(kind);
        ASSERT_EQ(bar.size(), expected.size());
        for (std::size_t i = 0; i < bar.size(); ++i) {
            EXPECT_EQ(bar[i].caption, expected[i].first);
            EXPECT_EQ(entriesOf(bar[i]).size(), expected[i].second) << expected[i].first;
        }
    }
    EXPECT_EQ(menu(Kind::Buildings, "Byggnad1").groups.size(), 7u);
    EXPECT_EQ(menu(Kind::Buildings, "Byggnad1").groups[0].caption, "Defence");
    const auto& infantryGroups = menu(Kind::Infantry, "Byggnad1").groups;
    ASSERT_EQ(infantryGroups.size(), 1u);
    EXPECT_EQ(infantryGroups[0].name, "Civilians1");
    EXPECT_EQ(menu(Kind::Infantry, "Byggnad1").entries.size(), 14u);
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
        const ChoiceMenu& m = menu(c.kind, c.menu);
        EntryAction action = m.action;
        for (const auto& g : m.groups)
            for (const auto& e : g.entries)
                if (e.caption == c.caption)
                    action = g.action;
        const EntryValue value = valueOf(action, entry(m, c.caption));
        EXPECT_EQ(value.target, c.target);
        EXPECT_EQ(value.text, c.text);
        if (c.spacing)
            EXPECT_EQ(value.spacing, std::optional<std::string>(c.spacing));
        else
            EXPECT_EQ(value.spacing, std::nullopt);
    }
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

} // namespace
} // namespace cellforge
