#include "logic/errors.h"

namespace cellforge {

namespace {

std::string convertMessage(std::string_view text) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on operator+ here.
    std::string message;
    message.reserve(text.size() + 40);
    message.append("'").append(text).append("' är ett ogiltigt heltalsvärde");
    return message;
}

} // namespace

EConvertError::EConvertError(std::string_view text)
    : Error(convertMessage(text)) {}

EIntOverflow::EIntOverflow()
    : Error("Heltalsspill") {}

} // namespace cellforge
