#include "logic/map_square.h"

#include "logic/integer_text.h"

namespace cellforge {

std::optional<MapSquare> mapSquareOf(std::int32_t position) {
    if (position < 0 || position >= kMapSquares)
        return std::nullopt;
    return MapSquare{position % kMapWidth, position / kMapWidth};
}

std::string describeMapSquare(std::string_view positionText) {
    const std::optional<std::int32_t> position = tryParseIntegerText(positionText);
    if (!position)
        return {};
    const std::optional<MapSquare> square = mapSquareOf(*position);
    if (!square)
        return "outside the map (0 to " + std::to_string(kMapSquares - 1) + ")";
    return "column " + std::to_string(square->column) + ", row " + std::to_string(square->row);
}

} // namespace cellforge
