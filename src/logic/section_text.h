#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cellforge {

// The line break that everything the program writes uses.
inline constexpr std::string_view kLineBreak = "\r\n";

// What the object line generator needs of a section editor.
class LineSink {
public:
    virtual ~LineSink() = default;
    // The number of line breaks, plus one when the rest after the last one is
    // not empty.
    virtual int lineCount() const = 0;
    // Appends `line` (which holds no line break) at the very end, keeping the
    // text's kind of ending, and leaves the caret there.
    virtual void appendLine(std::string_view line) = 0;
};

// Where a toolkit's document breaks its UTF-16 text into lines.
constexpr bool isParagraphBreak(char16_t c) {
    return c == u'\u2029' || c == u'\n';
}

// Takes a section's lines one at a time, each without its line break: 8-bit
// text from the core's own model, UTF-16 from a toolkit's editor.
class LineReader {
public:
    virtual ~LineReader() = default;
    virtual void line(std::string_view line) = 0;
    virtual void line(std::u16string_view line) = 0;
    // A document's whole text, its lines broken where isParagraphBreak()
    // says; the empty rest after a final break is no line. A reader may read
    // it in one pass; this one hands it on a line at a time.
    virtual void paragraphs(std::u16string_view text);
};

// A section editor: the generator's view plus clearing and reading.
class Section : public LineSink {
public:
    virtual void clear() = 0;
    // Hands every line, first to last, to `reader`; the empty rest after a
    // final line break is no line.
    virtual void readLines(LineReader& reader) const = 0;
    // Changes with every change of the text, so that what was read of it can
    // be kept until then.
    virtual std::uint64_t revision() const = 0;
};

// Clear, then the header as the one line: what New and start-up give an editor.
void loadHeader(Section& section, std::string_view header);

// A section editor's text, held in memory. Line breaks are CR LF pairs; a lone
// CR or LF is an ordinary character here.
class SectionText final : public Section {
public:
    SectionText() = default;
    explicit SectionText(std::string text);

    const std::string& text() const { return text_; }

    int lineCount() const override;
    void appendLine(std::string_view line) override;
    void clear() override;
    void readLines(LineReader& reader) const override;
    std::uint64_t revision() const override { return revision_; }

private:
    std::string text_;
    // Kept in step with text_ so that a line count costs nothing on long runs.
    std::size_t lineBreaks_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace cellforge
