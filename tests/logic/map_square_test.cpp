#include <gtest/gtest.h>

#include <vector>

#include "logic/map_square.h"

namespace cellforge {
namespace {

TEST(MapSquare, WhatAPositionFieldTells) {
    const struct {
        const char* text;
        const char* described;
    } cases[] = {
        {"1000", "Column 104, row 7"},
        {"0", "Column 0, row 0"},
        {"127", "Column 127, row 0"},
        {"128", "Column 0, row 1"},
        {"16383", "Column 127, row 127"},
        {" +007", "Column 7, row 0"}, // integer text as the run reads it
        {"$3E8", "Column 104, row 7"},
        {"16384", "Outside the map (0 to 16383)"},
        {"20000", "Outside the map (0 to 16383)"},
        {"2147483647", "Outside the map (0 to 16383)"},
        {"-1", "Outside the map (0 to 16383)"},
        {"$FFFFFFFF", "Outside the map (0 to 16383)"},
        {"", ""},
        {"abc", ""},
        {"1000 ", ""},
        {"12a", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describeMapSquare(c.text), c.described) << '"' << c.text << '"';
}

// A footprint covers its square and those to the right and down, as far as
// the map goes, and tells which edge cut it.
TEST(MapSquare, FootprintsStopAtTheMapsEdges) {
    const struct {
        int position;
        int side;
        std::vector<int> squares;
        bool rightEdge;
        bool mapEnd;
    } cases[] = {
        {1000, 1, {1000}, false, false},
        {0, 2, {0, 1, 128, 129}, false, false},
        {126, 3, {126, 127, 254, 255, 382, 383}, true, false},
        {16254, 3, {16254, 16255, 16382, 16383}, true, true},
        {16256, 2, {16256, 16257}, false, true},
    };
    for (const auto& c : cases) {
        SquareSet squares;
        const FootprintCrossing crossing = markFootprint(squares, c.position, c.side);
        std::vector<int> marked;
        for (int square = 0; square < kMapSquares; ++square)
            if (squares.test(static_cast<std::size_t>(square)))
                marked.push_back(square);
        EXPECT_EQ(marked, c.squares) << c.position;
        EXPECT_EQ(crossing.rightEdge, c.rightEdge) << c.position;
        EXPECT_EQ(crossing.mapEnd, c.mapEnd) << c.position;
    }
}

} // namespace
} // namespace cellforge
