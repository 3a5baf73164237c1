#include "app/editor/hidden_marks.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "logic/hidden_characters.h"

namespace cellforge::app {

namespace {

constexpr int kMarkObject = QTextFormat::UserObject + 1;
// The code point that a mark stands for.
constexpr int kMarkCode = QTextFormat::UserProperty + 1;

// The code point of the mark whose U+FFFC stands at `position`.
char32_t markCode(const QTextDocument& document, int position) {
    QTextCursor after(const_cast<QTextDocument*>(&document));
    after.setPosition(position + 1);
    const QVariant code = after.charFormat().property(kMarkCode);
    return code.isValid() ? static_cast<char32_t>(code.toUInt())
                          : char32_t{QChar::ObjectReplacementCharacter};
}

// A mark is as wide as a digit, with a pixel of room on either side.
QSizeF markSize(const QTextFormat& format) {
    const QFontMetricsF metrics(format.toCharFormat().font());
    return {metrics.horizontalAdvance(QLatin1Char('0')) + 2, metrics.ascent()};
}

} // namespace

std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype at) {
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(text[at], text[at + 1]), 2};
    return {text[at].unicode(), 1};
}

bool isMarkedCharacter(char32_t code) {
    return code == QChar::ObjectReplacementCharacter || cellforge::isHiddenCharacter(code);
}

bool holdsMarkedCharacter(QStringView text) {
    for (qsizetype at = 0; at < text.size();) {
        const auto [code, length] = codePointAt(text, at);
        if (isMarkedCharacter(code))
            return true;
        at += length;
    }
    return false;
}

QString markedCharacterName(char32_t code) {
    if (code == QChar::ObjectReplacementCharacter)
        return QStringLiteral("an object replacement character (U+FFFC)");
    return QString::fromStdString(cellforge::hiddenCharacterName(code));
}

HiddenMarks::HiddenMarks(QPlainTextEdit& editor)
    : QObject(&editor)
    , editor_(editor) {
    editor.document()->documentLayout()->registerHandler(kMarkObject, this);
}

void HiddenMarks::insertText(QTextCursor& cursor, QStringView text) {
    if (!holdsMarkedCharacter(text)) {
        cursor.insertText(text.toString());
        return;
    }
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(QTextFormat::ObjectType);
    plain.clearProperty(kMarkCode);
    qsizetype pieceStart = 0;
    for (qsizetype at = 0; at < text.size();) {
        const auto [code, length] = codePointAt(text, at);
        if (!isMarkedCharacter(code)) {
            at += length;
            continue;
        }
        if (at > pieceStart)
            cursor.insertText(text.mid(pieceStart, at - pieceStart).toString(), plain);
        QTextCharFormat mark = plain;
        mark.setObjectType(kMarkObject);
        mark.setProperty(kMarkCode, static_cast<uint>(code));
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), mark);
        at += length;
        pieceStart = at;
    }
    if (pieceStart < text.size())
        cursor.insertText(text.mid(pieceStart).toString(), plain);
}

QString HiddenMarks::readBack(const QTextDocument& document, QStringView raw, int from) {
    const QChar object(QChar::ObjectReplacementCharacter);
    qsizetype at = raw.indexOf(object);
    if (at < 0)
        return raw.toString();
    QString text;
    text.reserve(raw.size() + 16);
    qsizetype pieceStart = 0;
    for (; at >= 0; at = raw.indexOf(object, at + 1)) {
        text += raw.mid(pieceStart, at - pieceStart);
        text += characterOf(document, from + static_cast<int>(at));
        pieceStart = at + 1;
    }
    text += raw.mid(pieceStart);
    return text;
}

QString HiddenMarks::characterOf(const QTextDocument& document, int position) {
    return QStringView(QChar::fromUcs4(markCode(document, position))).toString();
}

std::optional<QString> HiddenMarks::markAt(QPoint point) const {
    QTextDocument& document = *editor_.document();
    const int place = editor_.cursorForPosition(point).position();
    // The marks on either side of the place nearest the pointer, where the
    // pointer is within a pixel of one.
    const auto xOf = [&](int position) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        return editor_.cursorRect(cursor).center().x();
    };
    for (const int at : {place - 1, place}) {
        if (at < 0 || at + 1 >= document.characterCount() ||
            document.characterAt(at) != QChar::ObjectReplacementCharacter)
            continue;
        // (The list form: minmax() of two values hands back references to them.)
        const auto [left, right] = std::minmax({xOf(at), xOf(at + 1)});
        if (point.x() < left - 1 || point.x() > right + 1)
            continue;
        return QStringLiteral("Here stands %1, which does not show.")
            .arg(markedCharacterName(markCode(document, at)));
    }
    return std::nullopt;
}

QSizeF HiddenMarks::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
    return markSize(format);
}

void HiddenMarks::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                             const QTextFormat& format) {
    // The box spans the line, its descent too, inside the room on either side.
    const QFontMetricsF metrics(format.toCharFormat().font());
    const QRectF box(rect.left() + 1, rect.top(), rect.width() - 2,
                     rect.height() + metrics.descent());
    painter->save();
    painter->setPen(QPen(kHiddenMarkColour, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

} // namespace cellforge::app
