#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "logic/placement.h"

namespace cellforge {

// Everything a handler can raise for the user to see. The application catches
// this one base and shows message() in its error box.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message)
        : std::runtime_error(message)
        , message_(message) {}

    // UTF-8, whole: unlike what(), it is not cut at a NUL that a field held.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// Text that is no integer text; the message quotes the text verbatim.
class EConvertError : public Error {
public:
    explicit EConvertError(std::string_view text);
};

// Integer arithmetic that left the signed 32-bit range.
class EIntOverflow : public Error {
public:
    EIntOverflow();
};

// A run turned down before it appended anything, because it could not end,
// would not fit or would break its own lines.
class ERunRefused : public Error {
public:
    using Error::Error;
};

// A stretch of a field's text, in bytes of its UTF-8.
struct TextSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// A run turned down for what one field holds: `where` marks it in the field's
// text, so that the dialog can show the user the place.
class EFieldRefused : public ERunRefused {
public:
    EFieldRefused(const std::string& message, Role field, TextSpan where)
        : ERunRefused(message)
        , field(field)
        , where(where) {}

    Role field;
    TextSpan where;
};

} // namespace cellforge
