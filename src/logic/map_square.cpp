#include "logic/map_square.h"

#include "logic/integer_text.h"

namespace cellforge {

std::optional<MapSquare> mapSquareOf(std::string_view positionText) {
    const std::optional<std::int32_t> position = tryParseIntegerText(positionText);
    if (!position || *position < 0)
        return std::nullopt;
    return MapSquare{*position % kMapWidth, *position / kMapWidth};
}

std::string describeMapSquare(std::string_view positionText) {
    const std::optional<MapSquare> square = mapSquareOf(positionText);
    if (!square)
        return {};
    return "column " + std::to_string(square->column) + ", row " + std::to_string(square->row);
}

} // namespace cellforge
