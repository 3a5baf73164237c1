#include "logic/map_square.h"

#include <algorithm>

#include "logic/integer_text.h"

namespace cellforge {

std::optional<MapSquare> mapSquareOf(std::int64_t position) {
    if (position < 0 || position >= kMapSquares)
        return std::nullopt;
    const int square = static_cast<int>(position);
    return MapSquare{square % kMapWidth, square / kMapWidth};
}

std::string describeMapSquare(std::string_view positionText) {
    const std::optional<std::int32_t> position = tryParseIntegerText(positionText);
    if (!position)
        return {};
    const std::optional<MapSquare> square = mapSquareOf(*position);
    if (!square)
        return "Outside the map (0 to " + std::to_string(kMapSquares - 1) + ")";
    return "Column " + std::to_string(square->column) + ", row " + std::to_string(square->row);
}

FootprintCrossing markFootprint(SquareSet& squares, int position, int side) {
    const MapSquare corner{position % kMapWidth, position / kMapWidth};
    const int columns = std::min(side, kMapWidth - corner.column);
    const int rows = std::min(side, kMapWidth - corner.row);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            squares.set(static_cast<std::size_t>(position + row * kMapWidth + column));
    return {columns < side, rows < side};
}

} // namespace cellforge
