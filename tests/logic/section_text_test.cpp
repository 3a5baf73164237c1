#include "logic/section_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "section_cases.h"

namespace cellforge::testing {
void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.name;
}
} // namespace cellforge::testing

namespace cellforge {
namespace {

using testing::SectionCase;
using testing::sectionCases;

class SectionTable : public ::testing::TestWithParam<SectionCase> {};

TEST_P(SectionTable, LineCountAndAppend) {
    const SectionCase& c = GetParam();
    SectionText section(c.before);
    for (std::size_t i = 0; i < c.appends.size(); ++i) {
        EXPECT_EQ(section.lineCount(), c.counts[i]) << "before append " << i;
        section.appendLine(c.appends[i]);
    }
    EXPECT_EQ(section.lineCount(), c.counts.back());
    EXPECT_EQ(section.text(), c.after);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, SectionTable, ::testing::ValuesIn(sectionCases()),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(SectionText, LineCountOfTexts) {
    const std::pair<std::string, int> texts[] = {
        {"", 0},          {"H", 1},    {"H\r\n", 1}, {"H\r\nT", 2}, {"H\r\nT\r\n", 2},
        {"H\r\n\r\n", 2}, {"\r\n", 1}, {"a\rb", 1},  {"a\nb", 1},
    };
    for (const auto& [text, count] : texts)
        EXPECT_EQ(SectionText(text).lineCount(), count)
            << "text " << ::testing::PrintToString(text);
}

TEST(SectionText, AppendNeverFormsALineBreakAcrossTheJoin) {
    SectionText section("H\r"); // a lone CR the user pasted
    section.appendLine("\nx");
    EXPECT_EQ(section.text(), "H\r\r\n\nx");
    EXPECT_EQ(section.lineCount(), SectionText(section.text()).lineCount());
}

TEST(SectionText, ClearGivesTheEmptyText) {
    SectionText section("[SHIPS]\r\n0=a\r\n");
    section.clear();
    EXPECT_EQ(section.text(), "");
    EXPECT_EQ(section.lineCount(), 0);
}

TEST(SectionText, LoadHeaderRestoresHeaderAndLineBreak) {
    for (const std::string before : {"", "edited\r\nlines", "[INFANTRY]\r\n0=x\r\n"}) {
        SectionText section(before);
        loadHeader(section, "[INFANTRY]");
        EXPECT_EQ(section.text(), "[INFANTRY]\r\n");
        EXPECT_EQ(section.lineCount(), 1);
    }
}

// Collects the lines a section hands over.
struct Lines final : LineReader {
    std::vector<std::string> read;
    void line(std::string_view line) override { read.emplace_back(line); }
    void line(std::u16string_view) override { read.emplace_back("(UTF-16)"); }
};

TEST(SectionText, ReadsItsLinesAtItsLineBreaks) {
    const std::pair<std::string, std::vector<std::string>> texts[] = {
        {"", {}},
        {"[UNITS]\r\n", {"[UNITS]"}},
        {"[UNITS]\r\n0=a\r\n1=b", {"[UNITS]", "0=a", "1=b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\nc\r\n", {"a\rb\nc"}},
    };
    for (const auto& [text, lines] : texts) {
        Lines reader;
        SectionText(text).readLines(reader);
        EXPECT_EQ(reader.read, lines) << ::testing::PrintToString(text);
    }
}

TEST(SectionText, EveryChangeGivesANewRevision) {
    SectionText section("[SHIPS]\r\n");
    std::set<std::uint64_t> seen{section.revision()};
    section.appendLine("0=a");
    EXPECT_TRUE(seen.insert(section.revision()).second);
    section.clear();
    EXPECT_TRUE(seen.insert(section.revision()).second);
    loadHeader(section, "[SHIPS]");
    EXPECT_TRUE(seen.insert(section.revision()).second);
    const std::uint64_t unchanged = section.revision();
    EXPECT_EQ(section.lineCount(), 1);
    EXPECT_EQ(section.revision(), unchanged);
}

} // namespace
} // namespace cellforge
