#include "app/prompts/breakable_text.h"

namespace cellforge::app {

QString breakableAnywhere(const QString& text) {
    constexpr qsizetype kLongestPiece = 32;
    QString result;
    result.reserve(text.size() + text.size() / kLongestPiece);
    qsizetype piece = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            piece = 0;
        } else if (++piece > kLongestPiece && !c.isLowSurrogate()) {
            result += QChar(0x200B);
            piece = 1;
        }
        result += c;
    }
    return result;
}

} // namespace cellforge::app
