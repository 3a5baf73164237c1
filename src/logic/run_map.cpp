#include "logic/run_map.h"

#include <algorithm>

#include "logic/errors.h"
#include "logic/generator.h"
#include "logic/integer_text.h"

namespace cellforge {

namespace {

std::optional<int> squareOf(std::optional<std::int32_t> position) {
    if (position && mapSquareOf(*position))
        return *position;
    return std::nullopt;
}

std::string times(std::int64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

RunOnMap runOnMap(const PlacementRequest& request) {
    RunOnMap map;
    const std::optional<std::int32_t> first = tryParseIntegerText(request[Role::FirstPosition]);
    const std::optional<std::int32_t> last = tryParseIntegerText(request[Role::LastPosition]);
    map.firstSquare = squareOf(first);
    map.lastSquare = squareOf(last);
    const std::optional<std::int32_t> spacing = tryParseIntegerText(request[Role::Spacing]);
    if (!first || !last || !spacing) {
        map.whyNot = !first  ? "the first position is no integer"
                     : !last ? "the last position is no integer"
                             : "the spacing is no integer";
        return map;
    }
    if (*first > *last) {
        map.whyNot = "the first position comes after the last";
        return map;
    }
    try {
        checkRun(request);
    } catch (const Error& refusal) {
        map.whyNot = refusal.message();
        return map;
    }

    // Past its checks the spacing is positive: only the positions on the map
    // are walked, at most one a square.
    const std::int64_t step = *spacing;
    map.positions = (std::int64_t{*last} - *first) / step + 1;
    std::int64_t position = *first >= 0 ? *first : *first + (step - 1 - *first) / step * step;
    const std::int64_t end = std::min<std::int64_t>(*last, kMapSquares - 1);
    std::int64_t onMap = 0;
    std::optional<std::int64_t> previousColumn;
    for (; position <= end; position += step) {
        map.marked.set(static_cast<std::size_t>(position));
        ++onMap;
        const std::int64_t column = position % kMapWidth;
        if (previousColumn && column < *previousColumn)
            ++map.wraps;
        previousColumn = column;
    }
    map.outside = map.positions - onMap;
    return map;
}

std::vector<std::string> describeRun(const RunOnMap& run) {
    if (!run.whyNot.empty())
        return {"No run: " + run.whyNot};
    std::vector<std::string> lines{"The run: " + times(run.positions, "position", "positions")};
    if (run.wraps > 0)
        lines.push_back("It wraps across the map's right edge " +
                        (run.wraps == 1 ? std::string("once") : times(run.wraps, "time", "times")));
    if (run.outside > 0)
        lines.push_back(times(run.outside, "position is", "positions are") +
                        " outside the map (0 to " + std::to_string(kMapSquares - 1) + ")");
    return lines;
}

} // namespace cellforge
