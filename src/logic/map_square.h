#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cellforge {

// The game's maps are 128 × 128 squares: a position is row × 128 + column.
inline constexpr int kMapWidth = 128;
inline constexpr int kMapSquares = kMapWidth * kMapWidth;

struct MapSquare {
    int column = 0;
    int row = 0;
    bool operator==(const MapSquare&) const = default;
};

// The square of a position on the map; none for one outside it.
std::optional<MapSquare> mapSquareOf(std::int32_t position);

// "column 104, row 7" for "1000", "outside the map (0 to 16383)" for a position
// off the map; empty for a text that is no integer text.
std::string describeMapSquare(std::string_view positionText);

} // namespace cellforge
