#include <gtest/gtest.h>

#include "logic/map_square.h"

namespace cellforge {
namespace {

TEST(MapSquare, ColumnAndRowOfAPosition) {
    const struct {
        const char* text;
        const char* described;
    } cases[] = {
        {"1000", "column 104, row 7"},
        {"0", "column 0, row 0"},
        {"127", "column 127, row 0"},
        {"128", "column 0, row 1"},
        {"16383", "column 127, row 127"},
        {" +007", "column 7, row 0"}, // integer text as the run reads it
        {"$3E8", "column 104, row 7"},
        {"2147483647", "column 127, row 16777215"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describeMapSquare(c.text), c.described) << c.text;
}

TEST(MapSquare, NoneForWhatNamesNoSquare) {
    for (const char* text : {"", "abc", "1000 ", "12a", "-1", "-2147483648", "$FFFFFFFF"}) {
        EXPECT_EQ(mapSquareOf(text), std::nullopt) << text;
        EXPECT_EQ(describeMapSquare(text), "") << text;
    }
}

} // namespace
} // namespace cellforge
