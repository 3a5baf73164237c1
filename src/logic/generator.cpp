#include "logic/generator.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logic/errors.h"
#include "logic/hidden_characters.h"
#include "logic/integer_text.h"
#include "logic/kind_traits.h"

namespace cellforge {

namespace {

// The longest an index or a position can be written: "-2147483648".
constexpr std::int64_t kLongestNumber = 11;

void appendDecimal(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

} // namespace

std::string_view fieldName(Role role) {
    switch (role) {
    case Role::Player:
        return "player";
    case Role::TypeCode:
        return "type code";
    case Role::Health:
        return "health";
    case Role::FirstPosition:
        return "first position";
    case Role::LastPosition:
        return "last position";
    case Role::Spacing:
        return "spacing";
    case Role::Direction:
        return "direction";
    case Role::Order:
        return "order";
    case Role::SubPosition:
        return "sub-position";
    }
    return "field";
}

namespace {

// The first of `marks` in `text`: its byte offset and length.
std::optional<TextSpan> firstOf(std::string_view text,
                                std::initializer_list<std::string_view> marks) {
    std::optional<TextSpan> first;
    for (std::string_view mark : marks) {
        const auto at = text.find(mark);
        if (at != std::string_view::npos && (!first || at < first->offset))
            first = TextSpan{at, mark.size()};
    }
    return first;
}

// A line break would split the object line; CR LF counts as one.
std::optional<TextSpan> firstLineBreak(std::string_view text) {
    return firstOf(text, {"\r\n", "\r", "\n", "\u2028", "\u2029"});
}

// U+FDD0 and U+FDD1 are no characters of any text, but a text editor may take
// them as structure and split the line there.
std::optional<TextSpan> firstNonCharacter(std::string_view text) {
    return firstOf(text, {"\uFDD0", "\uFDD1"});
}

// What a role puts after the position, one text per line of a pass: a
// sub-position of exactly "5" stands for the five places of the square.
std::vector<std::string> piecesOf(Role role, const std::string& text) {
    if (role == Role::SubPosition && text == "5")
        return {"0", "1", "2", "3", "4"};
    return {text};
}

// Everything of an object line but its index and position, worked out once
// per run: "=" player "," type "," health ","  <position>  "," direction ...
struct LineLayout {
    std::string prefix;
    std::vector<std::string> suffixes; // one per line of a pass

    explicit LineLayout(const PlacementRequest& request) {
        prefix = "=" + request[Role::Player] + "," + request[Role::TypeCode] + "," +
                 request[Role::Health] + ",";
        const KindTraits& traits = kindTraits(request.kind);
        suffixes = {""};
        for (Role role : traits.afterPosition) {
            std::vector<std::string> longer;
            for (const std::string& suffix : suffixes)
                for (const std::string& piece : piecesOf(role, request[role]))
                    longer.push_back(suffix + "," + piece);
            suffixes = std::move(longer);
        }
        for (std::string& suffix : suffixes)
            suffix += traits.lineTail;
    }
};

void refuseTextsThatBreakLines(const PlacementRequest& request) {
    for (Role role : kindTraits(request.kind).roles) {
        if (!isCopiedAsText(role))
            continue;
        const std::string name(fieldName(role));
        if (const auto found = firstLineBreak(request[role]))
            throw EFieldRefused("The " + name +
                                    " holds a line break, which an object line cannot hold",
                                role, *found);
        if (const auto found = firstNonCharacter(request[role]))
            throw EFieldRefused(
                "The " + name + " holds a character that an object line cannot hold", role, *found);
        // The field shows nothing of it, and the line would not show it either.
        if (const auto hidden = firstHiddenCharacter(request[role]))
            throw EFieldRefused("The " + name + " holds " + hiddenCharacterName(hidden->code) +
                                    ", which does not show; an object line cannot hold it",
                                role, hidden->where);
    }
}

// Turns down, before any line, a run that could never end, would split its own
// lines or would exceed the limits. A spacing that is no integer text is let
// through: the run fails on it after its first pass.
void refuse(const PlacementRequest& request, const LineLayout& layout, std::int32_t first,
            std::int32_t last) {
    const std::string& spacingText = request[Role::Spacing];
    const std::optional<std::int32_t> spacing = tryParseIntegerText(spacingText);
    if (spacing && *spacing <= 0)
        throw ERunRefused("The spacing '" + spacingText + "' must be greater than 0");

    refuseTextsThatBreakLines(request);

    const std::int64_t passes = spacing ? (std::int64_t{last} - first) / *spacing + 1 : 1;
    const std::int64_t lines = passes * std::ssize(layout.suffixes);
    if (lines > kMaxRunLines)
        throw ERunRefused("This run would add " + std::to_string(lines) +
                          " lines; a run may add at most " + std::to_string(kMaxRunLines));

    // A bound, not a count: every index and position as long as they can be.
    const std::int64_t longestLine = std::ssize(layout.prefix) +
                                     std::ssize(layout.suffixes.front()) + 2 * kLongestNumber +
                                     std::ssize(kLineBreak);
    if (lines * longestLine > kMaxRunCharacters)
        throw ERunRefused("This run could add up to " + std::to_string(lines * longestLine) +
                          " characters; a run may add at most " +
                          std::to_string(kMaxRunCharacters));
}

// A run that has passed its checks: its positions as read at its start, and
// its lines but for their numbers.
struct CheckedRun {
    std::int32_t first;
    std::int32_t last;
    LineLayout layout;
};

// None for a first position after the last: that run writes nothing.
std::optional<CheckedRun> checked(const PlacementRequest& request) {
    const std::int32_t first = parseIntegerText(request[Role::FirstPosition]);
    const std::int32_t last = parseIntegerText(request[Role::LastPosition]);
    if (first > last)
        return std::nullopt;
    CheckedRun run{first, last, LineLayout(request)};
    refuse(request, run.layout, first, last);
    return run;
}

} // namespace

void checkRun(const PlacementRequest& request) {
    checked(request);
}

RunVerdict judgeRun(const PlacementRequest& request) {
    RunVerdict verdict;
    for (Role role : kindTraits(request.kind).roles) {
        if (request[role].empty()) {
            verdict.required = role;
            break;
        }
    }
    try {
        const std::optional<CheckedRun> run = checked(request);
        if (!run) {
            verdict.firstAfterLast = true;
            return verdict;
        }
        verdict.first = run->first;
        verdict.linesPerPosition = std::ssize(run->layout.suffixes);
        // As generate() goes: a spacing that is no integer text fails after
        // the first position's lines, a step past the 32-bit range after the
        // last position's.
        const std::string& spacingText = request[Role::Spacing];
        if (const std::optional<std::int32_t> spacing = tryParseIntegerText(spacingText)) {
            verdict.spacing = *spacing;
            verdict.positions = (std::int64_t{run->last} - run->first) / *spacing + 1;
            const std::int64_t lastWritten = run->first + (verdict.positions - 1) * *spacing;
            if (lastWritten + *spacing > std::numeric_limits<std::int32_t>::max())
                verdict.error = EIntOverflow().message();
        } else {
            verdict.positions = 1;
            verdict.error = EConvertError(spacingText).message();
        }
        verdict.lines = verdict.positions * verdict.linesPerPosition;
    } catch (const Error& error) {
        verdict.error = error.message();
    }
    return verdict;
}

std::int64_t generate(const PlacementRequest& request, LineSink& target) {
    const std::optional<CheckedRun> run = checked(request);
    if (!run)
        return 0;
    const LineLayout& layout = run->layout;
    std::int32_t position = run->first;
    std::int32_t last = run->last;

    std::int64_t appended = 0;
    std::string line;
    while (position <= last) {
        for (const std::string& suffix : layout.suffixes) {
            line.clear();
            appendDecimal(line, std::int64_t{target.lineCount()} - 1);
            line += layout.prefix;
            appendDecimal(line, position);
            line += suffix;
            target.appendLine(line);
            ++appended;
        }
        // Nothing changes the fields during a run, yet the spacing and the last
        // position are read again at every pass: a bad spacing strikes only
        // after the first pass.
        position = addChecked(position, parseIntegerText(request[Role::Spacing]));
        last = parseIntegerText(request[Role::LastPosition]);
    }
    return appended;
}

} // namespace cellforge
