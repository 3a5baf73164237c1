#pragma once

#include <QObject>

namespace cellforge::app {

// Alt with a key that no access key claims types nothing, as on Windows:
// else the focused field or editor would take the letter, replacing what is
// selected there. AltGr, which the system sends as no Alt or as Ctrl+Alt,
// types as ever.
class UnclaimedAltKeys final : public QObject {
    Q_OBJECT
public:
    // Watches the whole application while `parent` lives.
    explicit UnclaimedAltKeys(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace cellforge::app
