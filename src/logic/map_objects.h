#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "logic/map_square.h"
#include "logic/placement.h"
#include "logic/section_text.h"

namespace cellforge {

// Where an object line puts its object: the position and the side of the
// square it covers (a building's footprint; 1 for every other kind, and for
// a building whose type code the catalogue does not know).
struct PlacedObject {
    std::int32_t position = 0;
    int side = 1;
    bool operator==(const PlacedObject&) const = default;
};

// The object of a line in the form that the generator writes for `kind`:
// an index, "=", then as many fields as the kind's lines have, the position
// plain decimal text among them. None for any other line (a header, a line
// being typed, one of another section's form).
std::optional<PlacedObject> parseObjectLine(Kind kind, std::string_view line);
std::optional<PlacedObject> parseObjectLine(Kind kind, std::u16string_view line);

// The squares on the map that a section's object lines cover; lines that do
// not parse, and objects off the map, cover none.
SquareSet heldSquares(Kind kind, const Section& section);

// What the four sections hold, by kind.
using HeldSquares = std::array<SquareSet, kAllKinds.size()>;

// The four sections' squares, each read again only when its text has changed
// since it was last read.
class HeldSquaresCache {
public:
    using Sections = std::array<const Section*, kAllKinds.size()>;

    // Those of the `wanted` kinds as the sections stand; the others as they
    // were last read.
    const HeldSquares& read(const Sections& sections, std::span<const Kind> wanted = kAllKinds);
    // The indices that the lines of a kind's section begin with ("3=..."),
    // object lines or not, in order and each once, as last read.
    std::span<const std::int32_t> indices(Kind kind) const {
        return indices_[static_cast<std::size_t>(kind)];
    }

private:
    struct Source {
        const Section* section = nullptr;
        std::uint64_t revision = 0;
    };
    std::array<Source, kAllKinds.size()> read_{};
    HeldSquares held_{};
    std::array<std::vector<std::int32_t>, kAllKinds.size()> indices_{};
};

} // namespace cellforge
