// Runs the object line generator on arbitrary field texts into an arbitrary
// existing text and checks the outcome against a plain model of the run: which
// error (if any), how many lines, and the exact text afterwards; that the
// judgement made before the run tells the same; and that the lines read back
// as objects on the map.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/errors.h"
#include "logic/generator.h"
#include "logic/hidden_characters.h"
#include "logic/kind_traits.h"
#include "logic/map_objects.h"
#include "logic/section_text.h"
#include "reference_integer_text.h"

namespace {

using cellforge::Kind;
using cellforge::PlacementRequest;
using cellforge::Role;
using cellforge::fuzz::referenceIntegerText;

// Runs longer than this are skipped unless they are refused anyway, so that
// every input stays quick.
constexpr std::int64_t kMaxModelledLines = 4096;

enum class Outcome { Completed, Refused, ConvertError, Overflow };

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Completed:
        return "completed";
    case Outcome::Refused:
        return "refused";
    case Outcome::ConvertError:
        return "conversion error";
    case Outcome::Overflow:
        return "overflow";
    }
    return "?";
}

struct Expectation {
    Outcome outcome = Outcome::Completed;
    std::vector<std::string> lines;
};

std::string decimal(std::int64_t value) {
    return std::to_string(value);
}

int lineBreakCount(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\r' && text[i + 1] == '\n')
            ++count;
    return count;
}

bool endsWithLineBreak(std::string_view text) {
    return text.size() >= 2 && text[text.size() - 2] == '\r' && text.back() == '\n';
}

int referenceLineCount(std::string_view text) {
    return lineBreakCount(text) + (!text.empty() && !endsWithLineBreak(text) ? 1 : 0);
}

bool cannotStandInALine(std::string_view text) {
    return text.find('\r') != std::string_view::npos || text.find('\n') != std::string_view::npos ||
           text.find("\xE2\x80\xA8") != std::string_view::npos ||
           text.find("\xE2\x80\xA9") != std::string_view::npos ||
           text.find("\xEF\xB7\x90") != std::string_view::npos || // U+FDD0
           text.find("\xEF\xB7\x91") != std::string_view::npos || // U+FDD1
           cellforge::firstHiddenCharacter(text).has_value();
}

std::vector<Role> copiedRoles(Kind kind) {
    std::vector<Role> roles{Role::Player, Role::TypeCode, Role::Health, Role::Direction};
    if (kind != Kind::Buildings)
        roles.push_back(Role::Order);
    if (kind == Kind::Infantry)
        roles.push_back(Role::SubPosition);
    return roles;
}

// The part of each line after its position, one entry per line of a pass.
std::vector<std::string> tails(const PlacementRequest& r) {
    const std::string direction = "," + r[Role::Direction];
    switch (r.kind) {
    case Kind::Buildings:
        return {direction + ",None,1,0"};
    case Kind::Units:
    case Kind::Ships:
        return {direction + "," + r[Role::Order] + ",None"};
    case Kind::Infantry:
        if (r[Role::SubPosition] == "5")
            return {direction + "," + r[Role::Order] + ",0,None",
                    direction + "," + r[Role::Order] + ",1,None",
                    direction + "," + r[Role::Order] + ",2,None",
                    direction + "," + r[Role::Order] + ",3,None",
                    direction + "," + r[Role::Order] + ",4,None"};
        return {direction + "," + r[Role::Order] + "," + r[Role::SubPosition] + ",None"};
    }
    return {};
}

// What the run must do; nullopt for a run too long to model quickly.
std::optional<Expectation> expect(const PlacementRequest& r, int lineCountBefore) {
    Expectation e;
    const auto first = referenceIntegerText(r[Role::FirstPosition]);
    const auto last = referenceIntegerText(r[Role::LastPosition]);
    if (!first || !last) {
        e.outcome = Outcome::ConvertError;
        return e;
    }
    if (*first > *last)
        return e;

    const auto spacing = referenceIntegerText(r[Role::Spacing]);
    if (spacing && *spacing <= 0) {
        e.outcome = Outcome::Refused;
        return e;
    }
    for (Role role : copiedRoles(r.kind)) {
        if (cannotStandInALine(r[role])) {
            e.outcome = Outcome::Refused;
            return e;
        }
    }

    const std::vector<std::string> pieces = tails(r);
    const auto perPass = static_cast<std::int64_t>(pieces.size());
    const std::int64_t step = spacing.value_or(1);
    const std::int64_t passes = spacing ? (std::int64_t{*last} - *first) / step + 1 : 1;
    const std::int64_t lines = passes * perPass;
    if (lines > cellforge::kMaxRunLines) {
        e.outcome = Outcome::Refused;
        return e;
    }
    const std::string head =
        "=" + r[Role::Player] + "," + r[Role::TypeCode] + "," + r[Role::Health] + ",";
    // The limit is a bound: every index and position at its longest, 11 characters.
    const std::int64_t longestLine = std::ssize(head) + std::ssize(pieces.front()) + 2 + 22;
    if (lines * longestLine > cellforge::kMaxRunCharacters) {
        e.outcome = Outcome::Refused;
        return e;
    }
    if (lines > kMaxModelledLines)
        return std::nullopt;

    std::int64_t index = lineCountBefore - 1;
    for (std::int64_t pass = 0; pass < passes; ++pass) {
        const std::int64_t position = *first + pass * step;
        for (const std::string& tail : pieces)
            e.lines.push_back(decimal(index++) + head + decimal(position) + tail);
    }
    if (!spacing)
        e.outcome = Outcome::ConvertError; // read after the first pass
    else if (*first + passes * step > INT32_MAX)
        e.outcome = Outcome::Overflow; // the step after the last pass
    return e;
}

// The text after appending `lines`, by the append rule: a text that is empty
// or ends in a line break gets line + break, any other text break + line.
std::string appended(std::string text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (text.empty() || endsWithLineBreak(text))
            text += line + "\r\n";
        else
            text += "\r\n" + line;
    }
    return text;
}

[[noreturn]] void fail(const char* what, Outcome expected, Outcome actual) {
    std::fprintf(stderr, "generator mismatch: %s (expected %s, got %s)\n", what,
                 outcomeName(expected), outcomeName(actual));
    std::abort();
}

// A position field: raw bytes, or a number written in one of the accepted
// forms, near the first position where that keeps the run short.
std::string positionText(FuzzedDataProvider& in, std::int32_t nearTo) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return in.ConsumeRandomLengthString(64);
    case 1:
        return std::string(in.ConsumeIntegralInRange(0, 3), ' ') +
               decimal(in.ConsumeIntegral<std::int32_t>());
    case 2: {
        char hex[16];
        std::snprintf(hex, sizeof hex, "$%X", in.ConsumeIntegral<std::uint32_t>());
        return hex;
    }
    default: {
        const std::int64_t value = std::int64_t{nearTo} + in.ConsumeIntegralInRange(-4, 40);
        return decimal(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    PlacementRequest request;
    request.kind = static_cast<Kind>(in.ConsumeIntegralInRange(0, 3));
    for (const Role role : cellforge::kindTraits(request.kind).roles) {
        if (role == Role::FirstPosition) {
            request[role] = positionText(in, 0);
        } else if (role == Role::LastPosition || role == Role::Spacing) {
            const auto first = referenceIntegerText(request[Role::FirstPosition]);
            request[role] = positionText(in, role == Role::Spacing ? 0 : first.value_or(0));
        } else {
            request[role] = in.ConsumeRandomLengthString(in.remaining_bytes());
        }
    }
    const std::string before = in.ConsumeRemainingBytesAsString();

    cellforge::SectionText target(before);
    const int countBefore = referenceLineCount(before);
    if (target.lineCount() != countBefore)
        fail("line count of the existing text", Outcome::Completed, Outcome::Completed);

    const std::optional<Expectation> expected = expect(request, countBefore);
    if (!expected)
        return 0;

    Outcome actual = Outcome::Completed;
    std::int64_t reported = -1;
    std::string message;
    try {
        reported = cellforge::generate(request, target);
    } catch (const cellforge::ERunRefused& error) {
        actual = Outcome::Refused;
        message = error.message();
    } catch (const cellforge::EConvertError& error) {
        actual = Outcome::ConvertError;
        message = error.message();
    } catch (const cellforge::EIntOverflow& error) {
        actual = Outcome::Overflow;
        message = error.message();
    }

    if (actual != expected->outcome)
        fail("outcome", expected->outcome, actual);
    if (target.text() != appended(before, expected->lines))
        fail("text after the run", expected->outcome, actual);
    const auto lineCountAfter = countBefore + static_cast<std::int64_t>(expected->lines.size());
    if (target.lineCount() != lineCountAfter || referenceLineCount(target.text()) != lineCountAfter)
        fail("line count after the run", expected->outcome, actual);
    if (actual == Outcome::Completed && reported != std::ssize(expected->lines))
        fail("reported line count", expected->outcome, actual);

    // What the hint tells of Ok beforehand is what the run did.
    const cellforge::RunVerdict verdict = cellforge::judgeRun(request);
    if (verdict.lines != std::ssize(expected->lines) || verdict.error != message)
        fail("the judgement of the run", expected->outcome, actual);

    // Each line reads back as its object where no field splits it.
    const bool splitsAField = std::ranges::any_of(copiedRoles(request.kind), [&](Role role) {
        return request[role].find(',') != std::string::npos;
    });
    if (!splitsAField) {
        for (const std::string& line : expected->lines)
            if (!cellforge::parseObjectLine(request.kind, line))
                fail("a written line read back", expected->outcome, actual);
    }
    return 0;
}
