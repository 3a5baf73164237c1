#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cellforge {

// Integer text: spaces (code 32 only), then an optional sign with decimal
// digits, or "$" with hexadecimal digits read as 32-bit two's complement;
// nothing after.
std::optional<std::int32_t> tryParseIntegerText(std::string_view text);

// As above; throws EConvertError naming the text.
std::int32_t parseIntegerText(std::string_view text);

// a + b; throws EIntOverflow when the sum leaves the signed 32-bit range.
std::int32_t addChecked(std::int32_t a, std::int32_t b);

} // namespace cellforge
