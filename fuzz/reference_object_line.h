#pragma once

// A second, deliberately plain reading of object lines, kept apart from the
// program's so that a fuzzer can hold one against the other: the line cut
// into its pieces first, each piece then judged on its own, every character
// taken as its code whatever its width.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/catalogue.h"
#include "logic/map_objects.h"
#include "logic/map_square.h"
#include "logic/placement.h"

namespace cellforge::fuzz {

using Units = std::u32string;

// The number of fields after "=" in the lines the generator writes for a kind.
inline std::size_t referenceFieldCount(Kind kind) {
    switch (kind) {
    case Kind::Buildings: // player,type,health,position,direction,None,1,0
        return 8;
    case Kind::Units: // player,type,health,position,direction,order,None
    case Kind::Ships:
        return 7;
    case Kind::Infantry: // player,type,health,position,direction,order,sub-position,None
        return 8;
    }
    return 0;
}

// An optional "-", then one to ten decimal digits, inside the 32-bit range.
inline std::optional<std::int32_t> referenceDecimal(const Units& text) {
    const bool negative = !text.empty() && text[0] == U'-';
    const Units digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char32_t c : digits) {
        if (c < U'0' || c > U'9')
            return std::nullopt;
        value = value * 10 + (c - U'0');
    }
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

inline std::vector<Units> split(const Units& text, char32_t separator) {
    std::vector<Units> pieces(1);
    for (const char32_t c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// The building's footprint by its type code, where that is printable ASCII
// that the catalogue knows; 1 otherwise and for every other kind.
inline int referenceSide(Kind kind, const Units& typeCode) {
    if (kind != Kind::Buildings)
        return 1;
    std::string code;
    for (const char32_t c : typeCode) {
        if (c < 0x20 || c > 0x7E)
            return 1;
        code += static_cast<char>(c);
    }
    return buildingFootprint(code).value_or(1);
}

inline std::optional<PlacedObject> referenceObjectLine(Kind kind, const Units& line) {
    const std::size_t equals = line.find(U'=');
    if (equals == Units::npos || !referenceDecimal(line.substr(0, equals)))
        return std::nullopt;
    const std::vector<Units> fields = split(line.substr(equals + 1), U',');
    if (fields.size() != referenceFieldCount(kind))
        return std::nullopt;
    const std::optional<std::int32_t> position = referenceDecimal(fields[3]);
    if (!position)
        return std::nullopt;
    return PlacedObject{*position, referenceSide(kind, fields[1])};
}

// The squares that the objects of these lines cover, square by square.
inline SquareSet referenceSquares(Kind kind, const std::vector<Units>& lines) {
    SquareSet squares;
    for (const Units& line : lines) {
        const std::optional<PlacedObject> object = referenceObjectLine(kind, line);
        if (!object || object->position < 0 || object->position >= kMapSquares)
            continue;
        const int column = object->position % kMapWidth;
        const int row = object->position / kMapWidth;
        for (int down = 0; down < object->side; ++down)
            for (int across = 0; across < object->side; ++across)
                if (column + across < kMapWidth && row + down < kMapWidth)
                    squares.set(
                        static_cast<std::size_t>((row + down) * kMapWidth + column + across));
    }
    return squares;
}

} // namespace cellforge::fuzz
