#include <gtest/gtest.h>

#include "logic/map_square.h"

namespace cellforge {
namespace {

TEST(MapSquare, WhatAPositionFieldTells) {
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
        {"16384", "outside the map (0 to 16383)"},
        {"20000", "outside the map (0 to 16383)"},
        {"2147483647", "outside the map (0 to 16383)"},
        {"-1", "outside the map (0 to 16383)"},
        {"$FFFFFFFF", "outside the map (0 to 16383)"},
        {"", ""},
        {"abc", ""},
        {"1000 ", ""},
        {"12a", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describeMapSquare(c.text), c.described) << '"' << c.text << '"';
}

} // namespace
} // namespace cellforge
