#include "logic/integer_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "error_message.h"
#include "logic/errors.h"

namespace cellforge {
namespace {

struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value; // nullopt: no integer text
};

TEST(IntegerText, AcceptsAndRejects) {
    const IntegerCase cases[] = {
        {"0", 0},
        {"1000", 1000},
        {" 1000", 1000},
        {"   -2", -2},
        {" +007", 7},
        {"0000000000000042", 42},
        {"2147483647", INT32_MAX},
        {"-2147483647", -INT32_MAX},
        {"-2147483648", INT32_MIN},
        {" $3E8", 1000},
        {"$3e8", 1000},
        {"$a", 10},
        {"$f", 15},
        {"$ff", 255},
        {"$7fffffff", INT32_MAX},
        {"$ffffffff", -1},
        {"$g", std::nullopt},
        {"$7FFFFFFF", INT32_MAX},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$000000001", 1},
        {"$00000000FFFFFFFF", -1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"1000 ", std::nullopt},
        {"\t1", std::nullopt},
        {"- 1", std::nullopt},
        {"+$1", std::nullopt},
        {"-$1", std::nullopt},
        {"$", std::nullopt},
        {"$G", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,000", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"++1", std::nullopt},
        {"\xC3\xA4", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(tryParseIntegerText(c.text), c.value);
        if (c.value)
            EXPECT_EQ(parseIntegerText(c.text), *c.value);
        else
            EXPECT_THROW(parseIntegerText(c.text), EConvertError);
    }
}

TEST(IntegerText, ConversionErrorQuotesTheTextVerbatim) {
    const std::string texts[] = {"abc", "1000 ", "", std::string("a\0b", 3), "\xE6\xBC\xA2"};
    for (const std::string& text : texts)
        EXPECT_EQ(testing::messageOf<EConvertError>([&] { parseIntegerText(text); }),
                  "'" + text + "' \xC3\xA4r ett ogiltigt heltalsv\xC3\xA4rde");
}

TEST(IntegerText, AdditionDetectsOverflow) {
    EXPECT_EQ(addChecked(2147483646, 1), INT32_MAX);
    EXPECT_EQ(addChecked(INT32_MIN, 0), INT32_MIN);
    EXPECT_EQ(addChecked(-5, 3), -2);
    for (const auto& [a, b] : {std::pair{INT32_MAX, 1},
                               {INT32_MIN, -1},
                               {INT32_MAX, INT32_MAX},
                               {INT32_MIN, INT32_MIN}}) {
        SCOPED_TRACE(::testing::Message() << a << " + " << b);
        EXPECT_EQ(testing::messageOf<EIntOverflow>([&] { addChecked(a, b); }), "Heltalsspill");
    }
}

} // namespace
} // namespace cellforge
