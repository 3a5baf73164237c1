#include "logic/hidden_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace cellforge {
namespace {

// Which characters count as hidden, at the edges of each range: the controls,
// the format characters, the separators and the default-ignorable code points
// of Unicode's data, such as a type code copied from a web page brings along.
TEST(HiddenCharacters, WhichCharactersShowNothing) {
    struct Case {
        char32_t code;
        bool hidden;
    };
    const Case cases[] = {
        // C0, DEL and C1, but the tab and the line breaks.
        {0x00, true},
        {0x08, true},
        {'\t', false},
        {'\n', false},
        {0x0B, true},
        {0x0C, true},
        {'\r', false},
        {0x1F, true},
        {' ', false},
        {'~', false},
        {0x7F, true},
        {0x80, true},
        {0x85, true},
        {0x9F, true},
        {0xA0, false},
        // Format characters and default-ignorables in the Basic Multilingual Plane.
        {0x00AD, true},
        {0x00AE, false},
        {0x061C, true},
        {0x200A, false},
        {0x200B, true},
        {0x200D, true},
        {0x200E, true},
        {0x200F, true},
        {0x2010, false},
        {0x2028, true},
        {0x2029, true},
        {0x202A, true},
        {0x202E, true},
        {0x202F, false},
        {0x2060, true},
        {0x2066, true},
        {0x2069, true},
        {0x206F, true},
        {0x2070, false},
        {0x3164, true},
        {0xFE0F, true},
        {0xFE10, false},
        {0xFEFF, true},
        {0xFFFD, false},
        {0x00E5, false},
        // Beyond it: the tags, the variation selectors 17 to 256, an emoji.
        {0x1F600, false},
        {0x1D173, true},
        {0xE0001, true},
        {0xE0041, true},
        {0xE0100, true},
        {0xE01EF, true},
        {0xE0FFF, true},
        {0xE1000, false},
        {0x10FFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        EXPECT_EQ(isHiddenCharacter(c.code), c.hidden);
    }
}

// Only the direction controls and the separators change how a display lays
// the rest of a line out.
TEST(HiddenCharacters, WhichOnesChangeTheLayout) {
    for (const char32_t code :
         {0x061Cu, 0x200Eu, 0x200Fu, 0x2028u, 0x2029u, 0x202Au, 0x202Eu, 0x2066u, 0x2069u}) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        EXPECT_TRUE(changesTextLayout(code));
    }
    for (const char32_t code : {0x00u, 0x0Bu, 0x85u, 0x200Bu, 0xFEFFu, 0xE0041u, 0x41u, 0x05D0u}) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        EXPECT_FALSE(changesTextLayout(code));
    }
}

TEST(HiddenCharacters, NamedAsTheUserIsTold) {
    struct Case {
        char32_t code;
        const char* name;
    };
    const Case cases[] = {
        {0x00, "a null character (U+0000)"},
        {0x0B, "a vertical tab (U+000B)"},
        {0x1B, "a control character (U+001B)"},
        {0x85, "a next-line character (U+0085)"},
        {0x202E, "a text direction control (U+202E)"},
        {0x061C, "a text direction control (U+061C)"},
        {0x200B, "a zero width space (U+200B)"},
        {0x00AD, "a soft hyphen (U+00AD)"},
        {0x2028, "a line separator (U+2028)"},
        {0x3164, "a hangul filler (U+3164)"},
        {0xFE0F, "a variation selector-16 (U+FE0F)"},
        {0x2063, "an invisible separator (U+2063)"},
        {0xE0041, "a tag latin capital letter a (U+E0041)"},
        {0xE0080, "an unassigned character (U+E0080)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hiddenCharacterName(c.code), c.name);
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
        {"override between digits", "51\u202e70", "51<U+202E>70"},
        {"zero width space and tag, three and four bytes", "1TNK\u200b\U000E0041",
         "1TNK<U+200B><U+E0041>"},
        {"an emoji and its variation selector", "\u2764\ufe0f", "\u2764<U+FE0F>"},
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

// Each of them behind a type code, as a forum post's copy brings it: found
// where it starts, with its whole length, from every length of UTF-8 (a lead
// byte's bits read short would make U+061C another character).
TEST(HiddenCharacters, FirstOneFoundWithItsPlace) {
    EXPECT_FALSE(firstHiddenCharacter("MULTI1").has_value());
    EXPECT_FALSE(firstHiddenCharacter("\u00e5\u05d0\U0001F600").has_value());
    struct Case {
        std::string hidden;
        char32_t code;
    };
    const Case cases[] = {
        {"\v", 0x0B},
        {"\u0085", 0x85},
        {"\u00ad", 0xAD},
        {"\u061c", 0x061C},
        {"\u200b", 0x200B},
        {"\u200d", 0x200D},
        {"\u2028", 0x2028},
        {"\u202e", 0x202E},
        {"\u2060", 0x2060},
        {"\u3164", 0x3164},
        {"\ufe0f", 0xFE0F},
        {"\ufeff", 0xFEFF},
        {"\U000E0041", 0xE0041},
        {"\U000E01EF", 0xE01EF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        const auto found = firstHiddenCharacter("1TNK" + c.hidden + "\u00e5\v");
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->code, c.code);
        EXPECT_EQ(found->where.offset, 4u);
        EXPECT_EQ(found->where.length, c.hidden.size());
    }
}

// Bytes that are no UTF-8 of a hidden character are none: an overlong form,
// a cut sequence, a surrogate.
TEST(HiddenCharacters, MalformedBytesAreNoneOfThem) {
    for (const char* text : {"\xc0\x8b", "\xe0\x80\x8b", "\xe2\x80", "\xe2\x80\x20\xae",
                             "\xed\xa0\x80", "\xf3\xa0\x81"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(firstHiddenCharacter(text).has_value());
        EXPECT_EQ(withHiddenCharactersShown(text), text);
    }
}

} // namespace
} // namespace cellforge
