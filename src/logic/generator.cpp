#include "logic/generator.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logic/errors.h"
#include "logic/integer_text.h"
#include "logic/kind_traits.h"

namespace cellforge {

namespace {

void appendDecimal(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

std::int64_t decimalLength(std::int64_t value) {
    std::int64_t length = value < 0 ? 2 : 1;
    for (std::int64_t magnitude = value < 0 ? -value : value; magnitude >= 10; magnitude /= 10)
        ++length;
    return length;
}

// The largest value above `value` that is written with as many characters.
std::int64_t endOfLengthBand(std::int64_t value) {
    if (value < 0) {
        std::int64_t bandStart = -1; // -1 .. -9, then -10 .. -99, ...
        while (bandStart * 10 >= value)
            bandStart *= 10;
        return bandStart;
    }
    std::int64_t bandEnd = 9;
    while (bandEnd < value)
        bandEnd = bandEnd * 10 + 9;
    return bandEnd;
}

// Total length of first, first + step, ... (count terms) written in decimal,
// one band of equal length at a time.
std::int64_t sumDecimalLengths(std::int64_t first, std::int64_t step, std::int64_t count) {
    std::int64_t total = 0;
    while (count > 0) {
        const std::int64_t inBand = std::min(count, (endOfLengthBand(first) - first) / step + 1);
        total += inBand * decimalLength(first);
        first += inBand * step;
        count -= inBand;
    }
    return total;
}

// Characters as the user counts them: UTF-8 continuation bytes do not count.
std::int64_t characterCount(std::string_view text) {
    std::int64_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

std::string_view roleName(Role role) {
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

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos ||
           text.find("\u2028") != std::string_view::npos ||
           text.find("\u2029") != std::string_view::npos;
}

// U+FDD0 and U+FDD1 are no characters of any text, but a text editor may take
// them as structure and split the line there.
bool holdsNonCharacter(std::string_view text) {
    return text.find("\uFDD0") != std::string_view::npos ||
           text.find("\uFDD1") != std::string_view::npos;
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

// The passes the run makes. A spacing that is no integer text still gets its
// one pass before it is read; one of 0 or less would never carry the position
// past the last, and counts as more passes than any run may make, so that the
// count stays defined without the refusal that comes first.
std::int64_t passCount(std::int32_t first, std::int32_t last, std::optional<std::int32_t> spacing) {
    if (!spacing)
        return 1;
    if (*spacing <= 0)
        return kMaxRunLines + 1;
    return (std::int64_t{last} - first) / *spacing + 1;
}

// Turns down, before any line, a run that could never end, would exceed the
// limits, or would split its own lines.
void checkRun(const PlacementRequest& request, const LineLayout& layout, std::int32_t first,
              std::int32_t last, int lineCountBefore) {
    const std::string& spacingText = request[Role::Spacing];
    const std::optional<std::int32_t> spacing = tryParseIntegerText(spacingText);
    if (spacing && *spacing <= 0)
        throw ERunRefused("The spacing '" + spacingText + "' must be greater than 0");

    for (Role r : rolesOf(request.kind)) {
        if (!isCopiedAsText(r))
            continue;
        if (holdsLineBreak(request[r]))
            throw ERunRefused("The " + std::string(roleName(r)) +
                              " holds a line break, which an object line cannot hold");
        if (holdsNonCharacter(request[r]))
            throw ERunRefused("The " + std::string(roleName(r)) +
                              " holds a character that an object line cannot hold");
    }

    const std::int64_t passes = passCount(first, last, spacing);
    const auto linesPerPass = static_cast<std::int64_t>(layout.suffixes.size());
    const std::int64_t lines = passes * linesPerPass;
    if (lines > kMaxRunLines)
        throw ERunRefused("This run would add " + std::to_string(lines) +
                          " lines; a run may add at most " + std::to_string(kMaxRunLines));

    const std::int64_t fixedPerLine = characterCount(layout.prefix) +
                                      characterCount(layout.suffixes.front()) +
                                      static_cast<std::int64_t>(kLineBreak.size());
    const std::int64_t characters =
        lines * fixedPerLine + sumDecimalLengths(lineCountBefore - 1, 1, lines) +
        linesPerPass * sumDecimalLengths(first, spacing.value_or(1), passes);
    if (characters > kMaxRunCharacters)
        throw ERunRefused("This run would add " + std::to_string(characters) +
                          " characters; a run may add at most " +
                          std::to_string(kMaxRunCharacters));
}

} // namespace

std::int64_t generate(const PlacementRequest& request, LineSink& target) {
    std::int32_t position = parseIntegerText(request[Role::FirstPosition]);
    std::int32_t last = parseIntegerText(request[Role::LastPosition]);
    if (position > last)
        return 0;

    const LineLayout layout(request);
    checkRun(request, layout, position, last, target.lineCount());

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
        // position are read again at every pass, as the run's rules say: a bad
        // spacing strikes only after the first pass.
        position = addChecked(position, parseIntegerText(request[Role::Spacing]));
        last = parseIntegerText(request[Role::LastPosition]);
    }
    return appended;
}

} // namespace cellforge
