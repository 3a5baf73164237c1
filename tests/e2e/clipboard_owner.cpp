// A hostile owner of an X11 selection, for the user-level rows: it takes the
// CLIPBOARD or PRIMARY selection with a text and then answers the programs
// that ask for it as told:
//
//   clipboard_owner clipboard|primary MODE [TEXT]
//
//   live        hands out TARGETS and the text at once
//   slow:MS     hands out everything, each answer MS milliseconds late
//   targets     tells its TARGETS (text among them) and never hands out the text
//   silent      never answers anything
//   gone        takes the selection and ends: the selection has no owner
//
// It prints "owning" once the selection is its own and stops when another
// program takes the selection, or when it is ended.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

template <class Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

enum class Mode { Live, Slow, TargetsOnly, Silent, Gone };

struct Options {
    std::string selection;
    Mode mode = Mode::Live;
    std::chrono::milliseconds delay{0};
    std::string text = "hostile owner's text";
};

[[noreturn]] void usage() {
    std::fputs("usage: clipboard_owner clipboard|primary live|slow:MS|targets|silent|gone "
               "[TEXT]\n",
               stderr);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    if (argc < 3 || argc > 4)
        usage();
    Options options;
    const std::string_view selection = argv[1];
    if (selection == "clipboard")
        options.selection = "CLIPBOARD";
    else if (selection == "primary")
        options.selection = "PRIMARY";
    else
        usage();
    const std::string_view mode = argv[2];
    if (mode == "live")
        options.mode = Mode::Live;
    else if (mode.starts_with("slow:")) {
        options.mode = Mode::Slow;
        options.delay = std::chrono::milliseconds(std::atoi(argv[2] + 5));
    } else if (mode == "targets")
        options.mode = Mode::TargetsOnly;
    else if (mode == "silent")
        options.mode = Mode::Silent;
    else if (mode == "gone")
        options.mode = Mode::Gone;
    else
        usage();
    if (argc == 4)
        options.text = argv[3];
    return options;
}

xcb_atom_t atomNamed(xcb_connection_t* c, std::string_view name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

struct Atoms {
    xcb_atom_t selection, targets, utf8, text, plain, plainUtf8;
};

// Writes the answer into the requestor's property and tells it so; a target
// that is not offered gets the refusal (no property).
void answer(xcb_connection_t* c, const Atoms& atoms, const xcb_selection_request_event_t& request,
            const std::string& text) {
    xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
    if (request.target == atoms.targets) {
        const std::vector<xcb_atom_t> offered{atoms.targets, atoms.utf8,  XCB_ATOM_STRING,
                                              atoms.text,    atoms.plain, atoms.plainUtf8};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM,
                            32, static_cast<std::uint32_t>(offered.size()), offered.data());
    } else if (request.target == atoms.utf8 || request.target == XCB_ATOM_STRING ||
               request.target == atoms.text || request.target == atoms.plain ||
               request.target == atoms.plainUtf8) {
        const xcb_atom_t type =
            request.target == atoms.text ? xcb_atom_t{XCB_ATOM_STRING} : request.target;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, type, 8,
                            static_cast<std::uint32_t>(text.size()), text.data());
    } else {
        property = XCB_ATOM_NONE;
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(c);
}

// The server's time now, from a property change of our own window: the
// selection is taken at a real time, as the conventions ask.
xcb_timestamp_t serverTime(xcb_connection_t* c, xcb_window_t window) {
    const xcb_atom_t marker = atomNamed(c, "CLIPBOARD_OWNER_TIME");
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, marker, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const ReplyPointer<xcb_generic_event_t> owned(event, &std::free);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
    }
    return XCB_CURRENT_TIME;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fputs("clipboard_owner: cannot open the display\n", stderr);
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screens.data->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    const Atoms atoms{atomNamed(c, options.selection), atomNamed(c, "TARGETS"),
                      atomNamed(c, "UTF8_STRING"),     atomNamed(c, "TEXT"),
                      atomNamed(c, "text/plain"),      atomNamed(c, "text/plain;charset=utf-8")};

    xcb_set_selection_owner(c, window, atoms.selection, serverTime(c, window));
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atoms.selection), nullptr),
        &std::free);
    if (!owner || owner->owner != window) {
        std::fputs("clipboard_owner: could not take the selection\n", stderr);
        return 1;
    }
    std::puts("owning");
    std::fflush(stdout);
    if (options.mode == Mode::Gone) {
        xcb_disconnect(c);
        return 0;
    }

    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const ReplyPointer<xcb_generic_event_t> owned(event, &std::free);
        const int type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR)
            break;
        if (type != XCB_SELECTION_REQUEST)
            continue;
        const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event);
        switch (options.mode) {
        case Mode::Silent:
            break;
        case Mode::TargetsOnly:
            if (request.target == atoms.targets)
                answer(c, atoms, request, options.text);
            break;
        case Mode::Slow:
            std::this_thread::sleep_for(options.delay);
            answer(c, atoms, request, options.text);
            break;
        case Mode::Live:
        case Mode::Gone:
            answer(c, atoms, request, options.text);
            break;
        }
    }
    xcb_disconnect(c);
    return 0;
}
