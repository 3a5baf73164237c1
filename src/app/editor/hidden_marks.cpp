#include "app/editor/hidden_marks.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "logic/hidden_characters.h"

namespace cellforge::app {

namespace {

// A mark is at least this wide where its character takes no room.
constexpr qreal kNarrowestMark = 2;

// Calls `mark` with the code and the rectangle of each hidden character.
template <class Mark> void forEachMark(const QTextBlock& block, QPointF origin, Mark mark) {
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return;
    const QString text = block.text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Every hidden character is one of the Basic Multilingual Plane.
        const char32_t code = text[i].unicode();
        if (!isHiddenCharacter(code))
            continue;
        const int at = static_cast<int>(i);
        const QTextLine line = layout->lineForTextPosition(at);
        if (!line.isValid())
            continue;
        const qreal from = line.cursorToX(at);
        const qreal to = line.cursorToX(at + 1);
        const qreal width = std::max(std::abs(to - from), kNarrowestMark);
        const QRectF rect(origin.x() + std::min(from, to), origin.y() + line.y(), width,
                          line.height());
        mark(code, rect);
    }
}

} // namespace

void paintHiddenMarks(QPainter& painter, const QTextBlock& block, QPointF origin) {
    forEachMark(block, origin, [&painter](char32_t, const QRectF& rect) {
        if (rect.width() <= kNarrowestMark) {
            painter.fillRect(rect, kHiddenMarkColour);
            return;
        }
        painter.setPen(QPen(kHiddenMarkColour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    });
}

std::optional<QString> hiddenMarkAt(const QTextBlock& block, QPointF origin, QPointF point) {
    std::optional<QString> found;
    // Wide enough to be found with the pointer.
    forEachMark(block, origin, [&](char32_t code, const QRectF& rect) {
        if (!found && rect.adjusted(-2, 0, 2, 0).contains(point))
            found = QStringLiteral("Here stands %1, which does not show.")
                        .arg(QString::fromStdString(hiddenCharacterName(code)));
    });
    return found;
}

} // namespace cellforge::app
