#include "logic/run_map.h"

#include <algorithm>
#include <cstdlib>

#include "logic/catalogue.h"
#include "logic/hidden_characters.h"
#include "logic/integer_text.h"

namespace cellforge {

namespace {

std::optional<int> squareOf(std::string_view text) {
    const std::optional<std::int32_t> position = tryParseIntegerText(text);
    if (position && mapSquareOf(*position))
        return *position;
    return std::nullopt;
}

std::string count(std::int64_t number, const char* one, const char* many) {
    return std::to_string(number) + " " + (number == 1 ? one : many);
}

std::string span(const char* what, int from, int to) {
    return from == to
               ? std::string(what) + " " + std::to_string(from)
               : std::string(what) + "s " + std::to_string(from) + " to " + std::to_string(to);
}

// The step from one position of a run to the next on the map, in columns
// and rows: the way it goes within the map, and the way it goes where it
// runs over an edge and on in a later row. A step of up to half the map's
// width to the right goes right; a longer one goes left, one row further.
struct Steps {
    int columns;
    int rows;
    bool leftward;

    explicit Steps(std::int32_t spacing)
        : columns(spacing % kMapWidth)
        , rows(spacing / kMapWidth)
        , leftward(columns > kMapWidth / 2) {
        if (leftward) {
            columns -= kMapWidth;
            ++rows;
        }
    }

    // Whether the step from a square of `column` breaks at an edge.
    bool wrapsFrom(int column) const {
        return column + columns >= kMapWidth || column + columns < 0;
    }
};

RunShape shapeOf(const Steps& steps, std::int64_t onMap, std::int64_t wraps) {
    if (onMap == 0)
        return RunShape::None;
    if (onMap == 1)
        return RunShape::OnePosition;
    const bool diagonal = std::abs(steps.columns) == steps.rows;
    if (wraps == 0) {
        if (steps.rows == 0)
            return RunShape::RowSegment;
        if (steps.columns == 0)
            return RunShape::Column;
        return diagonal ? RunShape::Diagonal : RunShape::SlantedLine;
    }
    if (steps.rows == 0)
        return RunShape::SeveralRows;
    return diagonal ? RunShape::SeveralDiagonals : RunShape::SeveralSlantedLines;
}

// The run's buildings that share a square with another of them: each
// square remembers the first building on it.
void findOverlaps(RunOnMap& map) {
    if (map.footprint <= 1)
        return;
    std::vector<int> firstOn(kMapSquares, -1);
    std::vector<bool> overlaps(map.positionsOnMap.size(), false);
    const int side = map.footprint;
    for (std::size_t building = 0; building < map.positionsOnMap.size(); ++building) {
        const int corner = map.positionsOnMap[building];
        const int columns = std::min(side, kMapWidth - corner % kMapWidth);
        const int rows = std::min(side, kMapWidth - corner / kMapWidth);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const auto square = static_cast<std::size_t>(corner + row * kMapWidth + column);
                int& first = firstOn[square];
                if (first < 0) {
                    first = static_cast<int>(building);
                    continue;
                }
                overlaps[building] = true;
                overlaps[static_cast<std::size_t>(first)] = true;
                map.overlapped.set(square);
            }
    }
    map.overlapping = std::ranges::count(overlaps, true);
}

void walk(RunOnMap& map, const PlacementRequest& request) {
    const RunVerdict& verdict = map.verdict;
    const std::int64_t step = verdict.spacing;
    const std::int64_t first = verdict.first;
    const std::int64_t last = first + (verdict.positions - 1) * step;
    if (request.kind == Kind::Buildings)
        map.footprint = buildingFootprint(request[Role::TypeCode]).value_or(1);

    // Only the positions on the map are walked, at most one a square.
    std::int64_t position = first >= 0 ? first : first + (step - 1 - first) / step * step;
    const std::int64_t end = std::min<std::int64_t>(last, kMapSquares - 1);
    const Steps steps(verdict.spacing);
    std::int64_t onMap = 0;
    std::optional<int> previousColumn;
    for (; position <= end; position += step) {
        const int square = static_cast<int>(position);
        const MapSquare at{square % kMapWidth, square / kMapWidth};
        map.positionsOnMap.push_back(square);
        const FootprintCrossing crossing = markFootprint(map.marked, square, map.footprint);
        map.overRightEdge += crossing.rightEdge ? 1 : 0;
        map.pastMapEnd += crossing.mapEnd ? 1 : 0;
        if (onMap == 0) {
            map.from = map.to = at;
        } else {
            map.from.column = std::min(map.from.column, at.column);
            map.to.column = std::max(map.to.column, at.column);
            map.to.row = at.row;
        }
        if (previousColumn && steps.wrapsFrom(*previousColumn))
            ++map.wraps;
        previousColumn = at.column;
        ++onMap;
    }
    findOverlaps(map);
    map.outside = verdict.positions - onMap;
    map.wrapsAtLeftEdge = steps.leftward;
    map.shape = shapeOf(steps, onMap, map.wraps);
}

std::string verdictLine(const RunVerdict& verdict) {
    if (verdict.required)
        return "Ok does nothing: the " + std::string(fieldName(*verdict.required)) + " is required";
    if (verdict.firstAfterLast)
        return "Ok writes no line: the first position comes after the last";
    // As the error box will show it.
    const std::string shows = "shows \"" + withHiddenCharactersShown(verdict.error) + ".\"";
    if (verdict.lines == 0)
        return "Ok writes no line and " + shows;
    std::string line = "Ok writes " + count(verdict.lines, "line", "lines");
    if (verdict.linesPerPosition > 1)
        line += verdict.positions == 1
                    ? " at one position"
                    : ", " + std::to_string(verdict.linesPerPosition) + " at each of " +
                          std::to_string(verdict.positions) + " positions";
    if (!verdict.error.empty())
        line += ", then " + shows;
    return line;
}

// Which of the indices Ok writes (from the target's line count minus one on)
// the section already holds: a scenario reader keeps one line of an index.
std::string standingIndexLine(const RunVerdict& verdict, const TargetSection& target) {
    if (verdict.lines == 0)
        return {};
    const std::int64_t first = std::int64_t{target.lineCount} - 1;
    const std::int64_t last = first + verdict.lines - 1;
    const auto from = std::ranges::lower_bound(target.indices, first);
    const auto to = std::upper_bound(from, target.indices.end(), last);
    if (from == to)
        return {};
    // Runs of three or more read "3 to 5"; the first few pieces are named.
    std::vector<std::string> pieces;
    std::int64_t more = 0;
    constexpr std::size_t kPiecesTold = 3;
    for (auto at = from; at != to;) {
        auto end = at + 1;
        while (end != to && *end == *(end - 1) + 1)
            ++end;
        const std::int64_t count = end - at;
        if (pieces.size() >= kPiecesTold)
            more += count;
        else if (count >= 3)
            pieces.push_back(std::to_string(*at) + " to " + std::to_string(*(end - 1)));
        else
            for (auto i = at; i != end; ++i)
                if (pieces.size() < kPiecesTold)
                    pieces.push_back(std::to_string(*i));
                else
                    ++more;
        at = end;
    }
    std::string told;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            told += i + 1 == pieces.size() && more == 0 ? " and " : ", ";
        told += pieces[i];
    }
    if (more > 0)
        told += " and " + std::to_string(more) + " more";
    const bool one = to - from == 1;
    return std::string("The section already holds ") + (one ? "index " : "indices ") + told +
           ", which Ok would write again";
}

std::string overlapLine(const RunOnMap& run) {
    const auto buildings = static_cast<std::int64_t>(run.positionsOnMap.size());
    if (run.overlapping == buildings)
        return "Each of the " + std::to_string(buildings) + " buildings overlaps another of them";
    return std::to_string(run.overlapping) + " of the " + std::to_string(buildings) +
           " buildings overlap another of them";
}

// What the hint calls a shape; empty for none.
const char* shapeName(RunShape shape) {
    switch (shape) {
    case RunShape::None:
        break;
    case RunShape::OnePosition:
        return "One position";
    case RunShape::RowSegment:
        return "A row segment";
    case RunShape::Column:
        return "A column";
    case RunShape::Diagonal:
        return "A diagonal";
    case RunShape::SlantedLine:
        return "A slanted line";
    case RunShape::SeveralRows:
        return "Several rows";
    case RunShape::SeveralDiagonals:
        return "Several diagonals";
    case RunShape::SeveralSlantedLines:
        return "Several slanted lines";
    }
    return "";
}

// "A row segment: 3 positions in row 7, columns 104 to 106": the one row or
// column of a row segment or a column first, the columns first otherwise.
std::string shapeLine(const RunOnMap& run) {
    const std::string columns = span("column", run.from.column, run.to.column);
    const std::string rows = span("row", run.from.row, run.to.row);
    const std::string name = shapeName(run.shape);
    if (run.shape == RunShape::OnePosition)
        return name + ": " + columns + ", " + rows;
    const std::string spanned =
        run.shape == RunShape::RowSegment ? rows + ", " + columns : columns + ", " + rows;
    return name + ": " + count(run.positions - run.outside, "position", "positions") + " in " +
           spanned;
}

std::string outsideLine(const RunOnMap& run) {
    const std::string map = " outside the map (0 to " + std::to_string(kMapSquares - 1) + ")";
    if (run.outside == run.positions)
        return run.positions == 1 ? "The position is" + map
                                  : "All " + std::to_string(run.positions) + " positions are" + map;
    return count(run.outside, "position is", "positions are") + map;
}

std::string footprintLine(std::int64_t buildings, const char* crossOne, const char* crossMany) {
    return buildings == 1
               ? std::string("The footprint of 1 building ") + crossOne
               : "The footprints of " + std::to_string(buildings) + " buildings " + crossMany;
}

// What an object of a kind is called where the hint counts the squares.
struct ObjectWords {
    const char* some; // "a unit"
    const char* none; // "no unit"
};

ObjectWords objectWords(Kind kind) {
    switch (kind) {
    case Kind::Buildings:
        break;
    case Kind::Units:
        return {"a unit", "no unit"};
    case Kind::Ships:
        return {"a ship", "no ship"};
    case Kind::Infantry:
        return {"infantry", "no infantry"};
    }
    return {"a building", "no building"};
}

std::string heldLine(Kind kind, const RunOnMap& run, const HeldSquares& held) {
    const auto index = [](Kind k) { return static_cast<std::size_t>(k); };
    const std::size_t squares = run.marked.count();
    const std::size_t own = (run.marked & held[index(kind)]).count();
    const std::size_t onBuilding = (run.marked & held[index(Kind::Buildings)]).count();
    const std::string all = std::to_string(squares);
    if (kind == Kind::Buildings) {
        if (squares == 1)
            return onBuilding ? "The square already lies on a building"
                              : "The square lies on no building yet";
        if (onBuilding == 0)
            return "None of the " + all + " squares lies on a building yet";
        return std::to_string(onBuilding) + " of the " + all + " squares already " +
               (onBuilding == 1 ? "lies" : "lie") + " on a building";
    }
    const ObjectWords words = objectWords(kind);
    if (squares == 1)
        return std::string(own ? "The square already holds " + std::string(words.some)
                               : "The square holds " + std::string(words.none) + " yet") +
               (onBuilding ? "; it is on a building" : "; it is on no building");
    const std::string holding = own == 0
                                    ? "None of the " + all + " squares holds " + words.some + " yet"
                                    : std::to_string(own) + " of the " + all + " squares already " +
                                          (own == 1 ? "holds " : "hold ") + words.some;
    const std::string onBuildings =
        onBuilding == 0
            ? "none is on a building"
            : std::to_string(onBuilding) + (onBuilding == 1 ? " is" : " are") + " on a building";
    return holding + "; " + onBuildings;
}

} // namespace

RunOnMap runOnMap(const PlacementRequest& request) {
    RunOnMap map;
    map.verdict = judgeRun(request);
    map.firstSquare = squareOf(request[Role::FirstPosition]);
    map.lastSquare = squareOf(request[Role::LastPosition]);
    // Without a spacing there is no telling where the run goes.
    map.positions = request[Role::Spacing].empty() ? 0 : map.verdict.positions;
    if (map.positions > 0)
        walk(map, request);
    return map;
}

namespace {

std::vector<std::string> describeRun(Role role, const PlacementRequest& request,
                                     const RunOnMap& run, const HeldSquares& held,
                                     const TargetSection& target) {
    std::vector<std::string> lines;
    if (request[role].empty())
        lines.emplace_back("Required");
    else if (role != Role::Spacing)
        if (std::string square = describeMapSquare(request[role]); !square.empty())
            lines.push_back(std::move(square));
    lines.push_back(verdictLine(run.verdict));
    if (std::string standing = standingIndexLine(run.verdict, target); !standing.empty())
        lines.push_back(std::move(standing));
    if (run.positions == 0)
        return lines;
    if (run.shape != RunShape::None)
        lines.push_back(shapeLine(run));
    if (run.wraps > 0)
        lines.push_back(std::string("It wraps across the map's ") +
                        (run.wrapsAtLeftEdge ? "left" : "right") + " edge " +
                        (run.wraps == 1 ? std::string("once") : count(run.wraps, "time", "times")));
    if (run.outside > 0)
        lines.push_back(outsideLine(run));
    if (run.footprint > 1 && run.shape != RunShape::None)
        lines.push_back("Each building covers " + std::to_string(run.footprint) + " × " +
                        std::to_string(run.footprint) + " squares");
    if (run.overlapping > 0)
        lines.push_back(overlapLine(run));
    if (run.overRightEdge > 0)
        lines.push_back(footprintLine(run.overRightEdge, "crosses the map's right edge",
                                      "cross the map's right edge"));
    if (run.pastMapEnd > 0)
        lines.push_back(
            footprintLine(run.pastMapEnd, "runs past the map's end", "run past the map's end"));
    if (run.marked.any())
        lines.push_back(heldLine(request.kind, run, held));
    return lines;
}

} // namespace

std::vector<std::string> describeHint(Role role, const PlacementRequest& request,
                                      const RunOnMap& run, const HeldSquares& held,
                                      const TargetSection& target) {
    std::vector<std::string> lines = describeRun(role, request, run, held, target);
    if (role != Role::Spacing)
        lines.emplace_back(kPickerKeyLine);
    return lines;
}

} // namespace cellforge
