#pragma once

// A second, deliberately plain reading of integer text, kept apart from the
// program's so that the fuzzers can hold one against the other: one character
// at a time, 64-bit arithmetic, no library help.

#include <cstdint>
#include <optional>
#include <string_view>

namespace cellforge::fuzz {

inline std::optional<std::int32_t> referenceIntegerText(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at == text.size())
        return std::nullopt;

    if (text[at] == '$') {
        ++at;
        if (at == text.size())
            return std::nullopt;
        std::int64_t value = 0;
        int significantDigits = 0;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            if (value != 0 || digit != 0)
                ++significantDigits;
            if (significantDigits > 8)
                return std::nullopt;
            value = value * 16 + digit;
        }
        // Eight hex digits are the 32 bits of a two's-complement number.
        if (value >= 0x80000000LL)
            value -= 0x100000000LL;
        return static_cast<std::int32_t>(value);
    }

    bool negative = false;
    if (text[at] == '+' || text[at] == '-') {
        negative = text[at] == '-';
        ++at;
    }
    if (at == text.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    bool tooLarge = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        if (!tooLarge)
            magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL)
            tooLarge = true;
    }
    // -2147483648 is taken; its magnitude written positively is not.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (tooLarge || value > 2147483647LL || value < -2147483648LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace cellforge::fuzz
