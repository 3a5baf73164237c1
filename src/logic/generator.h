#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logic/placement.h"
#include "logic/section_text.h"

namespace cellforge {

// The most a single run may add; beyond this a slip of a digit would freeze the
// program and exhaust memory.
inline constexpr std::int64_t kMaxRunLines = 1'000'000;
inline constexpr std::int64_t kMaxRunCharacters = 100'000'000;

// Appends the request's object lines to `target`, numbering each by the
// target's line count just before it, and returns how many it appended.
// Throws EConvertError or EIntOverflow where the run stands (what was appended
// stays), or ERunRefused before any line for a run that could not end, would
// not fit or would break its own lines (EFieldRefused for a field's text).
std::int64_t generate(const PlacementRequest& request, LineSink& target);

// Throws what generate() throws before its first line, if anything: a first
// or last position that is no integer text, or a refusal. A first position
// after the last passes, as that run writes nothing.
void checkRun(const PlacementRequest& request);

// What Ok does with the fields as they stand, worked out without a line.
struct RunVerdict {
    // The first field that the fill check finds empty, if any: then Ok does
    // nothing. What follows tells what Ok does once every field is filled.
    std::optional<Role> required;
    // The lines that Ok appends, at how many positions, and how many lines
    // stand at each position (5 for infantry in every place of the square).
    std::int64_t lines = 0;
    std::int64_t positions = 0;
    std::int64_t linesPerPosition = 1;
    // The message that the error box then shows (without the "." it adds),
    // after those lines; empty when the run completes.
    std::string error;
    // The run writes nothing and completes: the first position comes after the last.
    bool firstAfterLast = false;
    // Where the run starts and how far apart its positions are; valid when
    // `positions` is not 0.
    std::int32_t first = 0;
    std::int32_t spacing = 1;
};

RunVerdict judgeRun(const PlacementRequest& request);

// How messages name the field of a role: "first position", "type code".
std::string_view fieldName(Role role);

} // namespace cellforge
