#include "app/platform/x11/x11_selection.h"

#include <QGuiApplication>
#include <QStringDecoder>

#include <poll.h>
#include <xcb/xcb.h>
// xcb_poll_for_reply(): a reply taken when it has come, without a wait.
#include <xcb/xcbext.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace cellforge::app {

namespace {

template <class Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> ReplyPointer<Reply> owned(Reply* reply) {
    return {reply, &std::free};
}

// The atoms that a question about the selection uses, interned together.
enum Atom : std::size_t {
    Clipboard,
    Targets,
    Incr,
    OurProperty,
    Utf8String,
    PlainUtf8,
    String,
    Text,
    Plain,
    CompoundText,
    kAtomCount
};
constexpr std::array<std::string_view, kAtomCount> kAtomNames{
    "CLIPBOARD",   "TARGETS",
    "INCR",        "CELLFORGE_SELECTION",
    "UTF8_STRING", "text/plain;charset=utf-8",
    "STRING",      "TEXT",
    "text/plain",  "COMPOUND_TEXT"};

// The forms of text that the program asks an owner for, best first: those
// that say their encoding, then TEXT, whose answer says it, and last plain
// text/plain.
constexpr std::array kTextTargets{Utf8String, PlainUtf8, String, Text, Plain};

enum class Encoding { Utf8, Latin1, CompoundText };

// How the bytes of an answer of `type` are read as text; nothing for a type
// that is no text.
std::optional<Encoding> encodingOf(std::span<const xcb_atom_t, kAtomCount> atoms, xcb_atom_t type) {
    if (type == atoms[Utf8String] || type == atoms[PlainUtf8] || type == atoms[Plain])
        return Encoding::Utf8;
    if (type == atoms[String] || type == atoms[Text])
        return Encoding::Latin1;
    if (type == atoms[CompoundText])
        return Encoding::CompoundText;
    return std::nullopt;
}

// The text that the bytes stand for; nothing where they are not valid in
// their encoding. Compound text is read where it is plain Latin-1, which it
// is until an escape sequence switches to another character set.
std::optional<QString> decoded(const QByteArray& bytes, Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8: {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(bytes);
        if (utf8.hasError())
            return std::nullopt;
        return text;
    }
    case Encoding::CompoundText:
        if (bytes.contains('\x1b'))
            return std::nullopt;
        break;
    case Encoding::Latin1:
        break;
    }
    return QString::fromLatin1(bytes);
}

// The toolkit's own connection to the X server, where it has one.
xcb_connection_t* toolkitConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Whether the window is one of this program's, made on the toolkit's
// connection: the X server hands each client a range of ids of its own.
// QClipboard::ownsClipboard() cannot tell: when another program takes the
// selection and ends before Qt handles the SelectionClear, Qt finds no new
// owner and goes on as the owner (QXcbClipboard::handleSelectionClearRequest,
// seen on Qt 6.4.2 and 6.8.2), and then waits for whoever owns it next.
bool isOwnWindow(xcb_window_t window) {
    xcb_connection_t* toolkit = toolkitConnection();
    if (!toolkit)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(toolkit);
    return (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

// Who owns the selection, as far as it decides how the question goes on: no
// one (no text), this program (the toolkit answers), another program (it is
// asked), or another program that cannot be asked (no answer).
enum class Owner { None, ThisProgram, Another, OutOfReach };

Owner ownerKind(xcb_window_t owner) {
    if (owner == XCB_WINDOW_NONE)
        return Owner::None;
    return isOwnWindow(owner) ? Owner::ThisProgram : Owner::Another;
}

// The owner as the toolkit's connection finds it, where no connection of our
// own is to be had. These are questions to the X server alone, which answers
// at once (its own wait is the toolkit's for every request), not to the owner.
Owner ownerThroughToolkit(QClipboard::Mode mode) {
    xcb_connection_t* toolkit = toolkitConnection();
    if (!toolkit)
        return Owner::OutOfReach;
    xcb_atom_t selection = XCB_ATOM_PRIMARY;
    if (mode != QClipboard::Selection) {
        const std::string_view name = kAtomNames[Clipboard];
        const auto reply = owned(xcb_intern_atom_reply(
            toolkit,
            xcb_intern_atom(toolkit, 1, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr));
        if (!reply)
            return Owner::OutOfReach;
        selection = reply->atom;
    }
    const auto owner = owned(xcb_get_selection_owner_reply(
        toolkit, xcb_get_selection_owner(toolkit, selection), nullptr));
    if (!owner)
        return Owner::OutOfReach;
    const Owner kind = ownerKind(owner->owner);
    return kind == Owner::Another ? Owner::OutOfReach : kind;
}

// How asking for the text in one form went.
enum class Outcome { Text, Refused, Unusable, TooLarge, NoAnswer };

struct FormRead {
    Outcome outcome;
    QString text; // for Outcome::Text
};

// What the owner lists among its formats.
struct Offer {
    bool answered = false;               // else it refused TARGETS, or gave no list of atoms
    std::vector<xcb_atom_t> textTargets; // those that it lists, best first
};

// A connection of our own to the X server, with a window of our own that the
// owner of a selection hands its answers to; every wait on it ends by one
// deadline.
class Requestor {
public:
    explicit Requestor(OwnerDeadline deadline)
        : deadline_(deadline) {}
    ~Requestor();
    Requestor(const Requestor&) = delete;
    Requestor& operator=(const Requestor&) = delete;

    // Connects, and finds the owner of the selection behind `mode`.
    Owner open(QClipboard::Mode mode);

    // What the owner offers; nothing when it did not answer in time.
    std::optional<Offer> offer();
    // The owner's text in the form `target`, of at most `mostBytes`.
    FormRead read(xcb_atom_t target, qsizetype mostBytes);

    xcb_atom_t atom(Atom which) const { return atoms_[which]; }

private:
    // Asks the owner to convert the selection to `target`. Nothing when it has
    // not answered in time, false when it refused the target.
    std::optional<bool> convert(xcb_atom_t target);
    // What the owner's answer put into our property, taken out of it, with at
    // most `mostBytes` of its value; null when it did not come in time.
    ReplyPointer<xcb_get_property_reply_t> takeProperty(qsizetype mostBytes);
    // The rest of a text that comes in pieces, after its first piece.
    FormRead readPieces(qsizetype mostBytes);
    // Waits for a new value of our property; false when none came in time.
    bool awaitNewValue();

    template <class Reply, class Cookie>
    ReplyPointer<Reply> awaitReply(Cookie cookie, Reply* (*reply)(xcb_connection_t*, Cookie,
                                                                  xcb_generic_error_t**));
    ReplyPointer<xcb_generic_event_t>
    awaitEvent(const std::function<bool(const xcb_generic_event_t&)>& wanted);
    // Waits for the server to send something; false at the deadline.
    bool awaitInput();

    OwnerDeadline deadline_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_window_t owner_ = XCB_WINDOW_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    bool ownerGone_ = false;
    std::array<xcb_atom_t, kAtomCount> atoms_{};
};

Requestor::~Requestor() {
    if (connection_)
        xcb_disconnect(connection_);
}

bool Requestor::awaitInput() {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0 || xcb_connection_has_error(connection_) || ownerGone_)
        return false;
    pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&readable, 1, static_cast<int>(left.count()));
    return true;
}

template <class Reply, class Cookie>
ReplyPointer<Reply> Requestor::awaitReply(Cookie cookie, Reply* (*)(xcb_connection_t*, Cookie,
                                                                    xcb_generic_error_t**)) {
    xcb_flush(connection_);
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(connection_, cookie.sequence, &reply, &error)) {
            std::free(error);
            return owned(static_cast<Reply*>(reply));
        }
        if (!awaitInput())
            return owned<Reply>(nullptr);
    }
}

ReplyPointer<xcb_generic_event_t>
Requestor::awaitEvent(const std::function<bool(const xcb_generic_event_t&)>& wanted) {
    xcb_flush(connection_);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            auto taken = owned(event);
            const auto type = taken->response_type & 0x7f;
            if (type == XCB_DESTROY_NOTIFY &&
                reinterpret_cast<const xcb_destroy_notify_event_t&>(*taken).window == owner_) {
                ownerGone_ = true; // it will answer nothing more
                return owned<xcb_generic_event_t>(nullptr);
            }
            if (wanted(*taken))
                return taken;
        }
        if (!awaitInput())
            return owned<xcb_generic_event_t>(nullptr);
    }
}

Owner Requestor::open(QClipboard::Mode mode) {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_))
        return ownerThroughToolkit(mode);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return ownerThroughToolkit(mode);

    std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
    for (std::size_t i = 0; i < kAtomCount; ++i)
        cookies[i] = xcb_intern_atom(
            connection_, 0, static_cast<std::uint16_t>(kAtomNames[i].size()), kAtomNames[i].data());
    for (std::size_t i = 0; i < kAtomCount; ++i) {
        const auto reply = awaitReply(cookies[i], &xcb_intern_atom_reply);
        if (!reply)
            return Owner::OutOfReach;
        atoms_[i] = reply->atom;
    }
    selection_ = mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : atoms_[Clipboard];
    const auto owner = awaitReply(xcb_get_selection_owner(connection_, selection_),
                                  &xcb_get_selection_owner_reply);
    if (!owner)
        return Owner::OutOfReach;
    owner_ = owner->owner;
    const Owner kind = ownerKind(owner_);
    if (kind != Owner::Another)
        return kind;

    window_ = xcb_generate_id(connection_);
    // Property changes tell when the next piece of a long text has come.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screens.data->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    // The owner's window going away tells that no answer will come.
    const std::uint32_t ownerEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, owner_, XCB_CW_EVENT_MASK, &ownerEvents);
    return Owner::Another;
}

std::optional<bool> Requestor::convert(xcb_atom_t target) {
    xcb_convert_selection(connection_, window_, selection_, target, atoms_[OurProperty],
                          XCB_CURRENT_TIME);
    const auto notify = awaitEvent([&](const xcb_generic_event_t& event) {
        if ((event.response_type & 0x7f) != XCB_SELECTION_NOTIFY)
            return false;
        const auto& answer = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        return answer.selection == selection_ && answer.target == target;
    });
    if (!notify)
        return std::nullopt;
    return reinterpret_cast<const xcb_selection_notify_event_t*>(notify.get())->property !=
           XCB_ATOM_NONE;
}

ReplyPointer<xcb_get_property_reply_t> Requestor::takeProperty(qsizetype mostBytes) {
    // In 4-byte units, one more byte than allowed: what is left after it
    // tells of a value that is too long.
    const auto units = static_cast<std::uint32_t>(mostBytes / 4 + 1);
    return awaitReply(xcb_get_property(connection_, 1, window_, atoms_[OurProperty],
                                       XCB_GET_PROPERTY_TYPE_ANY, 0, units),
                      &xcb_get_property_reply);
}

std::optional<Offer> Requestor::offer() {
    const std::optional<bool> converted = convert(atoms_[Targets]);
    if (!converted)
        return std::nullopt;
    Offer offer;
    if (!*converted)
        return offer;
    // A list of atoms is short; what is longer is no list the program reads.
    constexpr qsizetype kMostTargetBytes = 64 * 1024;
    const auto listed = takeProperty(kMostTargetBytes);
    if (!listed)
        return std::nullopt;
    if (listed->type != XCB_ATOM_ATOM || listed->format != 32 || listed->bytes_after != 0)
        return offer;
    offer.answered = true;
    const std::span atoms(static_cast<const xcb_atom_t*>(xcb_get_property_value(listed.get())),
                          static_cast<std::size_t>(xcb_get_property_value_length(listed.get())) /
                              sizeof(xcb_atom_t));
    for (Atom target : kTextTargets)
        if (std::find(atoms.begin(), atoms.end(), atoms_[target]) != atoms.end())
            offer.textTargets.push_back(atoms_[target]);
    return offer;
}

bool Requestor::awaitNewValue() {
    return awaitEvent([this](const xcb_generic_event_t& event) {
               if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                   return false;
               const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
               return change.window == window_ && change.atom == atoms_[OurProperty] &&
                      change.state == XCB_PROPERTY_NEW_VALUE;
           }) != nullptr;
}

QByteArray bytesOf(const xcb_get_property_reply_t& reply) {
    return {static_cast<const char*>(xcb_get_property_value(&reply)),
            xcb_get_property_value_length(&reply)};
}

FormRead Requestor::read(xcb_atom_t target, qsizetype mostBytes) {
    const std::optional<bool> converted = convert(target);
    if (!converted)
        return {Outcome::NoAnswer, {}};
    if (!*converted)
        return {Outcome::Refused, {}};
    const auto answer = takeProperty(mostBytes);
    if (!answer)
        return {Outcome::NoAnswer, {}};
    if (answer->type == atoms_[Incr]) {
        // Its value is no less than the text's size. Taking the property out
        // asked for the first piece.
        if (answer->format == 32 && xcb_get_property_value_length(answer.get()) >= 4 &&
            *static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get())) >
                static_cast<std::uint64_t>(mostBytes))
            return {Outcome::TooLarge, {}};
        return readPieces(mostBytes);
    }
    if (answer->bytes_after != 0 || xcb_get_property_value_length(answer.get()) > mostBytes)
        return {Outcome::TooLarge, {}};
    const std::optional<Encoding> encoding = encodingOf(atoms_, answer->type);
    if (!encoding || answer->format != 8)
        return {Outcome::Unusable, {}};
    std::optional<QString> text = decoded(bytesOf(*answer), *encoding);
    if (!text)
        return {Outcome::Unusable, {}};
    return {Outcome::Text, std::move(*text)};
}

FormRead Requestor::readPieces(qsizetype mostBytes) {
    // Each piece comes as a new value of the property, and an empty one ends
    // the text. Every piece must be text of the first one's type.
    QByteArray whole;
    std::optional<xcb_atom_t> type;
    bool unusable = false;
    for (;;) {
        if (!awaitNewValue())
            return {Outcome::NoAnswer, {}};
        const auto piece = takeProperty(mostBytes - whole.size());
        if (!piece)
            return {Outcome::NoAnswer, {}};
        const int length = xcb_get_property_value_length(piece.get());
        if (piece->bytes_after != 0 || length > mostBytes - whole.size())
            return {Outcome::TooLarge, {}};
        if (length == 0)
            break;
        if (!type)
            type = piece->type;
        // Read to its end all the same: the owner holds the transfer open
        // until then.
        unusable = unusable || piece->format != 8 || piece->type != *type;
        if (!unusable)
            whole += bytesOf(*piece);
    }
    const std::optional<Encoding> encoding =
        type ? encodingOf(atoms_, *type) : std::optional<Encoding>(Encoding::Latin1);
    if (unusable || !encoding)
        return {Outcome::Unusable, {}};
    std::optional<QString> text = decoded(whole, *encoding);
    if (!text)
        return {Outcome::Unusable, {}};
    return {Outcome::Text, std::move(*text)};
}

} // namespace

std::optional<OwnerAnswer> x11OffersText(QClipboard::Mode mode, OwnerDeadline deadline) {
    Requestor requestor(deadline);
    switch (requestor.open(mode)) {
    case Owner::None:
        return OwnerAnswer::NoText;
    case Owner::ThisProgram:
        return std::nullopt;
    case Owner::OutOfReach:
        return OwnerAnswer::NoAnswer;
    case Owner::Another:
        break;
    }
    const std::optional<Offer> offer = requestor.offer();
    if (!offer)
        return OwnerAnswer::NoAnswer;
    return offer->textTargets.empty() ? OwnerAnswer::NoText : OwnerAnswer::Text;
}

std::optional<ClipboardRead> x11ReadText(QClipboard::Mode mode, OwnerDeadline deadline,
                                         qsizetype mostBytes) {
    Requestor requestor(deadline);
    switch (requestor.open(mode)) {
    case Owner::None:
        return ClipboardRead{OwnerAnswer::NoText, {}};
    case Owner::ThisProgram:
        return std::nullopt;
    case Owner::OutOfReach:
        return ClipboardRead{OwnerAnswer::NoAnswer, {}};
    case Owner::Another:
        break;
    }
    // UTF-8 first, as nearly every owner hands it out: one round trip. Where
    // it is refused or no valid text, the owner's list tells what else to ask
    // for; an owner that lists nothing is asked for Latin-1, which every owner
    // of text should hand out.
    bool unusable = false;
    const auto outcomeOf = [&](FormRead& form) -> std::optional<ClipboardRead> {
        switch (form.outcome) {
        case Outcome::Text:
            return ClipboardRead{OwnerAnswer::Text, std::move(form.text)};
        case Outcome::NoAnswer:
            return ClipboardRead{OwnerAnswer::NoAnswer, {}};
        case Outcome::TooLarge:
            return ClipboardRead{OwnerAnswer::Unusable, {}};
        case Outcome::Unusable:
            unusable = true;
            break;
        case Outcome::Refused:
            break;
        }
        return std::nullopt;
    };
    FormRead utf8 = requestor.read(requestor.atom(Utf8String), mostBytes);
    if (std::optional<ClipboardRead> read = outcomeOf(utf8))
        return read;
    const std::optional<Offer> offer = requestor.offer();
    if (!offer)
        return ClipboardRead{OwnerAnswer::NoAnswer, {}};
    const std::vector<xcb_atom_t> others =
        offer->answered ? offer->textTargets : std::vector{requestor.atom(String)};
    for (xcb_atom_t target : others) {
        if (target == requestor.atom(Utf8String))
            continue;
        FormRead form = requestor.read(target, mostBytes);
        if (std::optional<ClipboardRead> read = outcomeOf(form))
            return read;
    }
    // Text that it listed and then did not hand out is a failure too.
    const bool listedText = offer->answered && !offer->textTargets.empty();
    return ClipboardRead{unusable || listedText ? OwnerAnswer::Unusable : OwnerAnswer::NoText, {}};
}

} // namespace cellforge::app
