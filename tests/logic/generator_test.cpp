#include "logic/generator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "error_message.h"
#include "logic/errors.h"

namespace cellforge {
namespace {

// A request by role, in field order: Edit1, Edit2, ...
PlacementRequest makeRequest(Kind kind, std::vector<std::string> texts) {
    PlacementRequest request;
    request.kind = kind;
    for (std::size_t i = 0; i < texts.size(); ++i)
        request.texts[i] = std::move(texts[i]);
    return request;
}

// player, type, health, first, last, spacing, direction, order
PlacementRequest units(std::string first, std::string last, std::string spacing = "1") {
    return makeRequest(Kind::Units, {"MULTI2", "1TNK", "256", std::move(first), std::move(last),
                                     std::move(spacing), "64", "Guard"});
}

PlacementRequest infantry(std::string subPosition, std::string first = "2000",
                          std::string last = "2001") {
    return makeRequest(Kind::Infantry, {"MULTI3", "E1", "256", std::move(first), std::move(last),
                                        "1", "128", "Hunt", std::move(subPosition)});
}

std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const auto& line : each)
        text += line + "\r\n";
    return text;
}

template <class E> std::string messageOf(const PlacementRequest& request, SectionText& target) {
    return testing::messageOf<E>([&] { generate(request, target); });
}

TEST(Generator, UnitsWorkedExampleAndASecondRun) {
    SectionText memo2("[UNITS]\r\n");
    EXPECT_EQ(generate(units("1000", "1002"), memo2), 3);
    EXPECT_EQ(memo2.text(), lines({"[UNITS]", "0=MULTI2,1TNK,256,1000,64,Guard,None",
                                   "1=MULTI2,1TNK,256,1001,64,Guard,None",
                                   "2=MULTI2,1TNK,256,1002,64,Guard,None"}));
    EXPECT_EQ(generate(units("1010", "1010"), memo2), 1);
    EXPECT_TRUE(memo2.text().ends_with("\r\n3=MULTI2,1TNK,256,1010,64,Guard,None\r\n"));
}

TEST(Generator, BuildingsSkipAPositionThatTheSpacingPasses) {
    SectionText memo1("[STRUCTURES]\r\n");
    generate(makeRequest(Kind::Buildings, {"MULTI1", "POWR", "256", "500", "505", "2", "0"}),
             memo1);
    EXPECT_EQ(memo1.text(),
              lines({"[STRUCTURES]", "0=MULTI1,POWR,256,500,0,None,1,0",
                     "1=MULTI1,POWR,256,502,0,None,1,0", "2=MULTI1,POWR,256,504,0,None,1,0"}));
}

TEST(Generator, ShipsUseTheUnitsFormat) {
    SectionText memo3("[SHIPS]\r\n");
    generate(makeRequest(Kind::Ships, {"MULTI4", "DD", "200", "7", "7", "1", "192", "Area guard"}),
             memo3);
    EXPECT_EQ(memo3.text(), lines({"[SHIPS]", "0=MULTI4,DD,200,7,192,Area guard,None"}));
}

TEST(Generator, InfantryWithAllPositionsWritesFiveLinesPerPosition) {
    SectionText memo4("[INFANTRY]\r\n");
    EXPECT_EQ(generate(infantry("5"), memo4), 10);
    std::vector<std::string> expected{"[INFANTRY]"};
    int index = 0;
    for (const char* position : {"2000", "2001"})
        for (int sub = 0; sub < 5; ++sub)
            expected.push_back(std::to_string(index++) + "=MULTI3,E1,256," + position +
                               ",128,Hunt," + std::to_string(sub) + ",None");
    EXPECT_EQ(memo4.text(), lines(expected));
}

TEST(Generator, InfantrySubPositionOtherThanExactlyFiveIsCopied) {
    for (const std::string sub : {"2", " 5", "05", "5 "}) {
        SectionText memo4("[INFANTRY]\r\n");
        EXPECT_EQ(generate(infantry(sub), memo4), 2) << sub;
        EXPECT_EQ(memo4.text(),
                  lines({"[INFANTRY]", "0=MULTI3,E1,256,2000,128,Hunt," + sub + ",None",
                         "1=MULTI3,E1,256,2001,128,Hunt," + sub + ",None"}));
    }
}

TEST(Generator, PositionsAndCounts) {
    struct Case {
        const char* name;
        const char *first, *last, *spacing;
        std::vector<std::string> positions;
    };
    const Case cases[] = {
        {"first equals last", "40", "40", "1", {"40"}},
        {"first above last", "41", "40", "1", {}},
        {"spacing beyond the range", "10", "12", "5", {"10"}},
        {"negative positions", "-2", "0", "1", {"-2", "-1", "0"}},
        {"forms written plainly", " $3E8", "1001", "+1", {"1000", "1001"}},
        {"leading zeros and sign", " +007", "0009", "$2", {"7", "9"}},
        {"first above last ignores a bad spacing", "5", "4", "x", {}},
        {"first above last ignores a zero spacing", "5", "4", "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionText memo2("[UNITS]\r\n");
        EXPECT_EQ(generate(units(c.first, c.last, c.spacing), memo2),
                  static_cast<std::int64_t>(c.positions.size()));
        std::vector<std::string> expected{"[UNITS]"};
        for (std::size_t i = 0; i < c.positions.size(); ++i)
            expected.push_back(std::to_string(i) + "=MULTI2,1TNK,256," + c.positions[i] +
                               ",64,Guard,None");
        EXPECT_EQ(memo2.text(), lines(expected));
    }
}

TEST(Generator, ConversionErrorsStopTheRunWhereTheyStrike) {
    struct Case {
        const char* name;
        const char *first, *last, *spacing;
        const char* badText;
        int linesLeft;
    };
    const Case cases[] = {
        {"first position", "abc", "20", "1", "abc", 0},
        {"first position with trailing space", "1000 ", "2000", "1", "1000 ", 0},
        {"last position", "10", "zz", "1", "zz", 0},
        {"spacing, after the first pass", "10", "20", "x", "x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionText memo2("[UNITS]\r\n");
        EXPECT_EQ(messageOf<EConvertError>(units(c.first, c.last, c.spacing), memo2),
                  std::string("'") + c.badText + "' är ett ogiltigt heltalsvärde");
        EXPECT_EQ(memo2.lineCount(), 1 + c.linesLeft);
    }
    SectionText memo4("[INFANTRY]\r\n");
    PlacementRequest request = infantry("5", "10", "20");
    request[Role::Spacing] = "x";
    EXPECT_THROW(generate(request, memo4), EConvertError);
    EXPECT_EQ(memo4.lineCount(), 1 + 5) << "one whole pass of five lines";
}

TEST(Generator, OverflowStrikesAfterTheLinesOfTheLastPosition) {
    SectionText memo2("[UNITS]\r\n");
    EXPECT_EQ(messageOf<EIntOverflow>(units("2147483647", "2147483647"), memo2), "Heltalsspill");
    EXPECT_EQ(memo2.text(), lines({"[UNITS]", "0=MULTI2,1TNK,256,2147483647,64,Guard,None"}));

    SectionText memo1("[STRUCTURES]\r\n");
    EXPECT_THROW(generate(makeRequest(Kind::Buildings, {"MULTI1", "SBAG", "256", "2147483640",
                                                        "2147483647", "3", "0"}),
                          memo1),
                 EIntOverflow);
    EXPECT_EQ(memo1.lineCount(), 1 + 3) << "positions 2147483640, 2147483643, 2147483646";
}

TEST(Generator, NumbersFromTheTargetsOwnLineCount) {
    SectionText emptied("");
    generate(units("1", "2"), emptied);
    EXPECT_EQ(emptied.text(),
              lines({"-1=MULTI2,1TNK,256,1,64,Guard,None", "0=MULTI2,1TNK,256,2,64,Guard,None"}));

    SectionText typed("[UNITS]\r\nmy own line");
    generate(units("1", "1"), typed);
    EXPECT_EQ(typed.text(), "[UNITS]\r\nmy own line\r\n1=MULTI2,1TNK,256,1,64,Guard,None");
}

TEST(Generator, CopiedTextsGoInUnchanged) {
    SectionText memo2("[UNITS]\r\n");
    generate(
        makeRequest(Kind::Units, {"a,b", " 1TNK ", "300", "1", "1", "1", "x=y", "Gu\xC3\xA4rd\t"}),
        memo2);
    EXPECT_EQ(memo2.text(), lines({"[UNITS]", "0=a,b, 1TNK ,300,1,x=y,Gu\xC3\xA4rd\t,None"}));
}

TEST(Generator, RefusesARunThatCouldNotEndOrWouldNotFit) {
    struct Case {
        const char* name;
        PlacementRequest request;
        const char* message;
    };
    PlacementRequest hugeText = units("1", "1000");
    hugeText[Role::TypeCode] = std::string(100'000, 'T');
    const Case cases[] = {
        {"zero spacing", units("1", "5", "0"), "The spacing '0' must be greater than 0"},
        {"negative spacing", units("1", "5", "$FFFFFFFF"),
         "The spacing '$FFFFFFFF' must be greater than 0"},
        {"too many lines", units("0", "2000000000"),
         "This run would add 2000000001 lines; a run may add at most 1000000"},
        {"too many lines of infantry", infantry("5", "1", "200001"),
         "This run would add 1000005 lines; a run may add at most 1000000"},
        {"too many characters", hugeText,
         "This run could add up to 100051000 characters; a run may add at most 100000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionText target("[UNITS]\r\nkept");
        EXPECT_EQ(messageOf<ERunRefused>(c.request, target), c.message);
        EXPECT_EQ(target.text(), "[UNITS]\r\nkept");
    }
}

// A copied text that would split its line is refused before any line, naming
// the field and marking the place in its text.
TEST(Generator, RefusesAFieldThatWouldBreakItsLine) {
    struct Case {
        const char* name;
        Role field;
        std::string text;
        const char* message;
        TextSpan where;
    };
    const Case cases[] = {
        {"CR LF in the order",
         Role::Order,
         "Guard\r\n",
         "The order holds a line break, which an object line cannot hold",
         {5, 2}},
        {"LF in the health",
         Role::Health,
         "25\n6",
         "The health holds a line break, which an object line cannot hold",
         {2, 1}},
        {"lone CR in the type",
         Role::TypeCode,
         "1T\rNK",
         "The type code holds a line break, which an object line cannot hold",
         {2, 1}},
        {"paragraph separator in the direction",
         Role::Direction,
         "6\u20294",
         "The direction holds a line break, which an object line cannot hold",
         {1, 3}},
        {"the first of two breaks",
         Role::Health,
         "2\u20285\n6",
         "The health holds a line break, which an object line cannot hold",
         {1, 3}},
        {"non-character in the player",
         Role::Player,
         "MULTI\uFDD02",
         "The player holds a character that an object line cannot hold",
         {5, 3}},
        {"NUL in the type",
         Role::TypeCode,
         std::string("1T\0NK", 5),
         "The type code holds a null character (U+0000), which does not show; an object line "
         "cannot hold it",
         {2, 1}},
        {"vertical tab in the health",
         Role::Health,
         "25\v6",
         "The health holds a vertical tab (U+000B), which does not show; an object line cannot "
         "hold it",
         {2, 1}},
        {"form feed in the order",
         Role::Order,
         "Gu\fard",
         "The order holds a form feed (U+000C), which does not show; an object line cannot hold "
         "it",
         {2, 1}},
        {"next-line character in the direction",
         Role::Direction,
         "6\u00854",
         "The direction holds a next-line character (U+0085), which does not show; an object "
         "line cannot hold it",
         {1, 2}},
        {"right-to-left override in the type, after a non-ASCII letter",
         Role::TypeCode,
         "\u00e5\u202eKNT1",
         "The type code holds a text direction control (U+202E), which does not show; an object "
         "line cannot hold it",
         {2, 3}},
        {"byte order mark after the type, as a copy from a file brings it",
         Role::TypeCode,
         "1TNK\uFEFF",
         "The type code holds a zero width no-break space (U+FEFF), which does not show; an "
         "object line cannot hold it",
         {4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementRequest request = units("1", "3");
        request[c.field] = c.text;
        SectionText target("[UNITS]\r\n");
        try {
            generate(request, target);
            ADD_FAILURE() << "the run was not refused";
        } catch (const EFieldRefused& refusal) {
            EXPECT_EQ(refusal.message(), c.message);
            EXPECT_EQ(refusal.field, c.field);
            EXPECT_EQ(refusal.where.offset, c.where.offset);
            EXPECT_EQ(refusal.where.length, c.where.length);
        }
        EXPECT_EQ(target.text(), "[UNITS]\r\n");
    }
}

// The line cap is exact; the character limit is a bound that reckons every
// index and position at their longest, so that no run a user makes meets it.
TEST(Generator, SizeLimits) {
    // Two lines whose bound comes to `bound` characters through the type code.
    const auto twoLinesBounded = [](std::int64_t bound) {
        PlacementRequest request = units("1", "2");
        const std::int64_t rest = std::ssize(std::string("=MULTI2,,256,,64,Guard,None\r\n")) + 22;
        request[Role::TypeCode] = std::string(static_cast<std::size_t>(bound / 2 - rest), 'T');
        return request;
    };
    // The longest texts the menus offer, on a million lines.
    PlacementRequest longest = infantry("5", "1", "200000");
    longest[Role::TypeCode] = "EINSTEIN";
    longest[Role::Order] = "Sabotage";
    struct Case {
        const char* name;
        PlacementRequest request;
        std::int64_t lines;  // appended; 0 where refused
        const char* refusal; // nullptr: the run goes through
    };
    const Case cases[] = {
        {"lines at the limit", units("-999999", "0"), kMaxRunLines, nullptr},
        {"lines one over", units("-1000000", "0"), 0,
         "This run would add 1000001 lines; a run may add at most 1000000"},
        {"a million lines of the menus' longest texts", longest, kMaxRunLines, nullptr},
        {"characters at the bound", twoLinesBounded(kMaxRunCharacters), 2, nullptr},
        {"characters over the bound", twoLinesBounded(kMaxRunCharacters + 2), 0,
         "This run could add up to 100000002 characters; a run may add at most 100000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionText emptied("");
        if (c.refusal) {
            EXPECT_EQ(messageOf<ERunRefused>(c.request, emptied), c.refusal);
        } else {
            EXPECT_EQ(generate(c.request, emptied), c.lines);
        }
        EXPECT_EQ(emptied.lineCount(), c.lines);
        if (c.lines > 0) {
            EXPECT_TRUE(emptied.text().starts_with("-1=")) << "the first index";
        }
    }
}

// What the hint tells of Ok is what Ok then does: the lines it appends and
// the message of the error that stops it, for every way a run can go.
TEST(Generator, TheJudgementIsWhatTheRunDoes) {
    const auto withField = [](PlacementRequest request, Role role, std::string text) {
        request[role] = std::move(text);
        return request;
    };
    const struct {
        const char* name;
        PlacementRequest request;
        std::int64_t positions;
        std::int64_t linesPerPosition;
    } cases[] = {
        {"completes", units("1000", "1002"), 3, 1},
        {"one position", units("7", "7"), 1, 1},
        {"first after last", units("20", "10"), 0, 1},
        {"first no integer", units("abc", "10"), 0, 1},
        {"last no integer", units("1", " 2x"), 0, 1},
        {"spacing no integer", units("10", "12", "1.5"), 1, 1},
        {"spacing only spaces", units("10", "12", " "), 1, 1},
        {"spacing zero", units("10", "12", "0"), 0, 1},
        {"spacing negative", units("10", "12", "-3"), 0, 1},
        {"a step past the range after the last line", units("2147483646", "2147483647", "1"), 2, 1},
        {"a long step past the range", units("2147483000", "2147483647", "600"), 2, 1},
        {"too many lines", units("0", "2000000"), 0, 1},
        {"a line break in the type code", withField(units("1", "2"), Role::TypeCode, "1T\nNK"), 0,
         1},
        {"infantry in every place", infantry("5", "2000", "2002"), 3, 5},
        {"infantry in one place", infantry("3", "2000", "2002"), 3, 1},
        {"infantry, spacing no integer", withField(infantry("5"), Role::Spacing, "x"), 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunVerdict verdict = judgeRun(c.request);
        SectionText memo("[SECTION]\r\n");
        const std::string error = testing::messageOf([&] { generate(c.request, memo); });
        EXPECT_EQ(verdict.lines, memo.lineCount() - 1);
        EXPECT_EQ(verdict.error.empty() ? "(no error)" : verdict.error, error);
        EXPECT_EQ(verdict.positions, c.positions);
        EXPECT_EQ(verdict.linesPerPosition, c.linesPerPosition);
        EXPECT_EQ(verdict.firstAfterLast, std::string(c.name) == "first after last");
        EXPECT_FALSE(verdict.required);
    }
}

// The fill check comes first: Ok does nothing while a field is empty; what
// follows is judged as if it were filled.
TEST(Generator, TheJudgementNamesTheFirstEmptyField) {
    PlacementRequest request = infantry("5");
    EXPECT_EQ(judgeRun(request).required, std::nullopt);
    request[Role::Order] = "";
    request[Role::TypeCode] = "";
    const RunVerdict verdict = judgeRun(request);
    EXPECT_EQ(verdict.required, Role::TypeCode);
    EXPECT_EQ(verdict.lines, 10);
    EXPECT_EQ(fieldName(*verdict.required), "type code");
}

} // namespace
} // namespace cellforge
