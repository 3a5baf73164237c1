// Reads arbitrary lines as the objects of a section and holds what the program
// finds against a plain reading: one line by its 8-bit and its UTF-16 path, a
// whole section by its 8-bit lines (CR LF), its UTF-16 lines and a toolkit
// document's text in one pass (U+2029 and LF), where the parser keeps the
// last building's footprint from line to line.
//
// The input: one byte for the kind, then the text. The 8-bit text is those
// bytes; the UTF-16 text is those bytes widened, and again those bytes taken
// two at a time as UTF-16 code units (any unit, surrogates and breaks among
// them).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "logic/map_objects.h"
#include "logic/placement.h"
#include "logic/section_text.h"
#include "reference_object_line.h"

namespace {

using cellforge::Kind;
using cellforge::PlacedObject;
using cellforge::SquareSet;
using cellforge::fuzz::referenceObjectLine;
using cellforge::fuzz::referenceSquares;
using cellforge::fuzz::Units;

[[noreturn]] void fail(const char* what, const Units& text) {
    std::fprintf(stderr, "map objects mismatch: %s for %zu characters:", what, text.size());
    for (const char32_t c : text)
        std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

template <class Text> Units unitsOf(const Text& text) {
    Units units;
    for (const auto c : text)
        units += static_cast<char32_t>(static_cast<std::make_unsigned_t<decltype(c)>>(c));
    return units;
}

// A section that hands its text to a reader as one of the three forms.
class FuzzedSection final : public cellforge::Section {
public:
    enum class Form { OneDocument, Utf16Lines };

    FuzzedSection(std::u16string text, Form form)
        : text_(std::move(text))
        , form_(form) {}

    int lineCount() const override { return 0; }
    void appendLine(std::string_view) override {}
    void clear() override {}
    std::uint64_t revision() const override { return 0; }
    void readLines(cellforge::LineReader& reader) const override {
        if (form_ == Form::OneDocument) {
            reader.paragraphs(text_);
            return;
        }
        const std::u16string_view text = text_;
        std::size_t start = 0;
        for (std::size_t at = 0; at < text.size(); ++at)
            if (cellforge::isParagraphBreak(text[at])) {
                reader.line(text.substr(start, at - start));
                start = at + 1;
            }
        if (start < text.size())
            reader.line(text.substr(start));
    }

private:
    std::u16string text_;
    Form form_;
};

// The text's lines between `separator`s; the empty rest after the last is no line.
std::vector<Units> linesOf(const Units& text, const Units& separator) {
    std::vector<Units> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return lines;
}

std::vector<Units> paragraphsOf(const Units& text) {
    std::vector<Units> lines;
    Units line;
    for (const char32_t c : text) {
        if (c == U'\n' || c == U'\u2029') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void checkLine(Kind kind, const std::string& bytes, const std::u16string& units16) {
    const Units bytesRead = unitsOf(bytes);
    const std::optional<PlacedObject> expected = referenceObjectLine(kind, bytesRead);
    if (cellforge::parseObjectLine(kind, std::string_view(bytes)) != expected)
        fail("the 8-bit line read otherwise", bytesRead);
    std::u16string widened;
    for (const unsigned char c : bytes)
        widened += static_cast<char16_t>(c);
    if (cellforge::parseObjectLine(kind, std::u16string_view(widened)) != expected)
        fail("the widened UTF-16 line read otherwise than its bytes", bytesRead);

    const Units unitsRead = unitsOf(units16);
    if (cellforge::parseObjectLine(kind, std::u16string_view(units16)) !=
        referenceObjectLine(kind, unitsRead))
        fail("the UTF-16 line read otherwise", unitsRead);
}

void checkSection(Kind kind, const std::string& bytes, const std::u16string& units16) {
    const Units bytesRead = unitsOf(bytes);
    if (cellforge::heldSquares(kind, cellforge::SectionText(bytes)) !=
        referenceSquares(kind, linesOf(bytesRead, U"\r\n")))
        fail("the 8-bit section's squares differ", bytesRead);

    const Units unitsRead = unitsOf(units16);
    const SquareSet expected = referenceSquares(kind, paragraphsOf(unitsRead));
    for (const auto form : {FuzzedSection::Form::OneDocument, FuzzedSection::Form::Utf16Lines})
        if (cellforge::heldSquares(kind, FuzzedSection(units16, form)) != expected)
            fail(form == FuzzedSection::Form::OneDocument ? "the document's squares differ"
                                                          : "the UTF-16 lines' squares differ",
                 unitsRead);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto kind = static_cast<Kind>(data[0] % cellforge::kAllKinds.size());
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::u16string units16;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2)
        units16 += static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                         static_cast<unsigned char>(bytes[at + 1]) << 8);
    checkLine(kind, bytes, units16);
    checkSection(kind, bytes, units16);
    return 0;
}
