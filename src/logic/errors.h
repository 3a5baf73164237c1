#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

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

// A run turned down before it appended anything, because it could not end or
// would not fit.
class ERunRefused : public Error {
public:
    using Error::Error;
};

} // namespace cellforge
