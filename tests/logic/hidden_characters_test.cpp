#include "logic/hidden_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace cellforge {
namespace {

// Which characters count as hidden, at the edges of each range.
TEST(HiddenCharacters, WhichCharactersShowNothing) {
    struct Case {
        char32_t code;
        bool hidden;
    };
    const Case cases[] = {
        {0x00, true},    {0x08, true},    {'\t', false},   {'\n', false},   {0x0B, true},
        {0x0C, true},    {'\r', false},   {0x1F, true},    {' ', false},    {'~', false},
        {0x7F, true},    {0x80, true},    {0x85, true},    {0x9F, true},    {0xA0, false},
        {0x061C, true},  {0x200B, false}, {0x200D, false}, {0x200E, true},  {0x200F, true},
        {0x2028, false}, {0x202A, true},  {0x202E, true},  {0x202F, false}, {0x2066, true},
        {0x2069, true},  {0x206A, false}, {0xFEFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        EXPECT_EQ(isHiddenCharacter(c.code), c.hidden);
    }
}

TEST(HiddenCharacters, WrittenOutWhereAMessageQuotesThem) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"nothing hidden", "'1000 ' är", "'1000 ' är"},
        {"NUL", std::string("'1\0' x", 6), "'1<U+0000>' x"},
        {"vertical tab and form feed", "1\v2\f3", "1<U+000B>2<U+000C>3"},
        {"NEL after a letter of two bytes", "\u00e5\u0085", "\u00e5<U+0085>"},
        {"right-to-left override", "\u202eKNT1", "<U+202E>KNT1"},
        {"tab and line breaks stay", "a\tb\r\nc", "a\tb\r\nc"},
        {"a byte that starts no character stays",
         "a\xff"
         "b",
         "a\xff"
         "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withHiddenCharactersShown(c.text), c.shown);
    }
}

TEST(HiddenCharacters, FirstOneFoundWithItsPlace) {
    EXPECT_FALSE(firstHiddenCharacter("MULTI1").has_value());
    const auto found = firstHiddenCharacter("\u00e5x\u202e\v");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->code, 0x202Eu);
    EXPECT_EQ(found->where.offset, 3u);
    EXPECT_EQ(found->where.length, 3u);
}

} // namespace
} // namespace cellforge
