// A hostile owner of an X11 selection, for the user-level rows: it takes the
// CLIPBOARD or PRIMARY selection with a text and then answers the programs
// that ask for it as told:
//
//   clipboard_owner clipboard|primary MODE[,MODE...] [TEXT]
//
//   live          hands out TARGETS and the text at once
//   slow:MS       hands out everything, each answer MS milliseconds late
//   targets       tells its TARGETS (text among them) and never hands out the text
//   silent        never answers anything
//   gone          takes the selection and ends: the selection has no owner
//
// and, with live or slow, how it hands the text out:
//
//   incr:BYTES:MS in pieces (INCR) of BYTES bytes, each MS milliseconds after
//                 the reader has taken the one before
//   endless       in pieces that never end: the text over and over
//   dies:N        ends once it has handed out N pieces
//   changes:N     once it has handed out N pieces, a new window of its own
//                 takes the selection and the transfer stops; the new one acts
//                 the same
//   text-only     lists and hands out TEXT alone (as STRING), no other form
//   no-utf8       lists UTF8_STRING and STRING alone, refuses UTF8_STRING
//   bad-utf8      hands out UTF8_STRING that is not valid UTF-8 (the text and
//                 two bytes that no UTF-8 has), the other forms as they are
//   type:atom     hands the text out as data of type ATOM, in 32-bit format
//   format:16     hands the text out in 16-bit format
//
// It prints "owning" once the selection is its own and stops when another
// program takes the selection, or when it is ended.

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

template <class Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;
using Clock = std::chrono::steady_clock;

enum class Mode { Live, Slow, TargetsOnly, Silent, Gone };

struct Options {
    std::string selection;
    Mode mode = Mode::Live;
    std::chrono::milliseconds delay{0};
    std::string text = "hostile owner's text";
    // In pieces: their size, and the pause before each.
    std::optional<std::size_t> pieceBytes;
    std::chrono::milliseconds piecePause{0};
    bool endless = false;
    std::optional<int> diesAfter;
    std::optional<int> changesAfter;
    bool textOnly = false;
    bool noUtf8 = false;
    bool badUtf8 = false;
    bool asAtoms = false;
    std::uint8_t format = 8;
};

[[noreturn]] void usage() {
    std::fputs("usage: clipboard_owner clipboard|primary MODE[,MODE...] [TEXT]\n"
               "  MODE: live, slow:MS, targets, silent, gone; incr:BYTES:MS, endless, dies:N,\n"
               "        changes:N, text-only, no-utf8, bad-utf8, type:atom, format:16\n",
               stderr);
    std::exit(2);
}

int number(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        usage();
    return std::atoi(std::string(text).c_str());
}

void parseMode(std::string_view mode, Options& options) {
    const auto after = [mode](std::string_view prefix) { return mode.substr(prefix.size()); };
    if (mode == "live")
        options.mode = Mode::Live;
    else if (mode.starts_with("slow:")) {
        options.mode = Mode::Slow;
        options.delay = std::chrono::milliseconds(number(after("slow:")));
    } else if (mode == "targets")
        options.mode = Mode::TargetsOnly;
    else if (mode == "silent")
        options.mode = Mode::Silent;
    else if (mode == "gone")
        options.mode = Mode::Gone;
    else if (mode.starts_with("incr:")) {
        const std::string_view rest = after("incr:");
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos)
            usage();
        options.pieceBytes = static_cast<std::size_t>(std::max(1, number(rest.substr(0, colon))));
        options.piecePause = std::chrono::milliseconds(number(rest.substr(colon + 1)));
    } else if (mode == "endless")
        options.endless = true;
    else if (mode.starts_with("dies:"))
        options.diesAfter = number(after("dies:"));
    else if (mode.starts_with("changes:"))
        options.changesAfter = number(after("changes:"));
    else if (mode == "text-only")
        options.textOnly = true;
    else if (mode == "no-utf8")
        options.noUtf8 = true;
    else if (mode == "bad-utf8")
        options.badUtf8 = true;
    else if (mode == "type:atom")
        options.asAtoms = true;
    else if (mode == "format:16")
        options.format = 16;
    else
        usage();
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
    std::string_view modes = argv[2];
    for (;;) {
        const std::size_t comma = modes.find(',');
        parseMode(modes.substr(0, comma), options);
        if (comma == std::string_view::npos)
            break;
        modes.remove_prefix(comma + 1);
    }
    if ((options.endless || options.diesAfter || options.changesAfter) && !options.pieceBytes)
        usage();
    if (argc == 4)
        options.text = argv[3];
    if (options.endless && options.text.empty())
        usage();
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
    xcb_atom_t selection, targets, utf8, text, plain, plainUtf8, incr;
};

// A transfer in pieces to one reader, between the pieces.
struct Transfer {
    xcb_window_t requestor = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_atom_t type = XCB_ATOM_NONE;
    std::string data;
    std::size_t offset = 0;
    int piecesSent = 0;
    // Until the reader has taken the last piece out, the next does not go.
    bool taken = false;
    Clock::time_point due;
    bool ended = false;
};

class Owner {
public:
    Owner(xcb_connection_t* c, const xcb_screen_t& screen, Options options)
        : c_(c)
        , screen_(screen)
        , options_(std::move(options))
        , atoms_{atomNamed(c, options_.selection),
                 atomNamed(c, "TARGETS"),
                 atomNamed(c, "UTF8_STRING"),
                 atomNamed(c, "TEXT"),
                 atomNamed(c, "text/plain"),
                 atomNamed(c, "text/plain;charset=utf-8"),
                 atomNamed(c, "INCR")} {}

    // Takes the selection with a new window; false if the server did not give it.
    bool take();
    // Answers until another program takes the selection.
    void serve();

private:
    xcb_window_t newWindow();
    xcb_timestamp_t serverTime(xcb_window_t window);
    void answer(const xcb_selection_request_event_t& request);
    bool isText(xcb_atom_t target) const;
    void notify(const xcb_selection_request_event_t& request, xcb_atom_t property);
    void writeProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                       std::string_view bytes);
    void sendPiece(Transfer& transfer);

    xcb_connection_t* c_;
    const xcb_screen_t& screen_;
    Options options_;
    Atoms atoms_;
    xcb_window_t window_ = XCB_WINDOW_NONE; // the one that owns the selection
    std::vector<Transfer> transfers_;
    int piecesSent_ = 0;
    // Events that came while the server's time was awaited.
    std::deque<xcb_generic_event_t*> pending_;
};

xcb_window_t Owner::newWindow() {
    const xcb_window_t window = xcb_generate_id(c_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, screen_.root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen_.root_visual, XCB_CW_EVENT_MASK, &events);
    return window;
}

// The server's time now, from a property change of our own window: the
// selection is taken at a real time, as the conventions ask.
xcb_timestamp_t Owner::serverTime(xcb_window_t window) {
    const xcb_atom_t marker = atomNamed(c_, "CLIPBOARD_OWNER_TIME");
    xcb_change_property(c_, XCB_PROP_MODE_APPEND, window, marker, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c_);
    for (;;) {
        xcb_generic_event_t* event = xcb_wait_for_event(c_);
        if (!event)
            return XCB_CURRENT_TIME;
        const auto& change = *reinterpret_cast<xcb_property_notify_event_t*>(event);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change.window == window &&
            change.atom == marker) {
            const xcb_timestamp_t time = change.time;
            std::free(event);
            return time;
        }
        pending_.push_back(event); // served next
    }
}

bool Owner::take() {
    const xcb_window_t window = newWindow();
    xcb_set_selection_owner(c_, window, atoms_.selection, serverTime(window));
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atoms_.selection), nullptr),
        &std::free);
    if (!owner || owner->owner != window)
        return false;
    window_ = window;
    return true;
}

bool Owner::isText(xcb_atom_t target) const {
    if (options_.textOnly)
        return target == atoms_.text;
    if (options_.noUtf8)
        return target == XCB_ATOM_STRING;
    return target == atoms_.utf8 || target == XCB_ATOM_STRING || target == atoms_.text ||
           target == atoms_.plain || target == atoms_.plainUtf8;
}

void Owner::writeProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                          std::string_view bytes) {
    // Data in 16- or 32-bit units, padded to whole units.
    const std::uint8_t format = options_.asAtoms ? 32 : options_.format;
    const std::size_t unit = format / 8;
    std::string padded(bytes);
    padded.resize((bytes.size() + unit - 1) / unit * unit, '\0');
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, property,
                        options_.asAtoms ? xcb_atom_t{XCB_ATOM_ATOM} : type, format,
                        static_cast<std::uint32_t>(padded.size() / unit), padded.data());
}

void Owner::notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(c_);
}

// Writes the answer into the requestor's property and tells it so; a target
// that is not offered gets the refusal (no property).
void Owner::answer(const xcb_selection_request_event_t& request) {
    const xcb_atom_t property =
        request.property == XCB_ATOM_NONE ? request.target : request.property;
    if (request.target == atoms_.targets) {
        std::vector<xcb_atom_t> offered{atoms_.targets, atoms_.utf8,  XCB_ATOM_STRING,
                                        atoms_.text,    atoms_.plain, atoms_.plainUtf8};
        if (options_.textOnly)
            offered = {atoms_.targets, atoms_.text};
        else if (options_.noUtf8)
            offered = {atoms_.targets, atoms_.utf8, XCB_ATOM_STRING};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM,
                            32, static_cast<std::uint32_t>(offered.size()), offered.data());
        notify(request, property);
        return;
    }
    if (!isText(request.target)) {
        notify(request, XCB_ATOM_NONE);
        return;
    }
    const xcb_atom_t type =
        request.target == atoms_.text ? xcb_atom_t{XCB_ATOM_STRING} : request.target;
    std::string data = options_.text;
    if (options_.badUtf8 && (type == atoms_.utf8 || type == atoms_.plainUtf8))
        data += "\xff\xfe";
    if (!options_.pieceBytes) {
        writeProperty(request.requestor, property, type, data);
        notify(request, property);
        return;
    }
    // INCR: the size (no less than it), then each piece once the reader has
    // taken the one before out of its property.
    const auto size = static_cast<std::uint32_t>(options_.endless ? 0 : data.size());
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, atoms_.incr, 32, 1,
                        &size);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, request.requestor, XCB_CW_EVENT_MASK, &events);
    std::erase_if(transfers_, [&](const Transfer& t) {
        return t.requestor == request.requestor && t.property == property;
    });
    Transfer transfer;
    transfer.requestor = request.requestor;
    transfer.property = property;
    transfer.type = type;
    transfer.data = std::move(data);
    transfers_.push_back(std::move(transfer));
    notify(request, property);
}

void Owner::sendPiece(Transfer& transfer) {
    std::string piece;
    if (options_.endless) {
        while (piece.size() < *options_.pieceBytes)
            piece += transfer.data.substr(transfer.offset % transfer.data.size(),
                                          *options_.pieceBytes - piece.size());
        transfer.offset += piece.size();
    } else {
        piece = transfer.data.substr(transfer.offset, *options_.pieceBytes);
        transfer.offset += piece.size();
        transfer.ended = piece.empty();
    }
    writeProperty(transfer.requestor, transfer.property, transfer.type, piece);
    xcb_flush(c_);
    transfer.taken = false;
    ++transfer.piecesSent;
    if (piece.empty())
        return;
    ++piecesSent_;
    if (options_.diesAfter && piecesSent_ >= *options_.diesAfter)
        std::exit(0); // in the middle of the transfer
    if (options_.changesAfter && piecesSent_ >= *options_.changesAfter) {
        piecesSent_ = 0;
        transfers_.clear(); // the old window hands out nothing more
        if (!take())
            std::exit(0);
    }
}

void Owner::serve() {
    for (;;) {
        // Pieces that are due go out; the wait lasts until the next is due.
        const Clock::time_point now = Clock::now();
        int timeout = -1;
        for (std::size_t i = 0; i < transfers_.size(); ++i) {
            Transfer& transfer = transfers_[i];
            if (!transfer.taken)
                continue;
            if (transfer.due <= now) {
                sendPiece(transfer);
                i = static_cast<std::size_t>(-1); // sendPiece() may have changed the list
                continue;
            }
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(transfer.due - now).count();
            timeout = timeout < 0 ? static_cast<int>(left) : std::min(timeout, int(left));
        }
        std::erase_if(transfers_, [](const Transfer& t) { return t.ended; });
        xcb_flush(c_);
        xcb_generic_event_t* event = nullptr;
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
        } else {
            event = xcb_poll_for_event(c_);
        }
        if (!event) {
            if (xcb_connection_has_error(c_))
                return;
            pollfd readable{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&readable, 1, timeout);
            continue;
        }
        const ReplyPointer<xcb_generic_event_t> owned(event, &std::free);
        switch (event->response_type & 0x7f) {
        case XCB_SELECTION_CLEAR:
            // Another program took it; a window of our own that lost it to
            // the next one of ours stops answering.
            if (reinterpret_cast<xcb_selection_clear_event_t*>(event)->owner == window_)
                return;
            break;
        case XCB_SELECTION_REQUEST: {
            const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.owner != window_) {
                notify(request, XCB_ATOM_NONE);
                break;
            }
            switch (options_.mode) {
            case Mode::Silent:
                break;
            case Mode::TargetsOnly:
                if (request.target == atoms_.targets)
                    answer(request);
                break;
            case Mode::Slow:
                std::this_thread::sleep_for(options_.delay);
                answer(request);
                break;
            case Mode::Live:
            case Mode::Gone:
                answer(request);
                break;
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto& change = *reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (change.state != XCB_PROPERTY_DELETE)
                break;
            for (Transfer& transfer : transfers_)
                if (transfer.requestor == change.window && transfer.property == change.atom) {
                    transfer.taken = true;
                    transfer.due = Clock::now() + options_.piecePause;
                }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t gone = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
            std::erase_if(transfers_, [gone](const Transfer& t) { return t.requestor == gone; });
            break;
        }
        default:
            break; // errors of a reader that went away among them
        }
    }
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
    Owner owner(c, *screens.data, options);
    if (!owner.take()) {
        std::fputs("clipboard_owner: could not take the selection\n", stderr);
        return 1;
    }
    std::puts("owning");
    std::fflush(stdout);
    if (options.mode != Mode::Gone)
        owner.serve();
    xcb_disconnect(c);
    return 0;
}
