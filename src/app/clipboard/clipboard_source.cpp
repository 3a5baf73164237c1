#include "app/clipboard/clipboard_source.h"

#include <QGuiApplication>
#include <QMimeData>

#include "app/platform/platform.h"

namespace cellforge::app {

namespace {

// Another program's X11 selection is asked by the platform, through a
// connection of our own: Qt waits 5 s for each of its requests to the owner,
// several of them for one paste, and Qt 6.4.2 dereferences null once such a
// wait for the selection has timed out, or when the selection has no owner (a
// middle click in a QPlainTextEdit ends in
// QWidgetTextControl::insertFromMimeData). Qt 6.8.2 no longer crashes there,
// but waits as long. What this program put on the clipboard, and everything
// elsewhere (Wayland, Windows), the toolkit answers.
class SystemClipboard final : public ClipboardSource {
public:
    bool supportsSelection() const override {
        return QGuiApplication::clipboard()->supportsSelection();
    }

    OwnerAnswer offersText(QClipboard::Mode mode, OwnerDeadline deadline) override {
        if (const std::optional<OwnerAnswer> answer = platform().ownerOffersText(mode, deadline))
            return *answer;
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
        return data && data->hasText() ? OwnerAnswer::Text : OwnerAnswer::NoText;
    }

    ClipboardRead readText(QClipboard::Mode mode, OwnerDeadline deadline) override {
        if (const std::optional<ClipboardRead> read =
                platform().ownerText(mode, deadline, kMostPastedBytes))
            return *read;
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
        if (!data || !data->hasText())
            return {OwnerAnswer::NoText, {}};
        return {OwnerAnswer::Text, data->text()};
    }
};

ClipboardSource*& replacement() {
    static ClipboardSource* installed = nullptr;
    return installed;
}

} // namespace

ClipboardSource& clipboardSource() {
    static SystemClipboard system;
    return replacement() ? *replacement() : system;
}

void setClipboardSource(ClipboardSource* newReplacement) {
    replacement() = newReplacement;
}

} // namespace cellforge::app
