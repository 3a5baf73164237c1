#include "logic/dialog_logic.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "catalogue_lookup.h"
#include "logic/kind_traits.h"

namespace cellforge {
namespace {

// One dialog's fields held in memory, Edit1 read-only as on the screen.
struct Dialog {
    std::array<PlainTextField, kRoleCount> plain;
    DialogLogic logic;

    explicit Dialog(Kind kind)
        : logic(kind, pointers(kind, plain)) {
        plain[0].setReadOnly(true);
    }

    PlainTextField& operator[](Role role) { return plain[static_cast<std::size_t>(role)]; }

    void choose(std::string_view menuName, std::string_view caption) {
        const Choice choice = testing::findChoice(logic.kind(), caption, menuName).value();
        logic.choose(choice.action, *choice.entry);
    }

    void fillTheRest() {
        choose("Spelare1", "MULTI1");
        operator[](Role::TypeCode).edit("X");
        operator[](Role::FirstPosition).edit("1");
        operator[](Role::LastPosition).edit("2");
        operator[](Role::Spacing).edit("1");
        if (logic.kind() != Kind::Buildings)
            operator[](Role::Order).edit("Guard");
    }

private:
    static DialogLogic::Fields pointers(Kind kind, std::array<PlainTextField, kRoleCount>& plain) {
        DialogLogic::Fields fields{};
        for (Role role : kindTraits(kind).roles)
            fields[static_cast<std::size_t>(role)] = &plain[static_cast<std::size_t>(role)];
        return fields;
    }
};

TEST(DialogLogic, OpeningValuesPerKind) {
    // Texts of Edit1 ... Edit9 after opening from fields that all held "old".
    const std::map<Kind, std::vector<std::string>> opened = {
        {Kind::Buildings, {"", "", "256", "", "", "", "0"}},
        {Kind::Units, {"", "", "256", "", "", "1", "0", "old"}},
        {Kind::Ships, {"", "", "256", "", "", "1", "0", "old"}},
        {Kind::Infantry, {"", "", "256", "", "", "1", "0", "", "5"}},
    };
    for (const auto& [kind, texts] : opened) {
        Dialog dialog(kind);
        for (Role role : kindTraits(kind).roles)
            dialog[role].setText("old");
        dialog.logic.applyOpeningValues();
        ASSERT_EQ(texts.size(), kindTraits(kind).roles.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(dialog.plain[i].text(), texts[i]) << "Edit" << i + 1;
            EXPECT_EQ(dialog.plain[i].tag(), texts[i].empty() ? 0 : 1) << "Edit" << i + 1;
        }
        EXPECT_FALSE(dialog.logic.fillCheck());
    }
}

TEST(DialogLogic, OrderNeverFilledBlocksOkForUnitsAndShips) {
    for (Kind kind : {Kind::Units, Kind::Ships}) {
        Dialog dialog(kind);
        dialog.logic.applyOpeningValues();
        EXPECT_EQ(dialog[Role::Order].tag(), 0);
        dialog.fillTheRest();
        dialog[Role::Order].edit("");
        EXPECT_FALSE(dialog.logic.fillCheck());
        dialog.choose("Order1", "Hunt");
        EXPECT_TRUE(dialog.logic.fillCheck());
        dialog.logic.applyOpeningValues();
        EXPECT_EQ(dialog[Role::Order].text(), "Hunt");
        EXPECT_EQ(dialog[Role::Order].tag(), 1);
    }
}

TEST(DialogLogic, FlagFollowsEveryChange) {
    Dialog dialog(Kind::Infantry);
    dialog.logic.applyOpeningValues();
    dialog.fillTheRest();
    EXPECT_TRUE(dialog.logic.fillCheck());

    dialog[Role::Health].edit("");
    EXPECT_EQ(dialog[Role::Health].tag(), 0);
    EXPECT_FALSE(dialog.logic.fillCheck()) << "an emptied field blocks Ok";

    dialog[Role::Health].edit(" ");
    EXPECT_EQ(dialog[Role::Health].tag(), 1) << "a lone space counts";
    dialog[Role::SubPosition].edit("300");
    EXPECT_TRUE(dialog.logic.fillCheck()) << "no ranges are checked";
}

TEST(DialogLogic, PlayerOnlyThroughItsMenu) {
    Dialog dialog(Kind::Buildings);
    dialog.logic.applyOpeningValues();
    EXPECT_FALSE(dialog[Role::Player].edit("MULTI1"));
    EXPECT_EQ(dialog[Role::Player].tag(), 0);
    dialog.choose("Spelare1", "MULTI8");
    EXPECT_EQ(dialog[Role::Player].text(), "MULTI8");
    EXPECT_EQ(dialog[Role::Player].tag(), 1);
}

TEST(DialogLogic, ChoosingTheValueAFieldHoldsChangesNothing) {
    Dialog dialog(Kind::Units);
    dialog.logic.applyOpeningValues();
    int notifications = 0;
    dialog[Role::Direction].setChangeNotification([&] { ++notifications; });
    dialog.choose("Direction1", "North");
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(dialog[Role::Direction].tag(), 1);
}

TEST(DialogLogic, BuildingTypeFillsSpacingOtherTypesNever) {
    Dialog buildings(Kind::Buildings);
    buildings.logic.applyOpeningValues();
    buildings.choose("Spelare1", "MULTI1");
    buildings.choose("Byggnad1", "Construction yard");
    buildings[Role::FirstPosition].edit("10");
    buildings[Role::LastPosition].edit("20");
    EXPECT_EQ(buildings[Role::Spacing].text(), "3");
    EXPECT_TRUE(buildings.logic.fillCheck()) << "player, building and positions are enough";
    buildings[Role::Spacing].edit("7");
    buildings.choose("Byggnad1", "Sam site");
    EXPECT_EQ(buildings[Role::TypeCode].text(), "SAM");
    EXPECT_EQ(buildings[Role::Spacing].text(), "2");

    const std::pair<Kind, const char*> others[] = {{Kind::Units, "Light tank"},
                                                   {Kind::Ships, "Cruiser"},
                                                   {Kind::Infantry, "Medic"},
                                                   {Kind::Infantry, "C7"}};
    for (const auto& [kind, caption] : others) {
        Dialog dialog(kind);
        dialog.logic.applyOpeningValues();
        dialog[Role::Spacing].edit("9");
        dialog.choose("Byggnad1", caption);
        EXPECT_EQ(dialog[Role::Spacing].text(), "9") << caption;
    }
}

TEST(DialogLogic, CivilianGivesItsCaptionOtherInfantryItsCode) {
    Dialog dialog(Kind::Infantry);
    dialog.choose("Byggnad1", "C7");
    EXPECT_EQ(dialog[Role::TypeCode].text(), "C7");
    dialog.choose("Byggnad1", "Field marshal");
    EXPECT_EQ(dialog[Role::TypeCode].text(), "GNRL");
}

TEST(DialogLogic, RequestCarriesTheTextsAsTheyStand) {
    Dialog dialog(Kind::Units);
    dialog.logic.applyOpeningValues();
    dialog.choose("Spelare1", "MULTI2");
    dialog.choose("Byggnad1", "Light tank");
    dialog[Role::FirstPosition].edit(" 1000");
    dialog[Role::LastPosition].edit("1002");
    dialog.choose("Direction1", "West");
    dialog.choose("Order1", "Guard");
    const PlacementRequest request = dialog.logic.request();
    EXPECT_EQ(request.kind, Kind::Units);
    const std::array<std::string, kRoleCount> expected{"MULTI2", "1TNK", "256",   " 1000", "1002",
                                                       "1",      "64",   "Guard", ""};
    EXPECT_EQ(request.texts, expected);
}

} // namespace
} // namespace cellforge
