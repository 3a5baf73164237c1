#include "app/editor/line_limit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace cellforge::app {

namespace {

// The characters at which QTextCursor::insertText() starts a new block; a CR
// LF pair starts one.
bool startsBlock(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
           c == QChar(0xFDD1);
}

// A key's text that QWidgetTextControl types (QInputControl::isAcceptableInput
// on Qt 6.4.2 and 6.8.2): printable, a format character, private use or a
// tab, and not with Ctrl or Ctrl+Shift alone.
bool typesText(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate()) || c == u'\t';
}

// The two ends of a selection, each as an empty cursor.
std::pair<QTextCursor, QTextCursor> endsOf(const QTextCursor& selection) {
    QTextCursor start = selection;
    start.setPosition(selection.selectionStart());
    QTextCursor end = selection;
    end.setPosition(selection.selectionEnd());
    return {start, end};
}

qsizetype lengthOf(const QTextBlock& block) {
    return block.length() - 1;
}

} // namespace

qsizetype longestLineAfter(qsizetype before, QStringView text, qsizetype after) {
    qsizetype longest = 0;
    qsizetype line = before;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!startsBlock(text[i])) {
            ++line;
            continue;
        }
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        longest = std::max(longest, line);
        line = 0;
    }
    return std::max(longest, line + after);
}

LineLengths lineLengths(const Replacement& replacement) {
    const auto [start, end] = endsOf(replacement.replaced);
    const qsizetype after = lengthOf(end.block()) - end.positionInBlock();
    return {longestLineAfter(start.positionInBlock(), replacement.text, after),
            std::max(lengthOf(start.block()), lengthOf(end.block()))};
}

LineLengths lineLengthsOfMove(const QTextCursor& moved, const QTextCursor& at, QStringView text) {
    const LineLengths put = lineLengths({at, text.toString()});
    if (!moved.hasSelection())
        return put;
    const auto [start, end] = endsOf(moved);
    const qsizetype before = std::max(put.before, lineLengths({moved, QString()}).before);
    // The line that taking the selection out leaves.
    const qsizetype joinedBefore = start.positionInBlock();
    const qsizetype joined = joinedBefore + lengthOf(end.block()) - end.positionInBlock();
    const int place = at.position();
    const int joinedStart = start.block().position();
    const int joinedEnd = end.block().position() + lengthOf(end.block());
    if (place < joinedStart || place > joinedEnd)
        return {std::max(joined, put.after), before};
    const qsizetype into = place <= start.position() ? place - joinedStart
                           : place >= end.position() ? joinedBefore + place - end.position()
                                                     : joinedBefore;
    return {longestLineAfter(into, text, joined - into), before};
}

std::optional<Replacement> replacementByKey(const QKeyEvent& key, const QTextCursor& caret) {
    QTextCursor removed = caret;
    // The selection, or what the step from the caret takes in when there is none.
    const auto takeOut = [&removed](QTextCursor::MoveOperation step) {
        if (!removed.hasSelection())
            removed.movePosition(step, QTextCursor::KeepAnchor);
        return Replacement{removed, QString()};
    };
    if (key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Copy))
        return std::nullopt;
    const bool plainBackspace =
        key.key() == Qt::Key_Backspace && !(key.modifiers() & ~Qt::ShiftModifier);
    if (plainBackspace || key.matches(QKeySequence::Backspace))
        return takeOut(QTextCursor::PreviousCharacter);
    // A new block leaves two lines, each no longer than the one it was cut from.
    if (key.matches(QKeySequence::InsertParagraphSeparator))
        return std::nullopt;
    if (key.matches(QKeySequence::InsertLineSeparator))
        return Replacement{caret, QString(QChar::LineSeparator)};
    if (key.matches(QKeySequence::Cut))
        return caret.hasSelection() ? std::optional(Replacement{caret, QString()}) : std::nullopt;
    if (key.matches(QKeySequence::Delete))
        return takeOut(QTextCursor::NextCharacter);
    if (key.matches(QKeySequence::DeleteEndOfWord))
        return takeOut(QTextCursor::NextWord);
    if (key.matches(QKeySequence::DeleteStartOfWord))
        return takeOut(QTextCursor::PreviousWord);
    if (key.matches(QKeySequence::DeleteEndOfLine)) {
        const QTextBlock block = caret.block();
        const bool beforeLastCharacter = caret.position() == block.position() + block.length() - 2;
        removed.movePosition(beforeLastCharacter ? QTextCursor::Right : QTextCursor::EndOfBlock,
                             QTextCursor::KeepAnchor);
        return Replacement{removed, QString()};
    }
    if (typesText(key))
        return Replacement{caret, key.text()};
    return std::nullopt;
}

std::optional<Replacement> replacementByInput(const QInputMethodEvent& input,
                                              const QTextCursor& caret) {
    if (input.commitString().isEmpty() && input.replacementLength() == 0)
        return std::nullopt;
    QTextCursor replaced = caret;
    if (!replaced.hasSelection()) {
        const int last = caret.document()->characterCount() - 1;
        const int from = std::clamp(caret.position() + input.replacementStart(), 0, last);
        replaced.setPosition(from);
        replaced.setPosition(std::min(from + input.replacementLength(), last),
                             QTextCursor::KeepAnchor);
    }
    return Replacement{replaced, input.commitString()};
}

QString lineTooLongMessage(Edit edit, qsizetype length) {
    const auto what = [edit] {
        switch (edit) {
        case Edit::Paste:
            return QStringLiteral("This paste");
        case Edit::Key:
            return QStringLiteral("This key");
        case Edit::Cut:
            return QStringLiteral("This cut");
        case Edit::Delete:
            return QStringLiteral("This deletion");
        case Edit::Drop:
            return QStringLiteral("This drop");
        case Edit::Input:
            return QStringLiteral("This input");
        }
        return QStringLiteral("This edit");
    };
    return QStringLiteral("%1 would make a line of %2 characters; a line may hold at most %3")
        .arg(what())
        .arg(length)
        .arg(kLongestLine);
}

} // namespace cellforge::app
