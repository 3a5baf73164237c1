#pragma once

// The placement every benchmark runs: infantry on every sub-position, spacing 1,
// so that a whole map row costs five lines per position.

#include <cstdint>
#include <string>

#include "logic/placement.h"

namespace cellforge::bench {

inline constexpr int kLinesPerPosition = 5;

// Infantry on positions 0 .. lines / 5 - 1: `lines` object lines.
inline PlacementRequest infantryRun(std::int64_t lines) {
    PlacementRequest request;
    request.kind = Kind::Infantry;
    request.texts = {"MULTI3", "E1",  "256",  "0", std::to_string(lines / kLinesPerPosition - 1),
                     "1",      "128", "Hunt", "5"};
    return request;
}

// A whole 128 x 128 map, and the most lines one run may add.
inline constexpr std::int64_t kWholeMapLines = 128 * 128 * kLinesPerPosition;
inline constexpr std::int64_t kRunLimitLines = 1'000'000;

} // namespace cellforge::bench
