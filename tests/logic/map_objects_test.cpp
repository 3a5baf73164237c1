#include "logic/map_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/generator.h"

namespace cellforge {
namespace {

PlacementRequest run(Kind kind, std::string type, std::string first, std::string last,
                     std::string subPosition = "5") {
    PlacementRequest r;
    r.kind = kind;
    r.texts = {"MULTI4", std::move(type), "256",  std::move(first),      std::move(last),
               "1",      "192",           "Hunt", std::move(subPosition)};
    return r;
}

std::u16string widened(std::string_view text) {
    return {text.begin(), text.end()};
}

// Both readings of a line, the 8-bit and the UTF-16 one, give the same.
std::optional<PlacedObject> parsed(Kind kind, std::string_view line) {
    const std::optional<PlacedObject> narrow = parseObjectLine(kind, line);
    EXPECT_EQ(parseObjectLine(kind, std::u16string_view(widened(line))), narrow) << line;
    return narrow;
}

// Every line the generator writes, of every kind, reads back as its object.
TEST(MapObjects, TheGeneratorsLinesReadBack) {
    const struct {
        PlacementRequest request;
        int side;
    } runs[] = {
        {run(Kind::Buildings, "FACT", "-3", "3"), 3},
        {run(Kind::Buildings, "GUN", "16380", "16390"), 1},
        {run(Kind::Units, "1TNK", "-2147483648", "-2147483646"), 1},
        {run(Kind::Ships, "DD", "2147483640", "2147483646"), 1},
        {run(Kind::Infantry, "E1", "100", "102"), 1},
        {run(Kind::Infantry, "C7", "100", "102", "2"), 1},
    };
    for (const auto& r : runs) {
        SectionText section;
        generate(r.request, section);
        std::vector<std::string> lines;
        struct Collect final : LineReader {
            std::vector<std::string>* lines;
            void line(std::string_view line) override { lines->emplace_back(line); }
            void line(std::u16string_view) override {}
        } collect;
        collect.lines = &lines;
        section.readLines(collect);
        ASSERT_FALSE(lines.empty());
        const std::int64_t first = std::stoll(r.request[Role::FirstPosition]);
        const std::int64_t perPosition =
            r.request.kind == Kind::Infantry && r.request[Role::SubPosition] == "5" ? 5 : 1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto position = static_cast<std::int32_t>(first + std::int64_t(i) / perPosition);
            EXPECT_EQ(parsed(r.request.kind, lines[i]), (PlacedObject{position, r.side}))
                << lines[i];
        }
    }
}

// Lines in any other form are skipped: a header, one being typed, another
// section's, a number the generator would not write.
TEST(MapObjects, OtherLinesAreSkipped) {
    const struct {
        Kind kind;
        const char* line;
    } others[] = {
        {Kind::Units, "[UNITS]"},
        {Kind::Units, ""},
        {Kind::Units, "0=MULTI1,1TNK,256,1000,0,Guard"},
        {Kind::Units, "0=MULTI1,1TNK,256,1000,0,Guard,None,x"},
        {Kind::Units, "=MULTI1,1TNK,256,1000,0,Guard,None"},
        {Kind::Units, "a=MULTI1,1TNK,256,1000,0,Guard,None"},
        {Kind::Units, "0 =MULTI1,1TNK,256,1000,0,Guard,None"},
        {Kind::Units, "0=MULTI1,1TNK,256, 1000,0,Guard,None"},
        {Kind::Units, "0=MULTI1,1TNK,256,$3E8,0,Guard,None"},
        {Kind::Units, "0=MULTI1,1TNK,256,+1000,0,Guard,None"},
        {Kind::Units, "0=MULTI1,1TNK,256,,0,Guard,None"},
        {Kind::Units, "0=MULTI1,1TNK,256,2147483648,0,Guard,None"},
        {Kind::Units, "0=MULTI1,1TNK,256,10000000000,0,Guard,None"},
        {Kind::Buildings, "0=MULTI1,1TNK,256,1000,0,Guard,None"},
        {Kind::Infantry, "0=MULTI1,E1,256,1000,0,Guard,None"},
    };
    for (const auto& other : others)
        EXPECT_EQ(parsed(other.kind, other.line), std::nullopt) << other.line;
    // A typed line in the generator's form counts, whatever its values.
    EXPECT_EQ(parsed(Kind::Units, "-1=x,,,-5,,,"), (PlacedObject{-5, 1}));
    EXPECT_EQ(parsed(Kind::Buildings, "12=GoodGuy,WEAP,256,300,0,Trig,0,1"),
              (PlacedObject{300, 3}));
}

std::vector<int> squaresOf(const SquareSet& squares) {
    std::vector<int> found;
    for (int square = 0; square < kMapSquares; ++square)
        if (squares.test(static_cast<std::size_t>(square)))
            found.push_back(square);
    return found;
}

// A section's squares: each object's square, a building's footprint as far as
// the map goes; lines that do not parse and objects off the map hold none.
TEST(MapObjects, WhatASectionHolds) {
    const SectionText structures("[STRUCTURES]\r\n"
                                 "0=MULTI1,POWR,256,0,0,None,1,0\r\n"
                                 "1=MULTI1,FACT,256,127,0,None,1,0\r\n"
                                 "2=MULTI1,SAM,256,16383,0,None,1,0\r\n"
                                 "3=MULTI1,GUN,256,16384,0,None,1,0\r\n"
                                 "4=MULTI1,POWR,256,50\r\n"
                                 "5=MULTI1,XXXX,256,60,0,None,1,0");
    EXPECT_EQ(squaresOf(heldSquares(Kind::Buildings, structures)),
              (std::vector<int>{0, 1, 60, 127, 128, 129, 255, 383, 16383}));
    const SectionText infantry("[INFANTRY]\r\n"
                               "0=MULTI1,E1,256,5,0,Guard,0,None\r\n"
                               "1=MULTI1,E1,256,5,0,Guard,1,None\r\n"
                               "2=MULTI1,E1,256,-5,0,Guard,1,None\r\n");
    EXPECT_EQ(squaresOf(heldSquares(Kind::Infantry, infantry)), (std::vector<int>{5}));
}

// A section that counts how often it is read.
class CountedSection final : public Section {
public:
    int lineCount() const override { return text_.lineCount(); }
    void appendLine(std::string_view line) override { text_.appendLine(line); }
    void clear() override { text_.clear(); }
    void readLines(LineReader& reader) const override {
        ++reads;
        text_.readLines(reader);
    }
    std::uint64_t revision() const override { return text_.revision(); }

    mutable int reads = 0;

private:
    SectionText text_;
};

TEST(MapObjects, TheCacheReadsASectionOnlyAfterItChanged) {
    std::array<CountedSection, 4> sections;
    sections[1].appendLine("0=MULTI1,1TNK,256,7,0,Guard,None");
    HeldSquaresCache cache;
    const HeldSquaresCache::Sections all{&sections[0], &sections[1], &sections[2], &sections[3]};
    EXPECT_TRUE(cache.read(all)[1].test(7));
    EXPECT_TRUE(cache.read(all)[1].test(7));
    for (const CountedSection& section : sections)
        EXPECT_EQ(section.reads, 1);

    sections[1].appendLine("1=MULTI1,1TNK,256,8,0,Guard,None");
    EXPECT_TRUE(cache.read(all)[1].test(8));
    EXPECT_EQ(sections[1].reads, 2);
    EXPECT_EQ(sections[0].reads, 1);

    // Only the sections asked for are read.
    sections[0].appendLine("[STRUCTURES]");
    sections[2].appendLine("[SHIPS]");
    const Kind units[] = {Kind::Units};
    cache.read(all, units);
    EXPECT_EQ(sections[0].reads, 1);
    EXPECT_EQ(sections[2].reads, 1);
    cache.read(all);
    EXPECT_EQ(sections[0].reads, 2);
    EXPECT_EQ(sections[2].reads, 2);

    // Every line's index that the generator could write again, object line
    // or not; a leading zero or "-0" names another key.
    sections[1].appendLine("2=anything");
    sections[1].appendLine("01=MULTI1,1TNK,256,9,0,Guard,None");
    sections[1].appendLine("-0=x");
    sections[1].appendLine(" 4=x");
    sections[1].appendLine("-3=x");
    sections[1].appendLine("1=MULTI1,1TNK,256,8,0,Guard,None");
    cache.read(all);
    EXPECT_EQ(std::vector<std::int32_t>(cache.indices(Kind::Units).begin(),
                                        cache.indices(Kind::Units).end()),
              (std::vector<std::int32_t>{-3, 0, 1, 2}));

    // Another section in the same place is read too.
    CountedSection other;
    const HeldSquaresCache::Sections swapped{&sections[0], &other, &sections[2], &sections[3]};
    EXPECT_FALSE(cache.read(swapped)[1].any());
    EXPECT_EQ(other.reads, 1);
}

} // namespace
} // namespace cellforge
