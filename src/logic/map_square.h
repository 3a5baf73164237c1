#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cellforge {

// The game's maps are 128 × 128 squares: a position is row × 128 + column.
inline constexpr int kMapWidth = 128;
inline constexpr int kMapSquares = kMapWidth * kMapWidth;

// A set of the map's squares, by position.
using SquareSet = std::bitset<kMapSquares>;

struct MapSquare {
    int column = 0;
    int row = 0;
    bool operator==(const MapSquare&) const = default;
};

// The square of a position on the map; none for one outside it.
std::optional<MapSquare> mapSquareOf(std::int64_t position);

// "Column 104, row 7" for "1000", "Outside the map (0 to 16383)" for a
// position off the map; empty for a text that is no integer text.
std::string describeMapSquare(std::string_view positionText);

// Which of the map's edges a footprint runs over.
struct FootprintCrossing {
    bool rightEdge = false;
    bool mapEnd = false;
};

// Adds to `squares` those that an object at `position` (on the map) covers
// with a footprint `side` squares wide: from its square to the right and
// down, as far as the map goes.
FootprintCrossing markFootprint(SquareSet& squares, int position, int side);

} // namespace cellforge
