#include "logic/kind_traits.h"

#include <gtest/gtest.h>

namespace cellforge {
namespace {

// Header and fields of each kind as the sections and dialogs list them; the
// line pieces and opening values are checked by the output they give, in the
// generator's and the dialog logic's tests.
TEST(KindTraits, HeaderAndFieldsOfEachKind) {
    struct Case {
        Kind kind;
        std::string_view header;
        Role lastField;
    };
    const Case cases[] = {
        {Kind::Buildings, "[STRUCTURES]", Role::Direction},
        {Kind::Units, "[UNITS]", Role::Order},
        {Kind::Ships, "[SHIPS]", Role::Order},
        {Kind::Infantry, "[INFANTRY]", Role::SubPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const KindTraits& traits = kindTraits(c.kind);
        EXPECT_EQ(traits.kind, c.kind);
        EXPECT_EQ(traits.sectionHeader, c.header);
        // Edit1 up to the last field, every one between.
        ASSERT_EQ(traits.roles.size(), static_cast<std::size_t>(c.lastField) + 1);
        for (std::size_t i = 0; i < traits.roles.size(); ++i)
            EXPECT_EQ(traits.roles[i], kAllRoles[i]);
    }
}

} // namespace
} // namespace cellforge
