#include "logic/text_field.h"

namespace cellforge {

void PlainTextField::setText(std::string_view text) {
    if (text == text_)
        return;
    text_ = text;
    notifyChanged();
}

bool PlainTextField::edit(std::string_view text) {
    if (readOnly_)
        return false;
    setText(text);
    return true;
}

} // namespace cellforge
