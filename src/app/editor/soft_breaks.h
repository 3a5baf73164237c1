#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <QTextCursor>

#include <memory>

class QKeyEvent;
class QPlainTextEdit;
class QTextBlock;

namespace cellforge::app {

// A line far longer than any object line is kept in an editor's document as
// rows: blocks of at most kRowCharacters characters, each after the first
// starting with a soft break, which is a break of the layout only and no line
// break of the text. Qt lays out a block whole at every change of it, and with
// no glyphs kept after the layout (QTextLayout's cache is off) it shapes the
// whole block again at every paint and caret blink and for every position a
// screen reader asks for (seen on Qt 6.4.2 and 6.8.2): with a block of
// 5,000,000 characters each key took seconds, and the caret's blinking alone
// kept a core busy. In rows it takes a millisecond.
//
// A soft break is a mark on the block after it (QTextBlockUserData), so it
// follows the block as Qt splits and merges blocks: text inserted before a
// row's first character stays in that row, a line break typed or pasted
// always starts a block without the mark, and deleting a break merges the
// block after it into the one before, which keeps its own kind.
class SoftBreaks final : public QObject {
public:
    // The longest row that an insertion makes, and the longest that an edit
    // may leave before the row is cut again. An object line (some 1,600
    // characters at most, with every field full) is never cut. Scrolling
    // paints every row in view afresh, so rows are kept short.
    static constexpr int kRowCharacters = 1024;
    static constexpr int kLongestRow = 2 * kRowCharacters;

    // Keeps the rows of `editor`'s document; a child of the editor.
    explicit SoftBreaks(QPlainTextEdit& editor);

    // How many soft breaks the document holds.
    int count() const { return *count_; }

    static bool startsRow(const QTextBlock& block);

    // Inserts `text` at the cursor, replacing its selection, as a paste does;
    // a line of the text longer than a row goes in as rows.
    void insert(QTextCursor& cursor, QStringView text);

    // Before the editor handles a key: moves the caret over a soft break that
    // the key would otherwise act on, so that the key acts on the characters
    // beside it. True for a key that it has then handled whole.
    bool stepOver(const QKeyEvent& event);

    // Cuts the rows that the edits since the last tidy left longer than
    // kLongestRow and takes out the soft breaks beside an empty row. The
    // editor calls it after its own edits; for the others (a cut from the
    // menu, a drag away) it runs once the event is through.
    void tidyEdits();

    // The text from `from` to `to` (document positions), the soft breaks left
    // out and each line break written as CR LF.
    QString text(int from, int to) const;

private:
    void noteEdit(int position, int added);
    void tidy(int from, int to);
    // Cuts one block into rows; returns how many soft breaks it put in.
    int cut(const QTextBlock& block);
    void markRow(const QTextBlock& block) const;

    QPlainTextEdit& editor_;
    // Shared with the marks, which count themselves in and out.
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
    // What the edits not yet tidied span; it follows the later edits.
    QTextCursor untidy_;
    bool tidyQueued_ = false;
    bool tidying_ = false;
};

} // namespace cellforge::app
