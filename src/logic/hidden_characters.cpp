#include "logic/hidden_characters.h"

#include <cstdio>

namespace cellforge {

namespace {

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
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool direction = c == 0x061C || c == 0x200E || c == 0x200F ||
                           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return (control && c != '\t' && c != '\n' && c != '\r') || direction;
}

std::string hiddenCharacterName(char32_t c) {
    const char* name = "a control character";
    switch (c) {
    case 0x00:
        name = "a null character";
        break;
    case 0x0B:
        name = "a vertical tab";
        break;
    case 0x0C:
        name = "a form feed";
        break;
    case 0x85:
        name = "a next-line character";
        break;
    default:
        if (c >= 0x061C)
            name = "a text direction control";
        break;
    }
    return std::string(name) + " (" + codePointText(c) + ")";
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
        if (isHiddenCharacter(code)) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely on
            // "<" + std::string&& (GCC bug 105329, -Wrestrict).
            shown += '<';
            shown += codePointText(code);
            shown += '>';
        } else
            shown.append(text.substr(at, length));
        at += length;
    }
    return shown;
}

} // namespace cellforge
