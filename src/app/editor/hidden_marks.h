#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringView>
#include <QTextObjectInterface>

#include <optional>
#include <utility>

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;

namespace cellforge::app {

// A strong red, apart from the text in the window colours the program starts with.
inline constexpr QColor kHiddenMarkColour(0xd0, 0x20, 0x20);

// The characters that the program's editors and fields mark: those that do
// not show (cellforge::isHiddenCharacter), and U+FFFC, which Qt's document
// takes for an object of its own and its line edit shows as a space.
bool isMarkedCharacter(char32_t code);
// Whether `text` holds one.
bool holdsMarkedCharacter(QStringView text);
// What the user is told such a character is, as "a vertical tab (U+000B)".
QString markedCharacterName(char32_t code);

// The code point that starts at `at` of a UTF-16 text, and how many units
// it takes: two for a character beyond the Basic Multilingual Plane, one for
// a half without the other.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype at);

// An editor's marks of the characters that show nothing of their own, turn
// the order of their line around or break it on the screen (a NUL, a form
// feed, a right-to-left override, U+2028; cellforge::isHiddenCharacter): as a
// code editor draws them, each one is a red mark of its own width, which
// changes the order of nothing around it, and the pointer resting on it
// names it. The text keeps it, for the file it goes to.
//
// Qt lays a document's text out by Unicode's rules, and no option keeps it
// from acting on these characters (Qt 6.4.2). So the document holds
// each of them as an object replacement character (U+FFFC) that carries its
// code, which the document's layout asks this handler to size and draw; the
// section's text, its copies and its lines read each one back as the
// character it stands for. A U+FFFC of the user's own is kept the same way.
class HiddenMarks final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // Draws the marks of the editor's document from now on.
    explicit HiddenMarks(QPlainTextEdit& editor);

    // Inserts `text` at the cursor as QTextCursor::insertText() does, each
    // marked character as its mark.
    static void insertText(QTextCursor& cursor, QStringView text);

    // A piece of the document's raw text (QTextDocument::toRawText()) that
    // starts at `from`, each mark read back as its character.
    static QString readBack(const QTextDocument& document, QStringView raw, int from);
    // The character that the mark at `position` stands for.
    static QString characterOf(const QTextDocument& document, int position);

    // What the mark under `point` (of the editor's viewport) stands for, as the
    // user is told it.
    std::optional<QString> markAt(QPoint point) const;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    QPlainTextEdit& editor_;
};

} // namespace cellforge::app
