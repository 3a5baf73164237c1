#pragma once

#include <QString>
#include <QStringView>
#include <QTextCursor>

#include <optional>

class QInputMethodEvent;
class QKeyEvent;

namespace cellforge::app {

// The longest line, in characters (UTF-16 units), that the user's editing may
// make in a section editor. Qt lays out and shapes a block whole at every
// change, paint and caret blink, and keeps no glyphs: the cost of every key
// grows with its line, and at millions of characters one key took seconds
// (QPlainTextEdit on Qt 6.4.2 and 6.8.2). This is the longest power of two at
// which bench_long_line measured a key, Backspace, Home and a caret blink
// within a frame. An object line holds some 1,600 characters at most, with
// every field full.
inline constexpr qsizetype kLongestLine = 32'768;

// What the user does that puts text in or takes it out, as the refusal names it.
enum class Edit { Paste, Key, Cut, Delete, Drop, Input };

// One change of the text: `replaced` (a selection of the document, or an
// empty one at the place) gives way to `text`.
struct Replacement {
    QTextCursor replaced;
    QString text;
};

// The longest line of a text where `text` stands between `before` characters
// and `after` characters of one line: the text's first line continues the
// characters before it, its last line goes on into those after it. Its line
// breaks are those at which QTextCursor::insertText() starts a new block.
qsizetype longestLineAfter(qsizetype before, QStringView text, qsizetype after);

// What an edit does to the lines it touches: the longest that it leaves, and
// the longest of those it changes as they stand before it (the lines where it
// starts and where it ends). An edit makes a line too long when it leaves one
// longer than kLongestLine and longer than it was.
struct LineLengths {
    qsizetype after = 0;
    qsizetype before = 0;
    bool tooLong() const { return after > kLongestLine && after > before; }
};

// The lines of a replacement in its document.
LineLengths lineLengths(const Replacement& replacement);

// The same for a move of the selection `moved` to `at`, both in the document
// as it stands: the selection is taken out first, then put in at the place
// (QWidgetTextControl's drop on Qt 6.4.2 and 6.8.2); a place inside the
// selection is where it starts.
LineLengths lineLengthsOfMove(const QTextCursor& moved, const QTextCursor& at, QStringView text);

// What `key` does to the text, as QPlainTextEdit's own keys have it
// (QWidgetTextControl on Qt 6.4.2 and 6.8.2), for the caret `caret`; nothing
// for a key that changes no text. The paste keys never reach Qt's handling
// (clipboard_input takes them), nor do the keys that only move the caret.
std::optional<Replacement> replacementByKey(const QKeyEvent& key, const QTextCursor& caret);

// What the commit of an input method puts in; nothing for one that commits
// nothing. With a selection, the commit takes its place.
std::optional<Replacement> replacementByInput(const QInputMethodEvent& input,
                                              const QTextCursor& caret);

// The refusal of an edit that would make a line of `length` characters.
QString lineTooLongMessage(Edit edit, qsizetype length);

} // namespace cellforge::app
