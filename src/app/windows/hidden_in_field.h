#pragma once

class QLineEdit;

namespace cellforge::app {

// A dialog field writes each character that does not show (and U+FFFC, which
// the line edit shows as a space; isMarkedCharacter) out as the error box
// does, "1TNK<U+200B>" and "51<U+202E>70", the written-out pieces in the
// marks' red, the order of the text around them kept. Its text stays as the
// user typed it; Ok refuses a character that does not show with a message
// that names it.
//
// QLineEdit lays its text out by Unicode's rules: a right-to-left override
// shows "51<U+202E>70" as "5107", a zero width space as nothing (Qt 6.4.2).
// So while the field's text holds such a character, its text is drawn
// here, over the line edit's own, and a click finds its place in it here; the
// keys, the clipboard and everything else stay the line edit's.
void writeHiddenCharactersOut(QLineEdit* edit);

} // namespace cellforge::app
