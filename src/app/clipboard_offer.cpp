#include "app/clipboard_offer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/guard.h"

#ifdef CELLFORGE_HAVE_XCB
#include <poll.h>
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
#endif

namespace cellforge::app {

namespace {

#ifdef CELLFORGE_HAVE_XCB

// How long the clipboard's owner may take to tell what it offers.
constexpr std::chrono::milliseconds kOwnerWait{250};

template <class Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Waits, up to the deadline, for the owner's answer to our conversion.
ReplyPointer<xcb_generic_event_t> awaitSelectionNotify(xcb_connection_t* connection) {
    const auto deadline = std::chrono::steady_clock::now() + kOwnerWait;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            ReplyPointer<xcb_generic_event_t> owned(event, &std::free);
            if ((owned->response_type & 0x7f) == XCB_SELECTION_NOTIFY)
                return owned;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection))
            return {nullptr, &std::free};
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left.count()));
    }
}

// What the X11 clipboard's owner says it offers: text or not. Nothing where
// there is no X11 display to ask; false for an owner that does not answer.
std::optional<bool> x11OwnerOffersText() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, &screenNumber), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt;
    xcb_connection_t* c = connection.get();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return std::nullopt;

    const xcb_atom_t clipboard = atomNamed(c, "CLIPBOARD");
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return false;

    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screens.data->root_visual, 0, nullptr);
    const xcb_atom_t targets = atomNamed(c, "TARGETS");
    const xcb_atom_t property = atomNamed(c, "CELLFORGE_CLIPBOARD_TARGETS");
    xcb_convert_selection(c, window, clipboard, targets, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    const ReplyPointer<xcb_generic_event_t> notify = awaitSelectionNotify(c);
    if (!notify || reinterpret_cast<const xcb_selection_notify_event_t*>(notify.get())->property ==
                       XCB_ATOM_NONE)
        return false;
    const ReplyPointer<xcb_get_property_reply_t> offered(
        xcb_get_property_reply(c, xcb_get_property(c, 1, window, property, XCB_ATOM_ATOM, 0, 4096),
                               nullptr),
        &std::free);
    if (!offered)
        return false;
    const std::array textTargets{atomNamed(c, "UTF8_STRING"), atomNamed(c, "text/plain"),
                                 atomNamed(c, "text/plain;charset=utf-8"), atomNamed(c, "TEXT"),
                                 xcb_atom_t{XCB_ATOM_STRING}};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(offered.get()));
    const int count = xcb_get_property_value_length(offered.get()) / 4;
    for (int i = 0; i < count; ++i)
        for (xcb_atom_t text : textTargets)
            if (atoms[i] == text && text != XCB_ATOM_NONE)
                return true;
    return false;
}

#endif

bool askOffersText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
#ifdef CELLFORGE_HAVE_XCB
    // While this program owns the clipboard, the toolkit answers from here.
    if (!clipboard->ownsClipboard())
        if (const std::optional<bool> offered = x11OwnerOffersText())
            return *offered;
#endif
    const QMimeData* data = clipboard->mimeData();
    return data && data->hasText();
}

} // namespace

ClipboardOffer::ClipboardOffer(QObject* parent)
    : QObject(parent) {
    connectGuarded(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
                   [this] { offersText_.reset(); });
}

bool ClipboardOffer::offersText() {
    if (!offersText_)
        offersText_ = askOffersText();
    return *offersText_;
}

} // namespace cellforge::app
