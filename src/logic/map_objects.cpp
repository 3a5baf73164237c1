#include "logic/map_objects.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "logic/catalogue.h"
#include "logic/kind_traits.h"

namespace cellforge {

namespace {

// The fields after "=" in a kind's object lines: player, type code, health,
// position, the roles after the position, then the fixed tail's own.
std::size_t fieldCount(Kind kind) {
    const KindTraits& traits = kindTraits(kind);
    return 4 + traits.afterPosition.size() +
           static_cast<std::size_t>(std::ranges::count(traits.lineTail, ','));
}

// The longest number the generator writes, in digits: "-2147483648".
constexpr std::ptrdiff_t kLongestDigits = 10;

template <class Char> bool isDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

// Decimal digits with an optional "-", as the generator writes a number, up to
// `end`; none for any other text or one past the 32-bit range.
template <class Char> std::optional<std::int32_t> plainDecimal(const Char* at, const Char* end) {
    const bool negative = at != end && *at == Char('-');
    if (negative)
        ++at;
    if (at == end || end - at > kLongestDigits)
        return std::nullopt;
    std::int64_t value = 0;
    for (; at != end; ++at) {
        if (!isDigit(*at))
            return std::nullopt;
        value = value * 10 + (*at - Char('0'));
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// An index as the generator writes it: plain decimal without leading zeros,
// so that it names the same key as the line it would repeat.
template <class Char> std::optional<std::int32_t> writtenIndex(const Char* at, const Char* end) {
    const Char* digits = at != end && *at == Char('-') ? at + 1 : at;
    if (end - digits > 1 && *digits == Char('0'))
        return std::nullopt;
    const std::optional<std::int32_t> index = plainDecimal(at, end);
    if (index == 0 && digits != at)
        return std::nullopt;
    return index;
}

// A type code as 8-bit text, if it is short printable ASCII (every code is).
struct TypeCode {
    static constexpr std::size_t kLongest = 16;
    std::array<char, kLongest> text{};
    std::size_t size = 0;

    template <class Char> static std::optional<TypeCode> of(const Char* at, const Char* end) {
        TypeCode code;
        if (end - at > static_cast<std::ptrdiff_t>(kLongest))
            return std::nullopt;
        for (; at != end; ++at) {
            if (*at < Char(0x20) || *at > Char(0x7e))
                return std::nullopt;
            code.text[code.size++] = static_cast<char>(*at);
        }
        return code;
    }
    std::string_view view() const { return {text.data(), size}; }
};

// Reads object lines of one kind; a section's runs repeat a building's type
// code line after line, so the last footprint found is kept.
class LineParser {
public:
    explicit LineParser(Kind kind)
        : kind_(kind)
        , fields_(fieldCount(kind)) {}

    template <class Char> std::optional<PlacedObject> parse(std::basic_string_view<Char> line) {
        std::optional<PlacedObject> object;
        std::optional<std::int32_t> index;
        parseUpTo(
            line.data(), line.data() + line.size(), [](Char) { return false; }, object, index);
        return object;
    }

    // Reads the line from `at` up to the first character that `isBreak`
    // takes or `end`, whichever comes first, in one pass; returns where the
    // line ends. `index` is the line's index, for any line that begins with
    // one and "=", an object line or not.
    template <class Char, class IsBreak>
    const Char* parseUpTo(const Char* at, const Char* end, IsBreak isBreak,
                          std::optional<PlacedObject>& object, std::optional<std::int32_t>& index) {
        const auto toLineEnd = [&] {
            while (at != end && !isBreak(*at))
                ++at;
            return at;
        };
        // The index, then "=".
        const Char* indexStart = at;
        while (at != end && *at != Char('=') && !isBreak(*at))
            ++at;
        if (at == end || *at != Char('='))
            return toLineEnd();
        index = writtenIndex(indexStart, at);
        if (!plainDecimal(indexStart, at))
            return toLineEnd();
        ++at;
        // The starts of the first five fields: player, type code, health,
        // position and the one after it.
        std::array<const Char*, 5> starts{at};
        for (std::size_t field = 1; field < starts.size(); ++field) {
            while (at != end && *at != Char(',') && !isBreak(*at))
                ++at;
            if (at == end || *at != Char(','))
                return toLineEnd();
            starts[field] = ++at;
        }
        std::size_t fields = starts.size();
        for (; at != end && !isBreak(*at); ++at)
            fields += *at == Char(',') ? 1 : 0;
        if (fields != fields_)
            return at;
        if (const std::optional<std::int32_t> position = plainDecimal(starts[3], starts[4] - 1))
            object = PlacedObject{
                *position,
                kind_ == Kind::Buildings ? footprintOf(TypeCode::of(starts[1], starts[2] - 1)) : 1};
        return at;
    }

private:
    int footprintOf(const std::optional<TypeCode>& code) {
        if (!code)
            return 1;
        if (code->view() != last_.view()) {
            last_ = *code;
            lastSide_ = buildingFootprint(code->view()).value_or(1);
        }
        return lastSide_;
    }

    Kind kind_;
    std::size_t fields_;
    TypeCode last_;
    int lastSide_ = 1;
};

class SquareMarker final : public LineReader {
public:
    explicit SquareMarker(Kind kind)
        : parser_(kind) {}

    void line(std::string_view text) override { read(text); }
    void line(std::u16string_view text) override { read(text); }
    // The lines and their breaks read in one pass.
    void paragraphs(std::u16string_view text) override {
        const char16_t* at = text.data();
        const char16_t* const end = at + text.size();
        while (at != end) {
            std::optional<PlacedObject> object;
            std::optional<std::int32_t> index;
            at = parser_.parseUpTo(
                at, end, [](char16_t c) { return isParagraphBreak(c); }, object, index);
            mark(object, index);
            if (at != end)
                ++at;
        }
    }

    SquareSet squares;
    std::vector<std::int32_t> indices;

private:
    template <class Char> void read(std::basic_string_view<Char> text) {
        std::optional<PlacedObject> object;
        std::optional<std::int32_t> index;
        parser_.parseUpTo(
            text.data(), text.data() + text.size(), [](Char) { return false; }, object, index);
        mark(object, index);
    }

    void mark(std::optional<PlacedObject> object, std::optional<std::int32_t> index) {
        if (index)
            indices.push_back(*index);
        if (!object || object->position < 0 || object->position >= kMapSquares)
            return;
        if (object->side == 1)
            squares.set(static_cast<std::size_t>(object->position));
        else
            markFootprint(squares, object->position, object->side);
    }

    LineParser parser_;
};

} // namespace

std::optional<PlacedObject> parseObjectLine(Kind kind, std::string_view line) {
    return LineParser(kind).parse(line);
}

std::optional<PlacedObject> parseObjectLine(Kind kind, std::u16string_view line) {
    return LineParser(kind).parse(line);
}

SquareSet heldSquares(Kind kind, const Section& section) {
    SquareMarker marker(kind);
    section.readLines(marker);
    return marker.squares;
}

namespace {

std::vector<std::int32_t> sortedOnce(std::vector<std::int32_t> indices) {
    std::ranges::sort(indices);
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

} // namespace

const HeldSquares& HeldSquaresCache::read(const Sections& sections, std::span<const Kind> wanted) {
    for (const Kind kind : wanted) {
        const auto i = static_cast<std::size_t>(kind);
        Source& source = read_[i];
        const Section* section = sections[i];
        if (source.section == section && section && source.revision == section->revision())
            continue;
        SquareMarker marker(kind);
        if (section)
            section->readLines(marker);
        held_[i] = marker.squares;
        indices_[i] = sortedOnce(std::move(marker.indices));
        source = {section, section ? section->revision() : 0};
    }
    return held_;
}

} // namespace cellforge
