#pragma once

#include <QObject>

#include <optional>

namespace cellforge::app {

// Whether the clipboard offers plain text, for the Edit menu's enabling rule.
// It is asked once per change of the clipboard. Under X11 another program owns
// the clipboard and is asked itself, through a connection of this object's
// own that waits for it briefly: an owner that never answers costs a moment
// once, not the toolkit's seconds at every look.
class ClipboardOffer final : public QObject {
    Q_OBJECT
public:
    explicit ClipboardOffer(QObject* parent);

    bool offersText();

private:
    std::optional<bool> offersText_;
};

} // namespace cellforge::app
