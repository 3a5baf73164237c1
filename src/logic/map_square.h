#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cellforge {

// The game's maps are 128 squares wide: a position is row × 128 + column.
inline constexpr int kMapWidth = 128;

struct MapSquare {
    int column = 0;
    int row = 0;
    bool operator==(const MapSquare&) const = default;
};

// The square of a position typed as integer text; none for a text that is no
// integer text, or for a negative position, which names no square.
std::optional<MapSquare> mapSquareOf(std::string_view positionText);

// "column 104, row 7" for "1000"; empty where there is no square.
std::string describeMapSquare(std::string_view positionText);

} // namespace cellforge
