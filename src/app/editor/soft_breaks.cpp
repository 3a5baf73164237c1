#include "app/editor/soft_breaks.h"

#include "app/editor/hidden_marks.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

#include "app/prompts/guard.h"

namespace cellforge::app {

namespace {

class SoftBreakMark final : public QTextBlockUserData {
public:
    explicit SoftBreakMark(std::shared_ptr<int> count)
        : count_(std::move(count)) {
        ++*count_;
    }
    ~SoftBreakMark() override { --*count_; }
    SoftBreakMark(const SoftBreakMark&) = delete;
    SoftBreakMark& operator=(const SoftBreakMark&) = delete;

private:
    std::shared_ptr<int> count_;
};

// The characters at which QTextCursor::insertText() starts a new block.
bool startsBlock(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
           c == QChar(0xFDD1);
}

// Where to cut a row of `text` that would otherwise run past `at`: there, or
// one before, so that no surrogate pair is split between two rows.
qsizetype cutBefore(QStringView text, qsizetype at) {
    return text[at].isLowSurrogate() && text[at - 1].isHighSurrogate() ? at - 1 : at;
}

// The row after the caret's when the caret stands at a soft break at its end.
QTextBlock rowAfter(const QTextCursor& caret) {
    const QTextBlock next = caret.block().next();
    return caret.atBlockEnd() && SoftBreaks::startsRow(next) ? next : QTextBlock();
}

// The caret's row when the caret stands at the soft break at its start.
QTextBlock rowStartingAt(const QTextCursor& caret) {
    return caret.atBlockStart() && SoftBreaks::startsRow(caret.block()) ? caret.block()
                                                                        : QTextBlock();
}

} // namespace

SoftBreaks::SoftBreaks(QPlainTextEdit& editor)
    : QObject(&editor)
    , editor_(editor) {
    connect(editor_.document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { noteEdit(position, added); });
}

bool SoftBreaks::startsRow(const QTextBlock& block) {
    return dynamic_cast<SoftBreakMark*>(block.userData()) != nullptr;
}

void SoftBreaks::markRow(const QTextBlock& block) const {
    const_cast<QTextBlock&>(block).setUserData(new SoftBreakMark(count_));
}

bool SoftBreaks::stepOver(const QKeyEvent& event) {
    QTextCursor caret = editor_.textCursor();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    // Shift with an arrow takes the break into the selection; with Delete it
    // is a cut, which must find nothing selected where the user selected
    // nothing.
    const bool moves = !caret.hasSelection() || shift;
    const bool deletes = !caret.hasSelection() && !shift;
    const QTextCursor::MoveMode mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    switch (event.key()) {
    case Qt::Key_Backspace:
        if (deletes && rowStartingAt(caret).isValid())
            caret.movePosition(QTextCursor::PreviousCharacter);
        break;
    case Qt::Key_Left:
        if (moves && rowStartingAt(caret).isValid())
            caret.movePosition(QTextCursor::PreviousCharacter, mode);
        break;
    case Qt::Key_Delete:
        if (deletes && rowAfter(caret).isValid())
            caret.movePosition(QTextCursor::NextCharacter);
        break;
    case Qt::Key_Right:
        if (moves && rowAfter(caret).isValid())
            caret.movePosition(QTextCursor::NextCharacter, mode);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter (the editor takes Shift and Ctrl with it as the plain key) at
        // a soft break breaks the line there: the break is already on the
        // screen, and only stops being soft.
        if (caret.hasSelection() || (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) != 0)
            return false;
        QTextBlock row = rowStartingAt(caret);
        if (!row.isValid() && (row = rowAfter(caret)).isValid())
            caret.movePosition(QTextCursor::NextCharacter);
        if (!row.isValid())
            return false;
        row.setUserData(nullptr);
        editor_.setTextCursor(caret);
        editor_.ensureCursorVisible();
        return true;
    }
    default:
        break;
    }
    if (caret != editor_.textCursor())
        editor_.setTextCursor(caret);
    return false;
}

void SoftBreaks::insert(QTextCursor& cursor, QStringView text) {
    cursor.beginEditBlock();
    qsizetype pieceStart = 0;
    qsizetype rowStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (startsBlock(text[i])) {
            rowStart = i + 1;
        } else if (i - rowStart == kRowCharacters) {
            const qsizetype cutAt = cutBefore(text, i);
            HiddenMarks::insertText(cursor, text.mid(pieceStart, cutAt - pieceStart));
            cursor.insertBlock();
            markRow(cursor.block());
            pieceStart = rowStart = cutAt;
        }
    }
    HiddenMarks::insertText(cursor, text.mid(pieceStart));
    cursor.endEditBlock();
}

int SoftBreaks::cut(const QTextBlock& block) {
    const int length = block.length() - 1;
    if (length <= kLongestRow)
        return 0;
    const QString text = block.text();
    QTextCursor cursor(block);
    int breaks = 0;
    qsizetype rowStart = 0;
    while (text.size() - rowStart > kRowCharacters) {
        const qsizetype cutAt = cutBefore(text, rowStart + kRowCharacters);
        // Every break put in moves the rest of the block on by one.
        cursor.setPosition(block.position() + static_cast<int>(cutAt) + breaks);
        cursor.insertBlock();
        markRow(cursor.block());
        ++breaks;
        rowStart = cutAt;
    }
    return breaks;
}

void SoftBreaks::noteEdit(int position, int added) {
    if (tidying_)
        return;
    QTextDocument& document = *editor_.document();
    // Without rows, only an edit that left a block too long needs a tidy.
    const auto tooLong = [&document](int at) {
        return document.findBlock(at).length() > kLongestRow + 1;
    };
    if (count() == 0 && !tooLong(position) && !tooLong(position + added))
        return;
    int start = position;
    int end = position + added;
    if (!untidy_.isNull()) {
        start = std::min(start, untidy_.selectionStart());
        end = std::max(end, untidy_.selectionEnd());
    } else {
        untidy_ = QTextCursor(&document);
    }
    untidy_.setPosition(start);
    untidy_.setPosition(std::min(end, document.characterCount() - 1), QTextCursor::KeepAnchor);
    if (!tidyQueued_) {
        tidyQueued_ = true;
        postGuarded(this, [this] {
            tidyQueued_ = false;
            tidyEdits();
        });
    }
}

void SoftBreaks::tidyEdits() {
    if (untidy_.isNull())
        return;
    const int caretRow = editor_.textCursor().blockNumber();
    tidying_ = true;
    tidy(untidy_.selectionStart(), untidy_.selectionEnd());
    tidying_ = false;
    untidy_ = QTextCursor();
    if (editor_.textCursor().blockNumber() != caretRow)
        editor_.ensureCursorVisible();
}

void SoftBreaks::tidy(int from, int to) {
    QTextDocument& document = *editor_.document();
    // Block numbers, since merging takes blocks out from under their handles.
    const QTextBlock toBlock = document.findBlock(to);
    int number = std::max(0, document.findBlock(from).blockNumber() - 1);
    int last = (toBlock.isValid() ? toBlock : document.lastBlock()).blockNumber() + 1;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    while (number <= last && number < document.blockCount()) {
        const QTextBlock block = document.findBlockByNumber(number);
        // An empty row beside a soft break would show as an empty line that
        // is none, and leave the keys at the break nothing to act on.
        if (number > 0 && startsRow(block) &&
            (block.length() == 1 || block.previous().length() == 1)) {
            cursor.setPosition(block.position());
            cursor.deletePreviousChar();
            --last;
            --number;
            continue;
        }
        const int breaks = cut(block);
        last += breaks;
        number += breaks + 1;
    }
    cursor.endEditBlock();
}

QString SoftBreaks::text(int from, int to) const {
    const QTextDocument& document = *editor_.document();
    const QString raw = document.toRawText();
    QString result;
    result.reserve(to - from + (to - from) / 16);
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int breakAt = block.position() + block.length() - 1;
        const int start = std::max(from, block.position());
        const int end = std::min(to, breakAt);
        if (end > start)
            result.append(
                HiddenMarks::readBack(document, QStringView(raw).mid(start, end - start), start));
        if (to > breakAt && block.next().isValid() && !startsRow(block.next()))
            result.append(u"\r\n");
    }
    return result;
}

} // namespace cellforge::app
