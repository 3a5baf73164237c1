#include "logic/hidden_characters.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace cellforge {

namespace {

enum class HiddenKind : std::uint8_t { Control, Direction, Separator, Format };

struct HiddenRange {
    char32_t first;
    char32_t last;
    HiddenKind kind;
};

struct HiddenName {
    char32_t code;
    const char* name;
};

// kHiddenRanges and kHiddenNames, in the order of their code points, made
// at build time from Unicode's data.
#include "hidden_character_table.inc"

std::optional<HiddenKind> kindOf(char32_t c) {
    // The tab and the line breaks are the section's own.
    if (c == '\t' || c == '\n' || c == '\r')
        return std::nullopt;
    const auto* range =
        std::upper_bound(std::begin(kHiddenRanges), std::end(kHiddenRanges), c,
                         [](char32_t code, const HiddenRange& r) { return code < r.first; });
    if (range == std::begin(kHiddenRanges) || c > (--range)->last)
        return std::nullopt;
    return range->kind;
}

// The code point that starts at `at`, and its length in bytes; a byte that
// starts no well-formed sequence is one replacement character.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    constexpr std::pair<char32_t, std::size_t> kMalformed{0xFFFD, 1};
    if (lead < 0x80)
        return {lead, 1};
    if (length == 1 || at + length > text.size())
        return kMalformed;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return kMalformed;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // The shortest form only: an overlong one hides what it encodes.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code < kShortest[length] ? kMalformed : std::pair{code, length};
}

std::string codePointText(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

} // namespace

bool isHiddenCharacter(char32_t c) {
    return kindOf(c).has_value();
}

bool changesTextLayout(char32_t c) {
    const std::optional<HiddenKind> kind = kindOf(c);
    return kind == HiddenKind::Direction || kind == HiddenKind::Separator;
}

std::string hiddenCharacterName(char32_t c) {
    const char* name = "an unassigned character";
    switch (kindOf(c).value_or(HiddenKind::Format)) {
    case HiddenKind::Control:
        name = c == 0x00   ? "a null character"
               : c == 0x0B ? "a vertical tab"
               : c == 0x0C ? "a form feed"
               : c == 0x85 ? "a next-line character"
                           : "a control character";
        break;
    case HiddenKind::Direction:
        name = "a text direction control";
        break;
    case HiddenKind::Separator:
    case HiddenKind::Format: {
        const auto* named =
            std::lower_bound(std::begin(kHiddenNames), std::end(kHiddenNames), c,
                             [](const HiddenName& n, char32_t code) { return n.code < code; });
        if (named != std::end(kHiddenNames) && named->code == c)
            name = named->name;
        break;
    }
    }
    return std::string(name) + " (" + codePointText(c) + ")";
}

std::string hiddenCharacterWrittenOut(char32_t c) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely on
    // "<" + std::string&& (GCC bug 105329, -Wrestrict).
    std::string text(1, '<');
    text += codePointText(c);
    text += '>';
    return text;
}

std::optional<HiddenCharacter> firstHiddenCharacter(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto [code, length] = decodeAt(text, at);
        if (isHiddenCharacter(code))
            return HiddenCharacter{{at, length}, code};
        at += length;
    }
    return std::nullopt;
}

std::string withHiddenCharactersShown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto [code, length] = decodeAt(text, at);
        if (isHiddenCharacter(code))
            shown += hiddenCharacterWrittenOut(code);
        else
            shown.append(text.substr(at, length));
        at += length;
    }
    return shown;
}

} // namespace cellforge
