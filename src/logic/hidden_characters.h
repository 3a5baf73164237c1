#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "logic/errors.h"

namespace cellforge {

// Characters that show nothing of their own on the screen, that change the
// order in which the rest of their line shows, or that break it where the
// section has no line break: as Unicode's data lists them, the controls but
// the tab and the line breaks, the format characters (the marks, embeddings,
// overrides and isolates of text direction among them), the line and
// paragraph separators and every default-ignorable code point. A reader
// cannot see that a line holds one, and a program that reads the line may
// take one for its end (NUL, the vertical tab, the form feed, NEL, U+2028).
bool isHiddenCharacter(char32_t c);

// Of those, the ones that a display laying its text out by Unicode's rules
// acts on: the direction controls turn the order of the text after them
// around, the separators break the line.
bool changesTextLayout(char32_t c);

// What the user is told a hidden character is, as "a vertical tab (U+000B)"
// or "a zero width space (U+200B)".
std::string hiddenCharacterName(char32_t c);

// How a message writes a hidden character out: "<U+000B>".
std::string hiddenCharacterWrittenOut(char32_t c);

struct HiddenCharacter {
    TextSpan where; // in bytes of the UTF-8 text
    char32_t code;
};

// The first hidden character of a UTF-8 text, if any.
std::optional<HiddenCharacter> firstHiddenCharacter(std::string_view text);

// The UTF-8 text with each hidden character written out, for a message that
// quotes a text the user typed.
std::string withHiddenCharactersShown(std::string_view text);

} // namespace cellforge
