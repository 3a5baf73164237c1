#pragma once

class QEvent;
class QObject;

namespace cellforge::app {

// Alt with a key that no access key claims types nothing, as on Windows:
// else the focused field or editor would take the letter, replacing what is
// selected there: Qt's line edits and text editors type the text of a key
// pressed with Alt (QInputControl::isAcceptableInput() refuses only Ctrl and
// Ctrl+Shift, for QTBUG-35734; Qt 6.4.2 and 6.8.2). AltGr, which the system
// sends as no Alt or as Ctrl+Alt, types as ever.
// The rule of the application's input (InputRule::UnclaimedAltKeys) that
// takes such a key press.
bool isUnclaimedAltKey(const QObject* watched, const QEvent* event);

} // namespace cellforge::app
