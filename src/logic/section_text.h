#pragma once

#include <cstddef>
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

// A section editor: the generator's view plus clearing.
class Section : public LineSink {
public:
    virtual void clear() = 0;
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

private:
    std::string text_;
    // Kept in step with text_ so that a line count costs nothing on long runs.
    std::size_t lineBreaks_ = 0;
};

} // namespace cellforge
