#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <optional>

class QPainter;
class QTextBlock;

namespace cellforge::app {

// An editor's marks where its text holds a character that shows nothing of
// its own or turns the order of its line around (a NUL, a form feed, a
// right-to-left override; cellforge::isHiddenCharacter): the text stays as it
// is, for the file it goes to, and the user sees that such a character stands
// there and, with the pointer on the mark, which one it is.

// A strong red, apart from the text in the window colours the program starts with.
inline constexpr QColor kHiddenMarkColour(0xd0, 0x20, 0x20);

// Paints the marks of a laid-out block whose top left stands at `origin`.
void paintHiddenMarks(QPainter& painter, const QTextBlock& block, QPointF origin);

// What the mark under `point` stands for, as the user is told it.
std::optional<QString> hiddenMarkAt(const QTextBlock& block, QPointF origin, QPointF point);

} // namespace cellforge::app
