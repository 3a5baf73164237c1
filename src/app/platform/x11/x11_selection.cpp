#include "app/platform/x11/x11_selection.h"

#include <QGuiApplication>

#include <poll.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>

namespace cellforge::app {

namespace {

template <class Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// How long each piece of a text that the owner hands out in pieces may take.
constexpr std::chrono::milliseconds kPiecePatience{1000};

// Whatever a property holds, in one reply.
constexpr std::uint32_t kWholeProperty = std::numeric_limits<std::uint32_t>::max() / 4;

// A connection of our own to the X server, with a window of our own that the
// owner of a selection hands its answers to.
class Requestor {
public:
    // False where there is no X11 display to ask.
    bool open();
    ~Requestor();

    xcb_atom_t atom(std::string_view name);
    xcb_atom_t selectionFor(QClipboard::Mode mode);
    xcb_window_t ownerOf(xcb_atom_t selection);

    // Asks the owner to convert the selection to `target`. Nothing when it has
    // not answered by the deadline, false when it refused the target.
    std::optional<bool> convert(xcb_atom_t selection, xcb_atom_t target, OwnerDeadline deadline);
    // What the owner's answer put into our property, taken out of it.
    ReplyPointer<xcb_get_property_reply_t> takeAnswer();
    // The answer as bytes, read in pieces when the owner hands it out so.
    // Nothing when a piece does not come in time.
    std::optional<QByteArray> takeWholeAnswer();

private:
    ReplyPointer<xcb_generic_event_t>
    awaitEvent(const std::function<bool(const xcb_generic_event_t&)>& wanted,
               OwnerDeadline deadline);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
};

bool Requestor::open() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_))
        return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return false;
    window_ = xcb_generate_id(connection_);
    // Property changes tell when the next piece of a long text has come.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screens.data->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    property_ = atom("CELLFORGE_SELECTION");
    return true;
}

Requestor::~Requestor() {
    if (connection_)
        xcb_disconnect(connection_);
}

xcb_atom_t Requestor::atom(std::string_view name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_atom_t Requestor::selectionFor(QClipboard::Mode mode) {
    return mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : atom("CLIPBOARD");
}

xcb_window_t Requestor::ownerOf(xcb_atom_t selection) {
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection),
                                      nullptr),
        &std::free);
    return owner ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether the window is one of this program's, made on the toolkit's
// connection: the X server hands each client a range of ids of its own.
// QClipboard::ownsClipboard() cannot tell: when another program takes the
// selection and ends before Qt handles the SelectionClear, Qt finds no new
// owner and goes on as the owner (QXcbClipboard::handleSelectionClearRequest,
// seen on Qt 6.4.2 and 6.8.2), and then waits for whoever owns it next.
bool isOwnWindow(xcb_window_t window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    const xcb_setup_t* setup = xcb_get_setup(x11->connection());
    return (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

// What asking the owner of the selection leads to before anything is asked:
// an answer (no owner), the toolkit (the owner is this program), or a question.
enum class Owner { None, ThisProgram, Another };

Owner ownerKind(Requestor& requestor, xcb_atom_t selection) {
    const xcb_window_t owner = requestor.ownerOf(selection);
    if (owner == XCB_WINDOW_NONE)
        return Owner::None;
    return isOwnWindow(owner) ? Owner::ThisProgram : Owner::Another;
}

ReplyPointer<xcb_generic_event_t>
Requestor::awaitEvent(const std::function<bool(const xcb_generic_event_t&)>& wanted,
                      OwnerDeadline deadline) {
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            ReplyPointer<xcb_generic_event_t> owned(event, &std::free);
            if (wanted(*owned))
                return owned;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection_))
            return {nullptr, &std::free};
        pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left.count()));
    }
}

std::optional<bool> Requestor::convert(xcb_atom_t selection, xcb_atom_t target,
                                       OwnerDeadline deadline) {
    xcb_convert_selection(connection_, window_, selection, target, property_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    const auto notify = awaitEvent(
        [&](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                return false;
            const auto& answer = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
            return answer.selection == selection && answer.target == target;
        },
        deadline);
    if (!notify)
        return std::nullopt;
    return reinterpret_cast<const xcb_selection_notify_event_t*>(notify.get())->property !=
           XCB_ATOM_NONE;
}

ReplyPointer<xcb_get_property_reply_t> Requestor::takeAnswer() {
    return {xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 1, window_, property_,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, kWholeProperty),
                                   nullptr),
            &std::free};
}

std::optional<QByteArray> Requestor::takeWholeAnswer() {
    const auto bytesOf = [](const xcb_get_property_reply_t& reply) {
        return QByteArray(static_cast<const char*>(xcb_get_property_value(&reply)),
                          xcb_get_property_value_length(&reply));
    };
    const ReplyPointer<xcb_get_property_reply_t> first = takeAnswer();
    if (!first)
        return std::nullopt;
    if (first->type != atom("INCR"))
        return bytesOf(*first);
    // Taking the property out asked for the first piece; each further one
    // comes as a new value of the property, and an empty one ends the text.
    QByteArray whole;
    for (;;) {
        const auto newValue = awaitEvent(
            [this](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                return change.atom == property_ && change.state == XCB_PROPERTY_NEW_VALUE;
            },
            std::chrono::steady_clock::now() + kPiecePatience);
        if (!newValue)
            return std::nullopt;
        const ReplyPointer<xcb_get_property_reply_t> piece = takeAnswer();
        if (!piece)
            return std::nullopt;
        if (xcb_get_property_value_length(piece.get()) == 0)
            return whole;
        whole += bytesOf(*piece);
    }
}

} // namespace

std::optional<OwnerAnswer> x11OffersText(QClipboard::Mode mode, OwnerDeadline deadline) {
    Requestor requestor;
    if (!requestor.open())
        return std::nullopt;
    const xcb_atom_t selection = requestor.selectionFor(mode);
    switch (ownerKind(requestor, selection)) {
    case Owner::None:
        return OwnerAnswer::NoText;
    case Owner::ThisProgram:
        return std::nullopt;
    case Owner::Another:
        break;
    }
    const std::optional<bool> converted =
        requestor.convert(selection, requestor.atom("TARGETS"), deadline);
    if (!converted)
        return OwnerAnswer::NoAnswer;
    const ReplyPointer<xcb_get_property_reply_t> offered =
        *converted ? requestor.takeAnswer()
                   : ReplyPointer<xcb_get_property_reply_t>{nullptr, &std::free};
    if (!offered || offered->type != XCB_ATOM_ATOM)
        return OwnerAnswer::NoText;
    const std::array textTargets{requestor.atom("UTF8_STRING"), requestor.atom("text/plain"),
                                 requestor.atom("text/plain;charset=utf-8"), requestor.atom("TEXT"),
                                 xcb_atom_t{XCB_ATOM_STRING}};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(offered.get()));
    const int count = xcb_get_property_value_length(offered.get()) / 4;
    for (int i = 0; i < count; ++i)
        for (xcb_atom_t text : textTargets)
            if (atoms[i] == text && text != XCB_ATOM_NONE)
                return OwnerAnswer::Text;
    return OwnerAnswer::NoText;
}

std::optional<ClipboardRead> x11ReadText(QClipboard::Mode mode, OwnerDeadline deadline) {
    Requestor requestor;
    if (!requestor.open())
        return std::nullopt;
    const xcb_atom_t selection = requestor.selectionFor(mode);
    switch (ownerKind(requestor, selection)) {
    case Owner::None:
        return ClipboardRead{OwnerAnswer::NoText, {}};
    case Owner::ThisProgram:
        return std::nullopt;
    case Owner::Another:
        break;
    }
    // UTF-8 as nearly every owner hands it out; Latin-1, which every owner of
    // text must offer, from the others.
    const struct {
        xcb_atom_t target;
        QString (*decode)(QByteArrayView);
    } forms[] = {{requestor.atom("UTF8_STRING"), &QString::fromUtf8},
                 {XCB_ATOM_STRING, &QString::fromLatin1}};
    for (const auto& form : forms) {
        const std::optional<bool> converted = requestor.convert(selection, form.target, deadline);
        if (!converted)
            return ClipboardRead{OwnerAnswer::NoAnswer, {}};
        if (!*converted)
            continue;
        const std::optional<QByteArray> bytes = requestor.takeWholeAnswer();
        if (!bytes)
            return ClipboardRead{OwnerAnswer::NoAnswer, {}};
        return ClipboardRead{OwnerAnswer::Text, form.decode(*bytes)};
    }
    return ClipboardRead{OwnerAnswer::NoText, {}};
}

} // namespace cellforge::app
