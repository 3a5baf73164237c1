#include "logic/kind_traits.h"

#include <gtest/gtest.h>

#include <vector>

namespace cellforge {
namespace {

// Header, section editor and fields of each kind as the sections and dialogs
// list them; the line pieces and opening values are checked by the output
// they give, in the generator's and the dialog logic's tests.
TEST(KindTraits, HeaderEditorAndFieldsOfEachKind) {
    struct Case {
        Kind kind;
        std::string_view header;
        int editor; // Memo1 is 0
        Role lastField;
    };
    const Case cases[] = {
        {Kind::Buildings, "[STRUCTURES]", 0, Role::Direction},
        {Kind::Units, "[UNITS]", 1, Role::Order},
        {Kind::Ships, "[SHIPS]", 2, Role::Order},
        {Kind::Infantry, "[INFANTRY]", 3, Role::SubPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const KindTraits& traits = kindTraits(c.kind);
        EXPECT_EQ(traits.kind, c.kind);
        EXPECT_EQ(sectionHeader(c.kind), c.header);
        EXPECT_EQ(traits.sectionIndex, c.editor);
        const std::span<const Role> roles = rolesOf(c.kind);
        EXPECT_EQ(std::ssize(roles), fieldCount(c.kind));
        ASSERT_FALSE(roles.empty());
        EXPECT_EQ(roles.front(), Role::Player);
        EXPECT_EQ(roles.back(), c.lastField);
    }
}

} // namespace
} // namespace cellforge
