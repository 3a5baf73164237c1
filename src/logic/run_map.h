#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logic/map_square.h"
#include "logic/placement.h"

namespace cellforge {

// A run as it stands on the map, for the position fields' hint.
struct RunOnMap {
    // The squares the run writes, by position (row × 128 + column). Infantry
    // marks its square once, whatever the sub-position.
    std::bitset<kMapSquares> marked;
    // The squares of the first and the last position as typed, where they
    // are integer text on the map.
    std::optional<int> firstSquare;
    std::optional<int> lastSquare;
    // The positions the run writes, and how many of them are outside the map.
    std::int64_t positions = 0;
    std::int64_t outside = 0;
    // How often the run crosses the map's right edge into the next row.
    std::int64_t wraps = 0;
    // Why the run, as the fields stand, writes nothing or stops; empty when it
    // can be made.
    std::string whyNot;
};

RunOnMap runOnMap(const PlacementRequest& request);

// What the hint says of the run, a line each.
std::vector<std::string> describeRun(const RunOnMap& run);

} // namespace cellforge
