"""User-level rows of the clipboard's owners: a middle click, a right click with its
context menu's Paste, Ctrl+V, Ctrl+Shift+Insert (the X11 selection) and Edit > Paste, in
a section editor and in a dialog's field, while another program owns the clipboard and
the X11 selection and answers at once, late, only in part, never, or has ended, hands its
text out in pieces (at any pace, endlessly, dying or losing the selection on the way),
in one form only, or as data that is no text; the X server at its client limit; and
many programs reading a large copy of a section at once.

The owners are clipboard_owner (clipboard_owner.cpp), built beside the program."""

import collections
import contextlib
import ctypes
import hashlib
import os
import select
import subprocess
import time

import rows
from desktop import STEP_DEADLINE, Failure, log
from rows import ROWS, WINDOWS, Row, expect

# The toolkit waits 5 s and more for an owner; the program gives it a second. An action
# that holds the program for longer than this, with room for a busy machine, froze it.
FREEZE_DEADLINE = 4
PRIMARY_TEXT = "sel"
CLIPBOARD_TEXT = "clip"


# Each kind of owner: how clipboard_owner is told to act (see clipboard_owner.cpp),
# whether its text arrives within the second, whether Paste is offered for it, and
# whether it still owns the selection once it was asked for its text.
OwnerKind = collections.namedtuple("OwnerKind", "mode pastes offered stays")
OWNERS = {
    "live": OwnerKind("live", True, True, True),
    "slow": OwnerKind("slow:300", True, True, True),
    "targets-only": OwnerKind("targets", False, True, True),
    "silent": OwnerKind("silent", False, True, True),
    "gone": OwnerKind("gone", False, False, False),
    # In pieces of a byte: at once, or each 400 ms after the one before, which no text
    # of two pieces or more gets through within the second.
    "pieces": OwnerKind("incr:1:0", True, True, True),
    "slow-pieces": OwnerKind("incr:1:400", False, True, True),
    # Pieces of 4 MiB at full speed that never end: given up by the second, or by the
    # most that a paste takes.
    "endless": OwnerKind("incr:4194304:0,endless", False, True, True),
    "dies-in-pieces": OwnerKind("incr:1:100,dies:2", False, True, False),
    "changes-in-pieces": OwnerKind("incr:1:100,changes:2", False, True, True),
    "text-only": OwnerKind("text-only", True, True, True),
    "refuses-utf8": OwnerKind("no-utf8", True, True, True),
    # UTF-8 that is not valid: the text comes as Latin-1 instead, whole.
    "bad-utf8": OwnerKind("bad-utf8", True, True, True),
    "atoms": OwnerKind("type:atom", False, True, True),
    "16-bit": OwnerKind("format:16", False, True, True),
    "atoms-in-pieces": OwnerKind("incr:2:0,type:atom", False, True, True),
}


def owner_program(s):
    program = os.path.join(os.path.dirname(os.path.abspath(s.options.program)),
                           "clipboard_owner")
    if not os.access(program, os.X_OK):
        raise Failure(f"{program} is missing: build the clipboard_owner target")
    return program


def start_owner(s, selection, mode, text):
    """clipboard_owner takes the selection ("clipboard" or "primary") with text and acts
    as mode says (see clipboard_owner.cpp); returns it once it owns the selection, or,
    for "gone", once it has ended."""
    owner = subprocess.Popen([owner_program(s), selection, mode, text], env=s.d.env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    ready, _, _ = select.select([owner.stdout], [], [], STEP_DEADLINE)
    said = owner.stdout.readline() if ready else b""
    if said.strip() != b"owning":
        end_owner(owner)
        raise Failure(f"clipboard_owner did not take the {selection}: {said!r}")
    if mode == "gone":
        owner.wait(STEP_DEADLINE)
    return owner


def end_owner(owner):
    owner.kill()
    owner.wait()


@contextlib.contextmanager
def owners(s, kind):
    """Owners of the X11 selection (PRIMARY), with PRIMARY_TEXT, and of the clipboard,
    with CLIPBOARD_TEXT, acting as `kind` says, until the block ends."""
    mode = OWNERS[kind].mode
    started = []
    try:
        for selection, text in (("primary", PRIMARY_TEXT), ("clipboard", CLIPBOARD_TEXT)):
            started.append(start_owner(s, selection, mode, text))
        log(f"clipboard_owner ({mode}) owns PRIMARY and CLIPBOARD")
        yield
    finally:
        for owner in started:
            end_owner(owner)


class Typing:
    """What a field or an editor must hold, as a screen reader reads it, after each
    step; a letter typed after every step shows that the program took keys again
    within FREEZE_DEADLINE. The letters go in by type (xdotool's, unless given)."""

    def __init__(self, s, name, text, type=None):
        self.s = s
        self.name = name
        self.expected = text
        self.steps = 0
        self.type = type or s.d.type

    def after(self, what, pasted=""):
        self.steps += 1
        letter = str(self.steps)
        self.type(letter)
        self.expected += pasted + letter
        self.s.wait_text(self.name, self.expected,
                         f"{what}, then the {letter} typed, to leave {self.expected!r}",
                         FREEZE_DEADLINE)


def program_windows(d):
    """(id, override-redirect) of each visible top-level window of the program."""
    found = d.run("xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--pid",
                  str(d.program.pid), check=False)
    return [(window, b"Override Redirect State: yes" in
             d.run("xwininfo", "-id", window, check=False).stdout)
            for window in found.stdout.decode().split()]


def popup_menu_shown(d):
    """Whether a popup of the program shows: a visible top-level window of its own that
    the window manager does not manage (override-redirect), as Qt maps its menus. (Qt
    leaves popups out of the application's accessible children, and Qt 6.4.2 gives a
    context menu the window type of a normal window.)"""
    return any(unmanaged for _, unmanaged in program_windows(d))


def wait_context_menu(d, shown, by):
    try:
        d.poll(f"the context menu to {'drop down' if shown else 'close'} ({by})",
               lambda: popup_menu_shown(d) == shown, FREEZE_DEADLINE)
    except Failure as failure:
        raise Failure(f"{failure}; the program's windows (id, override-redirect): "
                      f"{program_windows(d)}") from None


def context_menu_paste(s, label, node, offered, pasted, typing):
    """A right click on the node drops its context menu down; P, Paste's access key,
    chooses Paste where it is enabled and closes the menu; Escape closes it otherwise."""
    d = s.d
    d.click_node(node, "3")
    wait_context_menu(d, True, "right click")
    d.shot(f"context-menu-{label}", quiet=True)
    d.key("p")
    if not offered:
        d.key("Escape")
    wait_context_menu(d, False, "P" if offered else "Escape")
    typing.after("P in the context menu", pasted)


def editor_row(kind, after_visit=False):
    owner = OWNERS[kind]
    primary = PRIMARY_TEXT if owner.pastes else ""
    clipboard = CLIPBOARD_TEXT if owner.pastes else ""
    # The owner of the clipboard is first asked for its text by the context menu's Paste.
    offered_later = owner.offered and owner.stays

    def run(s):
        d = s.d
        s.main()
        if after_visit:
            s.visit(WINDOWS["units"], "keys", "cancel", "keys")
        with owners(s, kind):
            # From the start: the Structures tab, the focus on the tab strip.
            editor = d.wait_node("text", "Structures")
            typing = Typing(s, "Structures", "[STRUCTURES]\n")
            d.click_node(editor, "2")
            typing.after("a middle click in the editor", primary)
            context_menu_paste(s, f"{kind}-editor", editor, owner.offered, clipboard, typing)
            for press in ("first", "second"):
                d.key("ctrl+v")
                typing.after(f"the {press} Ctrl+V", clipboard if owner.stays else "")
            d.key("ctrl+shift+Insert")
            typing.after("Ctrl+Shift+Insert", primary if owner.stays else "")
            d.click_node(d.wait_node("menu item", "Edit"))
            s.wait_menu_open(rows.MENUS["Edit"])
            expect(d.menu_states(["Paste"]) == {"Paste": offered_later},
                   f"Edit > Paste is not {'enabled' if offered_later else 'disabled'}")
            if offered_later:
                d.click_node(d.wait_node("menu item", "Paste"))
            else:
                s.close_menus()
            typing.after("Edit > Paste", clipboard if owner.stays else "")
            d.shot(f"clipboard-{kind}-editor", quiet=True)

    ROWS.append(Row(f"clipboard-owner.{kind}.editor{'-after-visit' if after_visit else ''}",
                    run))


def field_row(kind):
    owner = OWNERS[kind]
    primary = PRIMARY_TEXT if owner.pastes else ""
    clipboard = CLIPBOARD_TEXT if owner.pastes else ""

    def run(s):
        d = s.d
        s.main()
        s.open(WINDOWS["units"], "keys")
        field = d.wait_node("text", "Unit type:")
        with owners(s, kind):
            typing = Typing(s, "Unit type:", "")
            d.click_node(field, "2")
            typing.after("a middle click in the field", primary)
            context_menu_paste(s, f"{kind}-field", field, owner.offered, clipboard, typing)
            d.key("ctrl+v")
            typing.after("Ctrl+V in the field", clipboard if owner.stays else "")
            d.key("ctrl+shift+Insert")
            typing.after("Ctrl+Shift+Insert in the field", primary if owner.stays else "")
            d.shot(f"clipboard-{kind}-field", quiet=True)

    ROWS.append(Row(f"clipboard-owner.{kind}.field", run))


for _kind in OWNERS:
    editor_row(_kind)
    field_row(_kind)
editor_row("gone", after_visit=True)


def right_click_again_row(place):
    """A right click, Escape, and at once a right click at the same place: the second
    click comes within the double-click time, and its menu shows as the first did."""
    def run(s):
        d = s.d
        s.main()
        if place == "field":
            s.open(WINDOWS["units"], "keys")
            node = d.wait_node("text", "Unit type:")
        else:
            node = d.wait_node("text", "Structures")
        d.click_node(node)
        for attempt in ("first", "again at once"):
            d.click_node(node, "3")
            wait_context_menu(d, True, f"right click, {attempt}")
            d.key("Escape")
            wait_context_menu(d, False, "Escape")

    ROWS.append(Row(f"context-menu.right-click-again-at-once.{place}", run))


for _place in ("editor", "field"):
    right_click_again_row(_place)


@rows.row("clipboard-owner.after-our-copy-taken-by-one-that-ended")
def after_our_copy_taken_by_one_that_ended(s):
    """A copy in the editor, taken over by a program that ends at once, then by one that
    never answers and by one that does: Ctrl+V waits a second for the silent one and
    pastes the live one's text. (The toolkit goes on as the owner of the copy then.)"""
    d = s.d
    s.main()
    s.into_editor("Units")
    s.copy_all(lambda text: text == b"[UNITS]\r\n", "the Units header")
    typing = Typing(s, "Units", "[UNITS]\n")
    started = [start_owner(s, "clipboard", "gone", CLIPBOARD_TEXT)]
    try:
        started.append(start_owner(s, "clipboard", "silent", CLIPBOARD_TEXT))
        d.key("ctrl+v")
        typing.after("Ctrl+V with a silent owner")
        started.append(start_owner(s, "clipboard", "live", CLIPBOARD_TEXT))
        d.key("ctrl+v")
        typing.after("Ctrl+V with a live owner", CLIPBOARD_TEXT)
    finally:
        for owner in started:
            end_owner(owner)


@rows.row("clipboard.select-all-takes-the-selection")
def select_all_takes_the_selection(s):
    """Ctrl+A and Edit > Select all in a section editor put its text in the X11 selection, as
    a selection made with Shift or the mouse does: a middle click in another editor pastes
    it there."""
    d = s.d
    s.main()
    end_owner(start_owner(s, "primary", "gone", ""))  # no owner to start with
    s.into_editor("Units")
    d.key("ctrl+a")
    s.into_editor("Ships")
    d.click_node(d.wait_node("text", "Ships"), "2")
    Typing(s, "Ships", "[SHIPS]\n").after("Ctrl+A in Units, a middle click in Ships",
                                          "[UNITS]\n")
    d.open_menu_by_mouse("Edit", "Select all")
    s.into_editor("Infantry")
    d.click_node(d.wait_node("text", "Infantry"), "2")
    Typing(s, "Infantry", "[INFANTRY]\n").after(
        "Edit > Select all in Ships, a middle click in Infantry", "[SHIPS]\n[UNITS]\n1")


# --- the X server at its client limit ---------------------------------------------------

# More connections than any X server takes (Xvfb takes 256 by default, 2048 at most).
MOST_CONNECTIONS = 4096
# Seconds between two keys, as Desktop.key sends them.
KEY_PAUSE = 0.04


class HeldConnection:
    """One connection to the X server, opened while it still takes them and kept: keys and
    clicks go in through it (XTEST, as xdotool sends them) while no further client can
    connect."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise Failure(f"cannot open the display {display}")

    MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}

    def keycode(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(
            self.MODIFIERS.get(name, name).encode()))
        if not code:
            raise Failure(f"no key for {name!r}")
        return code

    def key(self, *keys):
        """Each key as xdotool names it ("ctrl+v", "Menu", "p")."""
        for key in keys:
            codes = [self.keycode(name) for name in key.split("+")]
            for code in codes:
                self.xtst.XTestFakeKeyEvent(self.display, code, True, 0)
            for code in reversed(codes):
                self.xtst.XTestFakeKeyEvent(self.display, code, False, 0)
            self.x11.XFlush(self.display)
            time.sleep(KEY_PAUSE)

    def type(self, letter):
        self.key(letter)

    def click(self, x, y, button):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xtst.XTestFakeButtonEvent(self.display, button, True, 0)
        self.xtst.XTestFakeButtonEvent(self.display, button, False, 0)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class FullServer:
    """Takes every connection that the X server still takes, until it refuses one, so that
    no program can connect; each is given back when the block ends."""

    def __init__(self, display):
        self.xcb = ctypes.CDLL("libxcb.so.1")
        self.xcb.xcb_connect.restype = ctypes.c_void_p
        self.xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
        self.xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
        self.xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
        self.display = display.encode()
        self.taken = []

    def fill(self):
        """Takes connections until the server refuses one; again after a client ended."""
        while True:
            connection = self.xcb.xcb_connect(self.display, None)
            if self.xcb.xcb_connection_has_error(connection):
                self.xcb.xcb_disconnect(connection)
                break
            self.taken.append(connection)
            if len(self.taken) > MOST_CONNECTIONS:
                raise Failure(f"the X server took {len(self.taken)} connections and refused "
                              f"none")
        log(f"the X server is full: {len(self.taken)} more connections taken")

    def __enter__(self):
        self.fill()
        return self

    def __exit__(self, *exception):
        for connection in self.taken:
            self.xcb.xcb_disconnect(connection)
        self.taken.clear()


@rows.row("clipboard-owner.server-full.editor")
def server_full_editor(s):
    """The X server at its client limit, so that the program gets no connection of its own
    to ask another program's owner: with silent owners of the clipboard and the selection,
    Ctrl+V, the Menu key's context menu (Paste offered, as for an owner that did not tell)
    and a middle click give up at once; the program's own copy still pastes; and once the
    server takes connections again, a live owner's text pastes."""
    d = s.d
    s.main()
    s.into_editor("Structures")
    x, y, width, height = d.wait_node("text", "Structures")["extents"]
    held = HeldConnection(d.env["DISPLAY"])
    try:
        typing = Typing(s, "Structures", "[STRUCTURES]\n", held.type)
        with owners(s, "silent"), FullServer(d.env["DISPLAY"]) as full:
            held.key("ctrl+v")
            typing.after("Ctrl+V with no connection of its own")
            # P chooses Paste in the menu; typed into the editor, it tells that no menu
            # dropped down.
            held.key("Menu", "p")
            typing.after("the Menu key's context menu and its Paste")
            held.click(x + width // 2, y + height // 2, 2)
            typing.after("a middle click")
            # The program's own copy: the silent owner of the clipboard ends as it loses it.
            copied = typing.expected
            held.key("ctrl+a", "ctrl+c", "ctrl+End")
            typing.after("Ctrl+A, Ctrl+C, Ctrl+End")
            full.fill()
            held.key("ctrl+v")
            typing.after("Ctrl+V of its own copy", copied)
        with owners(s, "live"):
            held.key("ctrl+v")
            typing.after("Ctrl+V once the server takes connections", CLIPBOARD_TEXT)
    finally:
        held.close()


# Bytes that another program may hand over for one paste (kMostPastedBytes).
MOST_PASTED_BYTES = 100_000_000
# What the program's peak memory may grow by while it gives such a transfer up: the bytes
# it took in and the piece it reads last, with room to spare.
ENDLESS_MEMORY_ALLOWED = 3 * MOST_PASTED_BYTES
# AddressSanitizer keeps what was freed for a while, 256 MiB of it by default, which the
# peak memory of a sanitized program holds too.
SANITIZER_QUARANTINE = 256 * 2**20


@rows.row("clipboard-owner.endless.memory")
def endless_owner_memory(s):
    """An owner that hands out 4 MiB pieces at full speed without end: Ctrl+V gives it up by
    the second or at the most that a paste takes, nothing is pasted, and the program's peak
    memory grows by a few times that at most."""
    d = s.d
    s.main()
    s.into_editor("Units")
    pid = d.program.pid
    owner = start_owner(s, "clipboard", OWNERS["endless"].mode, CLIPBOARD_TEXT)
    try:
        reset_peak_memory(pid)
        before = memory(pid, "VmRSS")
        d.key("ctrl+v")
        Typing(s, "Units", "[UNITS]\n").after("Ctrl+V with an endless owner")
        added = memory(pid, "VmHWM") - before
        log(f"the peak memory grew by {added / 2**20:.1f} MiB")
        allowed = ENDLESS_MEMORY_ALLOWED + (SANITIZER_QUARANTINE if "ASAN_OPTIONS" in d.env
                                            else 0)
        expect(added <= allowed,
               f"the peak memory grew by {added / 2**20:.1f} MiB while an endless paste was "
               f"given up")
    finally:
        end_owner(owner)


# --- many programs reading one large copy ---------------------------------------------

# Above 16 MiB, the most that one request to the X server carries, Qt hands the copy out
# to each reader in pieces, and holds it for each until that reader has it all.
LARGE_COPY_LINES = 500_000
READERS = 60
# Bytes of the program's peak memory that the readers may add, in copies of the section:
# the readers share one copy, where one copy each would add READERS of them.
READER_COPIES_ALLOWED = 6


def memory(pid, field):
    """The program's VmRSS (resident memory) or VmHWM (its peak) in bytes."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(f"{field}:"):
                return int(line.split()[1]) * 1024
    raise Failure(f"the program's status tells no {field}")


def reset_peak_memory(pid):
    """From here on, VmHWM is the peak from now (Linux 4.0 and later)."""
    with open(f"/proc/{pid}/clear_refs", "w") as refs:
        refs.write("5")


@rows.row("clipboard.many-readers-of-a-large-copy")
def many_readers(s):
    """A copy of 500,000 lines read by 60 programs at once: each reads it whole, and the
    program's peak memory grows by a few copies of it at most."""
    d = s.d
    s.main()
    rows.units_run(s, 0, LARGE_COPY_LINES - 1)
    s.into_editor("Units")
    d.set_clipboard(rows.STALE_CLIPBOARD)
    d.key("ctrl+a", "ctrl+c")
    text = d.wait_value("the clipboard to take the section", d.clipboard,
                        lambda text: text and text != rows.STALE_CLIPBOARD, 60, show=len)
    reset_peak_memory(d.program.pid)
    before = memory(d.program.pid, "VmRSS")
    # Each reader takes the whole text in before it writes it out, to its checksum.
    readers = [subprocess.Popen(["sh", "-c", "xclip -o -selection clipboard | md5sum"],
                                env=d.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
               for _ in range(READERS)]
    sums = [reader.communicate(timeout=60)[0].split()[:1] for reader in readers]
    whole = sums.count([hashlib.md5(text).hexdigest().encode()])
    added = memory(d.program.pid, "VmHWM") - before
    log(f"{READERS} readers of {len(text):,} bytes: {whole} read it whole; the peak memory "
        f"grew by {added / 2**20:.1f} MiB")
    expect(whole == READERS, f"only {whole} of {READERS} readers read the section whole")
    expect(added <= READER_COPIES_ALLOWED * len(text),
           f"the peak memory grew by {added / 2**20:.1f} MiB, "
           f"{added / len(text):.1f} copies of the section")
    d.wait_answering("the program to answer after the readers", FREEZE_DEADLINE)
