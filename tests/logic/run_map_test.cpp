#include "logic/run_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace cellforge {
namespace {

PlacementRequest request(Kind kind, std::string type, std::string first, std::string last,
                         std::string spacing, std::string subPosition = "5") {
    PlacementRequest r;
    r.kind = kind;
    r.texts = {"MULTI1",
               std::move(type),
               "256",
               std::move(first),
               std::move(last),
               std::move(spacing),
               "0",
               "Guard",
               std::move(subPosition)};
    return r;
}

PlacementRequest units(std::string first, std::string last, std::string spacing = "1") {
    return request(Kind::Units, "1TNK", std::move(first), std::move(last), std::move(spacing));
}

PlacementRequest buildings(std::string type, std::string first, std::string last,
                           std::string spacing) {
    return request(Kind::Buildings, std::move(type), std::move(first), std::move(last),
                   std::move(spacing));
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

// The squares of footprints `side` wide at each of `positions`, in order.
std::vector<int> footprints(std::vector<int> positions, int side) {
    std::vector<int> squares;
    for (int position : positions)
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column)
                if (position % kMapWidth + column < kMapWidth &&
                    position / kMapWidth + row < kMapWidth)
                    squares.push_back(position + row * kMapWidth + column);
    std::sort(squares.begin(), squares.end());
    squares.erase(std::unique(squares.begin(), squares.end()), squares.end());
    return squares;
}

const HeldSquares kNothingHeld{};
// A section that holds its header alone.
const TargetSection kHeaderOnly{};

// What the last position's hint says of runs, and the squares it marks: the
// field's square, Ok's judgement, the shape as the picture shows it, and what
// the (empty) sections hold there.
TEST(RunOnMap, WhatTheLastPositionsHintSays) {
    struct Case {
        const char* name;
        PlacementRequest request;
        std::vector<int> marked;
        std::vector<std::string> said;
    };
    const std::string none = "None of the 3 squares holds a unit yet; none is on a building";
    const Case cases[] = {
        {"three units in a row",
         units("1000", "1002"),
         every(1000, 1, 3),
         {"Column 106, row 7", "Ok writes 3 lines",
          "A row segment: 3 positions in row 7, columns 104 to 106", none}},
        {"a single position (first = last)",
         units("7", "7"),
         {7},
         {"Column 7, row 0", "Ok writes 1 line", "One position: column 7, row 0",
          "The square holds no unit yet; it is on no building"}},
        {"the top row, end to end",
         units("0", "127"),
         every(0, 1, 128),
         {"Column 127, row 0", "Ok writes 128 lines",
          "A row segment: 128 positions in row 0, columns 0 to 127",
          "None of the 128 squares holds a unit yet; none is on a building"}},
        {"a row broken at the right edge",
         units("126", "129"),
         every(126, 1, 4),
         {"Column 1, row 1", "Ok writes 4 lines",
          "Several rows: 4 positions in columns 0 to 127, rows 0 to 1",
          "It wraps across the map's right edge once",
          "None of the 4 squares holds a unit yet; none is on a building"}},
        {"two to a row",
         units("0", "16383", "64"),
         every(0, 64, 256),
         {"Column 127, row 127", "Ok writes 256 lines",
          "Several rows: 256 positions in columns 0 to 64, rows 0 to 127",
          "It wraps across the map's right edge 127 times",
          "None of the 256 squares holds a unit yet; none is on a building"}},
        {"a column",
         units("5", "645", "128"),
         every(5, 128, 6),
         {"Column 5, row 5", "Ok writes 6 lines", "A column: 6 positions in column 5, rows 0 to 5",
          "None of the 6 squares holds a unit yet; none is on a building"}},
        {"the diagonal",
         units("0", "16383", "129"),
         every(0, 129, 128),
         {"Column 127, row 127", "Ok writes 128 lines",
          "A diagonal: 128 positions in columns 0 to 127, rows 0 to 127",
          "None of the 128 squares holds a unit yet; none is on a building"}},
        {"the anti-diagonal does not wrap",
         units("127", "16256", "127"),
         every(127, 127, 128),
         {"Column 0, row 127", "Ok writes 128 lines",
          "A diagonal: 128 positions in columns 0 to 127, rows 0 to 127",
          "None of the 128 squares holds a unit yet; none is on a building"}},
        {"the anti-diagonal one step on breaks at the left edge",
         units("127", "16383", "127"),
         every(127, 127, 129),
         {"Column 127, row 127", "Ok writes 129 lines",
          "Several diagonals: 129 positions in columns 0 to 127, rows 0 to 127",
          "It wraps across the map's left edge once",
          "None of the 129 squares holds a unit yet; none is on a building"}},
        {"a slanted line",
         units("0", "1300", "130"),
         every(0, 130, 11),
         {"Column 20, row 10", "Ok writes 11 lines",
          "A slanted line: 11 positions in columns 0 to 20, rows 0 to 10",
          "None of the 11 squares holds a unit yet; none is on a building"}},
        {"the whole map",
         units("0", "16383"),
         every(0, 1, kMapSquares),
         {"Column 127, row 127", "Ok writes 16384 lines",
          "Several rows: 16384 positions in columns 0 to 127, rows 0 to 127",
          "It wraps across the map's right edge 127 times",
          "None of the 16384 squares holds a unit yet; none is on a building"}},
        {"from below the map",
         units("-5", "4", "3"),
         every(1, 3, 2),
         {"Column 4, row 0", "Ok writes 4 lines",
          "A row segment: 2 positions in row 0, columns 1 to 4",
          "2 positions are outside the map (0 to 16383)",
          "None of the 2 squares holds a unit yet; none is on a building"}},
        {"exactly one position past the map's end",
         units("16380", "16384"),
         every(16380, 1, 4),
         {"Outside the map (0 to 16383)", "Ok writes 5 lines",
          "A row segment: 4 positions in row 127, columns 124 to 127",
          "1 position is outside the map (0 to 16383)",
          "None of the 4 squares holds a unit yet; none is on a building"}},
        {"a single position off the map",
         units("20000", "20000"),
         {},
         {"Outside the map (0 to 16383)", "Ok writes 1 line",
          "The position is outside the map (0 to 16383)"}},
        {"every position off the map",
         units("20000", "20002"),
         {},
         {"Outside the map (0 to 16383)", "Ok writes 3 lines",
          "All 3 positions are outside the map (0 to 16383)"}},
        {"infantry: lines and positions",
         request(Kind::Infantry, "E1", "10", "12", "1"),
         every(10, 1, 3),
         {"Column 12, row 0", "Ok writes 15 lines, 5 at each of 3 positions",
          "A row segment: 3 positions in row 0, columns 10 to 12",
          "None of the 3 squares holds infantry yet; none is on a building"}},
        {"infantry at one place of one square",
         request(Kind::Infantry, "E1", "10", "10", "1", "5"),
         {10},
         {"Column 10, row 0", "Ok writes 5 lines at one position", "One position: column 10, row 0",
          "The square holds no infantry yet; it is on no building"}},
        {"a spacing past the last",
         units("7", "9", "5"),
         {7},
         {"Column 9, row 0", "Ok writes 1 line", "One position: column 7, row 0",
          "The square holds no unit yet; it is on no building"}},
        {"a spacing that is no integer: the first position's lines, then the error",
         units("10", "12", "1.5"),
         {10},
         {"Column 12, row 0",
          "Ok writes 1 line, then shows \"'1.5' är ett ogiltigt heltalsvärde.\"",
          "One position: column 10, row 0", "The square holds no unit yet; it is on no building"}},
        {"a step past the 32-bit range after the last line",
         units("2147483647", "2147483647"),
         {},
         {"Outside the map (0 to 16383)", "Ok writes 1 line, then shows \"Heltalsspill.\"",
          "The position is outside the map (0 to 16383)"}},
        {"the last position emptied",
         units("10", ""),
         {},
         {"Required", "Ok does nothing: the last position is required"}},
        {"another field empty: the run still shows",
         request(Kind::Units, "", "10", "12", "1"),
         every(10, 1, 3),
         {"Column 12, row 0", "Ok does nothing: the type code is required",
          "A row segment: 3 positions in row 0, columns 10 to 12", none}},
        {"first after last",
         units("20", "10"),
         {},
         {"Column 10, row 0", "Ok writes no line: the first position comes after the last"}},
        {"first no integer",
         units("abc", "10"),
         {},
         {"Column 10, row 0",
          "Ok writes no line and shows \"'abc' är ett ogiltigt heltalsvärde.\""}},
        {"last no integer",
         units("10", "1x"),
         {},
         {"Ok writes no line and shows \"'1x' är ett ogiltigt heltalsvärde.\""}},
        {"a vertical tab after the first position, written out as the error box writes it",
         units("15370\v", "15370"),
         {},
         {"Column 10, row 120",
          "Ok writes no line and shows \"'15370<U+000B>' är ett ogiltigt heltalsvärde.\""}},
        {"a direction control in the last position, written out in its place",
         units("5170", "51\u202e70"),
         {},
         {"Ok writes no line and shows \"'51<U+202E>70' är ett ogiltigt heltalsvärde.\""}},
        {"spacing refused",
         units("10", "12", "0"),
         {},
         {"Column 12, row 0",
          "Ok writes no line and shows \"The spacing '0' must be greater than 0.\""}},
        {"refused for its size",
         request(Kind::Infantry, "E1", "0", "200000", "1"),
         {},
         {"Outside the map (0 to 16383)",
          "Ok writes no line and shows \"This run would add 1000005 lines; a run may add at "
          "most 1000000.\""}},
        {"buildings with their footprint",
         buildings("APWR", "500", "506", "3"),
         footprints({500, 503, 506}, 3),
         {"Column 122, row 3", "Ok writes 3 lines",
          "A row segment: 3 positions in row 3, columns 116 to 122",
          "Each building covers 3 × 3 squares", "None of the 27 squares lies on a building yet"}},
        {"a footprint across the right edge",
         buildings("FACT", "126", "126", "3"),
         footprints({126}, 3),
         {"Column 126, row 0", "Ok writes 1 line", "One position: column 126, row 0",
          "Each building covers 3 × 3 squares",
          "The footprint of 1 building crosses the map's right edge",
          "None of the 6 squares lies on a building yet"}},
        {"footprints past the map's end",
         buildings("POWR", "16256", "16258", "2"),
         footprints({16256, 16258}, 2),
         {"Column 2, row 127", "Ok writes 2 lines",
          "A row segment: 2 positions in row 127, columns 0 to 2",
          "Each building covers 2 × 2 squares",
          "The footprints of 2 buildings run past the map's end",
          "None of the 4 squares lies on a building yet"}},
        {"power plants one square apart overlap",
         buildings("POWR", "5000", "5003", "1"),
         footprints({5000, 5001, 5002, 5003}, 2),
         {"Column 11, row 39", "Ok writes 4 lines",
          "A row segment: 4 positions in row 39, columns 8 to 11",
          "Each building covers 2 × 2 squares", "Each of the 4 buildings overlaps another of them",
          "None of the 10 squares lies on a building yet"}},
        {"a building the catalogue does not know covers its square",
         buildings("XYZ", "5", "5", "1"),
         {5},
         {"Column 5, row 0", "Ok writes 1 line", "One position: column 5, row 0",
          "The square lies on no building yet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOnMap map = runOnMap(c.request);
        EXPECT_EQ(markedSquares(map), c.marked);
        // A position's hint ends in the picker's key.
        std::vector<std::string> said = c.said;
        said.emplace_back(kPickerKeyLine);
        EXPECT_EQ(describeHint(Role::LastPosition, c.request, map, kNothingHeld, kHeaderOnly),
                  said);
    }
}

// The first position and the spacing tell their own field first.
TEST(RunOnMap, EachFieldTellsItselfFirst) {
    const PlacementRequest typed = units("1000", "1002", "1");
    const RunOnMap map = runOnMap(typed);
    EXPECT_EQ(describeHint(Role::FirstPosition, typed, map, kNothingHeld, kHeaderOnly).front(),
              "Column 104, row 7");
    EXPECT_EQ(describeHint(Role::Spacing, typed, map, kNothingHeld, kHeaderOnly).front(),
              "Ok writes 3 lines");
    const PlacementRequest emptySpacing = units("1000", "1002", "");
    EXPECT_EQ(describeHint(Role::Spacing, emptySpacing, runOnMap(emptySpacing), kNothingHeld,
                           kHeaderOnly),
              (std::vector<std::string>{"Required", "Ok does nothing: the spacing is required"}));
    EXPECT_EQ(map.firstSquare, 1000);
    EXPECT_EQ(map.lastSquare, 1002);
}

// The run's buildings that overlap another of them, and the squares that two
// or more of them cover; apart on a row, or where the map's edge cuts them.
TEST(RunOnMap, BuildingsOfTheRunThatOverlap) {
    struct Case {
        const char* name;
        PlacementRequest request;
        std::int64_t overlapping;
        std::vector<int> overlapped;
        std::optional<std::string> said;
    };
    const Case cases[] = {
        {"side by side", buildings("POWR", "0", "4", "2"), 0, {}, std::nullopt},
        {"a 3 x 3 building by 2",
         buildings("APWR", "0", "4", "2"),
         3,
         {2, 4, 130, 132, 258, 260},
         "Each of the 3 buildings overlaps another of them"},
        {"down a column by a row",
         buildings("POWR", "0", "128", "128"),
         2,
         {128, 129},
         "Each of the 2 buildings overlaps another of them"},
        {"only where the run turns at the edge",
         buildings("POWR", "0", "254", "127"),
         2,
         {255},
         "2 of the 3 buildings overlap another of them"},
        {"units never overlap", units("0", "3"), 0, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOnMap map = runOnMap(c.request);
        EXPECT_EQ(map.overlapping, c.overlapping);
        RunOnMap overlappedOnly;
        overlappedOnly.marked = map.overlapped;
        EXPECT_EQ(markedSquares(overlappedOnly), c.overlapped);
        const std::vector<std::string> said =
            describeHint(Role::LastPosition, c.request, map, kNothingHeld, kHeaderOnly);
        const auto told = std::ranges::find_if(
            said, [](const std::string& line) { return line.find("overlap") != line.npos; });
        EXPECT_EQ(told == said.end() ? std::nullopt : std::optional(*told), c.said);
    }
}

// Which of the indices that Ok writes (from the section's line count minus
// one on) its lines already begin with: a section pasted without its header
// numbers the next run from an index it holds.
TEST(RunOnMap, IndicesThatAlreadyStand) {
    struct Case {
        const char* name;
        PlacementRequest request;
        int lineCount;
        std::vector<std::int32_t> indices;
        std::optional<std::string> said;
    };
    const Case cases[] = {
        {"pasted without its header",
         units("1000", "1002"),
         2,
         {0, 1},
         "The section already holds index 1, which Ok would write again"},
        {"with its header: none", units("1000", "1002"), 3, {0, 1}, std::nullopt},
        {"infantry's five lines a position reach further",
         request(Kind::Infantry, "E1", "0", "1", "1"),
         3,
         {0, 1, 9, 10, 11, 12},
         "The section already holds indices 9 to 11, which Ok would write again"},
        {"two apart",
         units("0", "15"),
         12,
         {0, 20, 21, 40},
         "The section already holds indices 20 and 21, which Ok would write again"},
        {"the first few, then how many more",
         units("0", "9"),
         31,
         {30, 32, 34, 36, 38},
         "The section already holds indices 30, 32, 34 and 2 more, which Ok would write again"},
        {"an emptied section writes -1 first",
         units("0", "0"),
         0,
         {-1},
         "The section already holds index -1, which Ok would write again"},
        {"Ok writes no line", units("20", "10"), 2, {0, 1}, std::nullopt},
        {"Ok stops after the first line",
         units("10", "12", "x"),
         2,
         {1, 2},
         "The section already holds index 1, which Ok would write again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOnMap map = runOnMap(c.request);
        const std::vector<std::string> said =
            describeHint(Role::FirstPosition, c.request, map, kNothingHeld,
                         TargetSection{c.lineCount, c.indices});
        const auto told = std::ranges::find_if(said, [](const std::string& line) {
            return line.find("index") != line.npos || line.find("indices") != line.npos;
        });
        EXPECT_EQ(told == said.end() ? std::nullopt : std::optional(*told), c.said);
        // Told right after what Ok does.
        if (c.said) {
            EXPECT_EQ(told - said.begin(), 2);
        }
    }
}

HeldSquares holding(std::initializer_list<std::pair<Kind, std::vector<int>>> objects) {
    HeldSquares held{};
    for (const auto& [kind, squares] : objects)
        for (int square : squares)
            held[static_cast<std::size_t>(kind)].set(static_cast<std::size_t>(square));
    return held;
}

// What the sections already hold on the run's squares: the target section's
// own objects and the buildings' footprints; the other sections' objects do
// not count.
TEST(RunOnMap, WhatTheSectionsAlreadyHoldThere) {
    struct Case {
        const char* name;
        PlacementRequest request;
        HeldSquares held;
        std::string said;
    };
    const Case cases[] = {
        {"units and a building", units("1000", "1004"),
         holding({{Kind::Units, {1000, 1002, 2000}}, {Kind::Buildings, {1004}}}),
         "2 of the 5 squares already hold a unit; 1 is on a building"},
        {"one of each, singular", units("1000", "1004"),
         holding({{Kind::Units, {1001}}, {Kind::Buildings, {1001, 1003}}, {Kind::Ships, {1000}}}),
         "1 of the 5 squares already holds a unit; 2 are on a building"},
        {"only buildings", units("1000", "1004"),
         holding({{Kind::Buildings, {1000}}, {Kind::Infantry, {1001}}}),
         "None of the 5 squares holds a unit yet; 1 is on a building"},
        {"ships", request(Kind::Ships, "DD", "0", "1", "1"), holding({{Kind::Ships, {0, 1}}}),
         "2 of the 2 squares already hold a ship; none is on a building"},
        {"infantry on one square", request(Kind::Infantry, "E1", "3", "3", "1"),
         holding({{Kind::Infantry, {3}}, {Kind::Buildings, {3}}}),
         "The square already holds infantry; it is on a building"},
        {"a building's footprint over others", buildings("POWR", "0", "0", "2"),
         holding({{Kind::Buildings, {1, 129, 500}}, {Kind::Units, {0}}}),
         "2 of the 4 squares already lie on a building"},
        {"a building on one building square", buildings("GUN", "0", "0", "1"),
         holding({{Kind::Buildings, {0}}}), "The square already lies on a building"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> said =
            describeHint(Role::LastPosition, c.request, runOnMap(c.request), c.held, kHeaderOnly);
        ASSERT_GE(said.size(), 2U);
        EXPECT_EQ(said[said.size() - 2], c.said);
    }
}

} // namespace
} // namespace cellforge
