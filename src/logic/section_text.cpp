#include "logic/section_text.h"

#include <utility>

namespace cellforge {

namespace {

std::size_t countLineBreaks(std::string_view text) {
    std::size_t count = 0;
    for (auto at = text.find(kLineBreak); at != std::string_view::npos;
         at = text.find(kLineBreak, at + kLineBreak.size()))
        ++count;
    return count;
}

bool endsWithLineBreak(std::string_view text) {
    return text.ends_with(kLineBreak);
}

} // namespace

void LineReader::paragraphs(std::u16string_view text) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isParagraphBreak(text[at])) {
            line(text.substr(start, at - start));
            start = at + 1;
        }
    }
    if (start < text.size())
        line(text.substr(start));
}

void loadHeader(Section& section, std::string_view header) {
    section.clear();
    section.appendLine(header);
}

SectionText::SectionText(std::string text)
    : text_(std::move(text))
    , lineBreaks_(countLineBreaks(text_)) {}

int SectionText::lineCount() const {
    const bool openRest = !text_.empty() && !endsWithLineBreak(text_);
    return static_cast<int>(lineBreaks_ + (openRest ? 1 : 0));
}

void SectionText::appendLine(std::string_view line) {
    // No CR LF can form across the joins: the old text ends in LF or in a
    // character that is followed by our CR.
    if (text_.empty() || endsWithLineBreak(text_)) {
        text_.append(line);
        text_.append(kLineBreak);
    } else {
        text_.append(kLineBreak);
        text_.append(line);
    }
    lineBreaks_ += 1 + countLineBreaks(line);
    ++revision_;
}

void SectionText::clear() {
    text_.clear();
    lineBreaks_ = 0;
    ++revision_;
}

void SectionText::readLines(LineReader& reader) const {
    const std::string_view text = text_;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(kLineBreak, start);
        if (end == std::string_view::npos) {
            reader.line(text.substr(start));
            return;
        }
        reader.line(text.substr(start, end - start));
        start = end + kLineBreak.size();
    }
}

} // namespace cellforge
