#include "logic/run_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cellforge {
namespace {

PlacementRequest request(Kind kind, std::string first, std::string last, std::string spacing,
                         std::string subPosition = "5") {
    PlacementRequest r;
    r.kind = kind;
    r.texts = {"MULTI1",           "1TNK", "256",   std::move(first),      std::move(last),
               std::move(spacing), "0",    "Guard", std::move(subPosition)};
    return r;
}

PlacementRequest units(std::string first, std::string last, std::string spacing = "1") {
    return request(Kind::Units, std::move(first), std::move(last), std::move(spacing));
}

std::vector<int> markedSquares(const RunOnMap& map) {
    std::vector<int> squares;
    for (int square = 0; square < kMapSquares; ++square)
        if (map.marked.test(static_cast<std::size_t>(square)))
            squares.push_back(square);
    return squares;
}

// The squares a run of `count` positions from `first` by `step` marks.
std::vector<int> every(int first, int step, int count) {
    std::vector<int> squares;
    for (int i = 0; i < count; ++i)
        squares.push_back(first + i * step);
    return squares;
}

TEST(RunOnMap, WhatTheHintShows) {
    struct Case {
        const char* name;
        PlacementRequest request;
        std::vector<int> marked;
        std::optional<int> first;
        std::optional<int> last;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"three units in a row",
         units("1000", "1002"),
         every(1000, 1, 3),
         1000,
         1002,
         {"The run: 3 positions"}},
        {"the top row, end to end",
         units("0", "127"),
         every(0, 1, 128),
         0,
         127,
         {"The run: 128 positions"}},
        {"across the right edge",
         units("126", "129"),
         every(126, 1, 4),
         126,
         129,
         {"The run: 4 positions", "It wraps across the map's right edge once"}},
        {"a column: no wrap",
         units("5", "645", "128"),
         every(5, 128, 6),
         5,
         645,
         {"The run: 6 positions"}},
        {"the diagonal by 129",
         units("0", "16383", "129"),
         every(0, 129, 128),
         0,
         16383,
         {"The run: 128 positions"}},
        {"the whole map",
         units("0", "16383"),
         every(0, 1, kMapSquares),
         0,
         16383,
         {"The run: 16384 positions", "It wraps across the map's right edge 127 times"}},
        {"from below the map",
         units("-5", "4", "3"),
         every(1, 3, 2),
         std::nullopt,
         4,
         {"The run: 4 positions", "2 positions are outside the map (0 to 16383)"}},
        {"past the map's end",
         units("16380", "16390"),
         every(16380, 1, 4),
         16380,
         std::nullopt,
         {"The run: 11 positions", "7 positions are outside the map (0 to 16383)"}},
        {"infantry marks its square once",
         request(Kind::Infantry, "10", "12", "1"),
         every(10, 1, 3),
         10,
         12,
         {"The run: 3 positions"}},
        {"a spacing past the last",
         units("7", "9", "5"),
         every(7, 1, 1),
         7,
         9,
         {"The run: 1 position"}},
        {"first after last",
         units("20", "10"),
         {},
         20,
         10,
         {"No run: the first position comes after the last"}},
        {"first no integer",
         units("abc", "10"),
         {},
         std::nullopt,
         10,
         {"No run: the first position is no integer"}},
        {"last no integer",
         units("10", "1x"),
         {},
         10,
         std::nullopt,
         {"No run: the last position is no integer"}},
        {"spacing no integer",
         units("10", "12", "x"),
         {},
         10,
         12,
         {"No run: the spacing is no integer"}},
        {"spacing zero",
         units("10", "12", "0"),
         {},
         10,
         12,
         {"No run: The spacing '0' must be greater than 0"}},
        {"refused for its size",
         units("0", "2000000"),
         {},
         0,
         std::nullopt,
         {"No run: This run would add 2000001 lines; a run may add at most 1000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOnMap map = runOnMap(c.request);
        EXPECT_EQ(markedSquares(map), c.marked);
        EXPECT_EQ(map.firstSquare, c.first);
        EXPECT_EQ(map.lastSquare, c.last);
        EXPECT_EQ(describeRun(map), c.said);
    }
}

} // namespace
} // namespace cellforge
