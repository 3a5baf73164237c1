// Holds the program's integer text reading against the plain reference: both
// must accept and reject the same texts and agree on every value.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "logic/errors.h"
#include "logic/integer_text.h"
#include "reference_integer_text.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "integer text mismatch: %s for %zu bytes: '", what, text.size());
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fprintf(stderr, "'\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto expected = cellforge::fuzz::referenceIntegerText(text);
    const auto actual = cellforge::tryParseIntegerText(text);

    if (expected.has_value() != actual.has_value())
        fail(expected ? "accepted by the reference only" : "accepted by the program only", text);
    if (expected && *expected != *actual)
        fail("different values", text);

    try {
        const std::int32_t value = cellforge::parseIntegerText(text);
        if (!expected || value != *expected)
            fail("throwing reading disagrees", text);
        // The checked sum against the wide one, with the value as both terms.
        const std::int64_t wide = std::int64_t{value} + value;
        try {
            if (cellforge::addChecked(value, value) != wide)
                fail("wrong sum", text);
            if (wide > INT32_MAX || wide < INT32_MIN)
                fail("overflow not detected", text);
        } catch (const cellforge::EIntOverflow&) {
            if (wide <= INT32_MAX && wide >= INT32_MIN)
                fail("overflow reported for a sum in range", text);
        }
    } catch (const cellforge::EConvertError& error) {
        if (expected)
            fail("conversion error for a good text", text);
        const std::string message = "'" + std::string(text) + "' är ett ogiltigt heltalsvärde";
        if (error.message() != message)
            fail("message does not quote the text verbatim", text);
    }
    return 0;
}
