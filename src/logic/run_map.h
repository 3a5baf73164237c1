#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "logic/generator.h"
#include "logic/map_objects.h"
#include "logic/map_square.h"
#include "logic/placement.h"

namespace cellforge {

// How the positions of a run on the map lie, as the picture shows them.
enum class RunShape {
    None,        // no position on the map
    OnePosition, // one
    RowSegment,  // in one row
    Column,      // straight down one column
    Diagonal,    // one row down and as many columns aside at each step
    SlantedLine, // rows down and columns aside at each step, not as many
    SeveralRows, // a row that breaks at an edge and goes on in the next row
    SeveralDiagonals,
    SeveralSlantedLines,
};

// A run as it stands on the map, for the position fields' hint.
struct RunOnMap {
    // What Ok does with the fields as they stand.
    RunVerdict verdict;
    // The squares that the objects Ok writes stand on (a building's whole
    // footprint), as far as they lie on the map.
    SquareSet marked;
    // The squares of the first and the last position as typed, where they
    // are integer text on the map.
    std::optional<int> firstSquare;
    std::optional<int> lastSquare;
    // The positions Ok writes (none shown while the spacing is empty), and
    // how many of them are outside the map.
    std::int64_t positions = 0;
    std::int64_t outside = 0;
    RunShape shape = RunShape::None;
    // The positions on the map, in order, and the columns and rows they span.
    std::vector<int> positionsOnMap;
    MapSquare from;
    MapSquare to;
    // How often the run breaks at the map's right (or, going left, its left)
    // edge and goes on in a later row.
    std::int64_t wraps = 0;
    bool wrapsAtLeftEdge = false;
    // For buildings: the footprint's side, and how many footprints run over
    // the map's right edge or past its end (its last row).
    int footprint = 1;
    std::int64_t overRightEdge = 0;
    std::int64_t pastMapEnd = 0;
    // For buildings: how many of the run's buildings on the map overlap
    // another of them, and the squares that two or more of them cover.
    std::int64_t overlapping = 0;
    SquareSet overlapped;
};

RunOnMap runOnMap(const PlacementRequest& request);

// The section that Ok writes into, as its numbering sees it: its line count
// and the indices its lines already begin with, in order, each once.
struct TargetSection {
    int lineCount = 1;
    std::span<const std::int32_t> indices;
};

// The key that opens the map as a picker of a position's square.
inline constexpr const char* kPickerKeyLine = "Alt+Down or F4 picks the square on the map";

// What the hint of the field of `role` (a position or the spacing) says, a
// line each: the field, what Ok does and which of the indices it writes
// already stand in the section, the run's shape on the map, what the
// sections already hold on its squares, and for a position the picker's key.
std::vector<std::string> describeHint(Role role, const PlacementRequest& request,
                                      const RunOnMap& run, const HeldSquares& held,
                                      const TargetSection& target);

} // namespace cellforge
