#pragma once

#include <cstdint>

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

} // namespace cellforge
