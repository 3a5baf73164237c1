#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "logic/errors.h"

namespace cellforge {

// Characters that show nothing of their own on the screen, or that change the
// order in which the rest of their line shows: the control characters (C0 and
// C1, DEL) but the tab and the line breaks, and the marks, embeddings,
// overrides and isolates of text direction. A reader cannot see that a line
// holds one, and a program that reads the line may take one for its end (NUL,
// the vertical tab, the form feed, NEL).
bool isHiddenCharacter(char32_t c);

// What the user is told a hidden character is, as "a vertical tab (U+000B)".
std::string hiddenCharacterName(char32_t c);

struct HiddenCharacter {
    TextSpan where; // in bytes of the UTF-8 text
    char32_t code;
};

// The first hidden character of a UTF-8 text, if any.
std::optional<HiddenCharacter> firstHiddenCharacter(std::string_view text);

// The UTF-8 text with each hidden character written out as "<U+000B>", for a
// message that quotes a text the user typed.
std::string withHiddenCharactersShown(std::string_view text);

} // namespace cellforge
