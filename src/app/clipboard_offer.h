#pragma once

#include <QObject>

#include <optional>

namespace cellforge::app {

// Whether the clipboard offers plain text, for the Edit menu's enabling rule.
// The clipboard is asked once per change of it. Under X11 the program that
// owns the clipboard is asked through a connection of our own, which waits for
// it briefly. So an owner that never answers costs a moment once, not the
// toolkit's seconds at every look.
class ClipboardOffer final : public QObject {
    Q_OBJECT
public:
    explicit ClipboardOffer(QObject* parent);

    bool offersText();

private:
    std::optional<bool> offersText_;
};

} // namespace cellforge::app
