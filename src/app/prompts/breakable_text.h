#pragma once

#include <QString>

namespace cellforge::app {

// The text with a zero-width space after every so many characters of a long
// word. The labels of the program's boxes and hints break their lines only
// between words (QMessageBox's plain-text label and the map hint's, Qt 6.4.2
// and 6.8.2), so a long value in a message would be cut at the edge or run
// off it; here it breaks anywhere, never between the two halves of a
// character beyond the Basic Multilingual Plane. The space shows nothing,
// and screen readers pass over it.
QString breakableAnywhere(const QString& text);

} // namespace cellforge::app
