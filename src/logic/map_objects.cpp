#include "logic/map_objects.h"

#include <algorithm>
#include <limits>
#include <string>

#include "logic/catalogue.h"
#include "logic/kind_traits.h"

namespace cellforge {

namespace {

// The fields after "=" in a kind's object lines: player, type code, health,
// position, the roles after the position, then the fixed tail's own.
std::size_t fieldCount(Kind kind) {
    const KindTraits& traits = kindTraits(kind);
    return 4 + traits.afterPosition.size() +
           static_cast<std::size_t>(std::ranges::count(traits.lineTail, ','));
}

constexpr std::size_t kTypeCodeField = 1;
constexpr std::size_t kPositionField = 3;

// Decimal digits with an optional "-", as the generator writes a number.
template <class Char> std::optional<std::int64_t> plainDecimal(std::basic_string_view<Char> text) {
    const bool negative = !text.empty() && text.front() == Char('-');
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (const Char c : text) {
        if (c < Char('0') || c > Char('9'))
            return std::nullopt;
        value = value * 10 + (c - Char('0'));
    }
    return negative ? -value : value;
}

// The footprint of a building's type code; 1 for a code the catalogue lacks.
template <class Char> int footprintOf(std::basic_string_view<Char> typeCode) {
    // Type codes are short ASCII: longer or other text names no building.
    constexpr std::size_t kLongestCode = 16;
    if (typeCode.size() > kLongestCode)
        return 1;
    char code[kLongestCode];
    for (std::size_t i = 0; i < typeCode.size(); ++i) {
        if (typeCode[i] < Char(0x20) || typeCode[i] > Char(0x7e))
            return 1;
        code[i] = static_cast<char>(typeCode[i]);
    }
    return buildingFootprint(std::string_view(code, typeCode.size())).value_or(1);
}

template <class Char>
std::optional<PlacedObject> parse(Kind kind, std::basic_string_view<Char> line) {
    const std::size_t equals = line.find(Char('='));
    if (equals == std::basic_string_view<Char>::npos || !plainDecimal(line.substr(0, equals)))
        return std::nullopt;
    const std::size_t fields = fieldCount(kind);
    std::array<std::basic_string_view<Char>, kPositionField + 1> wanted{};
    std::size_t field = 0;
    std::size_t start = equals + 1;
    for (std::size_t at = start; at <= line.size(); ++at) {
        if (at < line.size() && line[at] != Char(','))
            continue;
        if (field >= fields)
            return std::nullopt;
        if (field < wanted.size())
            wanted[field] = line.substr(start, at - start);
        ++field;
        start = at + 1;
    }
    if (field != fields)
        return std::nullopt;
    const std::optional<std::int64_t> position = plainDecimal(wanted[kPositionField]);
    if (!position || *position < std::numeric_limits<std::int32_t>::min() ||
        *position > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return PlacedObject{static_cast<std::int32_t>(*position),
                        kind == Kind::Buildings ? footprintOf(wanted[kTypeCodeField]) : 1};
}

class SquareMarker final : public LineReader {
public:
    explicit SquareMarker(Kind kind)
        : kind_(kind) {}

    void line(std::string_view text) override { mark(parse(kind_, text)); }
    void line(std::u16string_view text) override { mark(parse(kind_, text)); }

    SquareSet squares;

private:
    void mark(std::optional<PlacedObject> object) {
        if (object && mapSquareOf(object->position))
            markFootprint(squares, object->position, object->side);
    }

    Kind kind_;
};

} // namespace

std::optional<PlacedObject> parseObjectLine(Kind kind, std::string_view line) {
    return parse(kind, line);
}

std::optional<PlacedObject> parseObjectLine(Kind kind, std::u16string_view line) {
    return parse(kind, line);
}

SquareSet heldSquares(Kind kind, const Section& section) {
    SquareMarker marker(kind);
    section.readLines(marker);
    return marker.squares;
}

const HeldSquares& HeldSquaresCache::read(const Sections& sections) {
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Source& source = read_[i];
        const Section* section = sections[i];
        if (source.section == section && section && source.revision == section->revision())
            continue;
        held_[i] = section ? heldSquares(kAllKinds[i], *section) : SquareSet();
        source = {section, section ? section->revision() : 0};
    }
    return held_;
}

} // namespace cellforge
