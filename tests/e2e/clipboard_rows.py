"""User-level rows of the clipboard's owners: a middle click, a right click with its
context menu's Paste, Ctrl+V, Ctrl+Shift+Insert (the X11 selection) and Edit > Paste, in
a section editor and in a dialog's field, while another program owns the clipboard and the X11 selection and answers at
once, late, only in part, never, or has ended; and many programs reading a large copy
of a section at once.

The owners are clipboard_owner (clipboard_owner.cpp), built beside the program."""

import contextlib
import hashlib
import os
import select
import subprocess

import rows
from desktop import STEP_DEADLINE, Failure, log
from rows import ROWS, WINDOWS, Row, expect

# The toolkit waits 5 s and more for an owner; the program gives it a second. An action
# that holds the program for longer than this, with room for a busy machine, froze it.
FREEZE_DEADLINE = 4
PRIMARY_TEXT = "sel"
CLIPBOARD_TEXT = "clip"

# Each kind of owner: how clipboard_owner is told to act, and whether its text arrives
# within the second. Only an owner that has ended leaves no text on offer.
OWNERS = {
    "live": ("live", True),
    "slow": ("slow:300", True),
    "targets-only": ("targets", False),
    "silent": ("silent", False),
    "gone": ("gone", False),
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
    mode, _ = OWNERS[kind]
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
    within FREEZE_DEADLINE."""

    def __init__(self, s, name, text):
        self.s = s
        self.name = name
        self.expected = text
        self.steps = 0

    def after(self, what, pasted=""):
        self.steps += 1
        letter = str(self.steps)
        self.s.d.type(letter)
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
    mode, pastes = OWNERS[kind]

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
            typing.after("a middle click in the editor", PRIMARY_TEXT if pastes else "")
            context_menu_paste(s, f"{kind}-editor", editor, kind != "gone",
                               CLIPBOARD_TEXT if pastes else "", typing)
            for press in ("first", "second"):
                d.key("ctrl+v")
                typing.after(f"the {press} Ctrl+V", CLIPBOARD_TEXT if pastes else "")
            d.key("ctrl+shift+Insert")
            typing.after("Ctrl+Shift+Insert", PRIMARY_TEXT if pastes else "")
            d.click_node(d.wait_node("menu item", "Edit"))
            s.wait_menu_open(rows.MENUS["Edit"])
            expect(d.menu_states(["Paste"]) == {"Paste": kind != "gone"},
                   f"Edit > Paste is not {'disabled' if kind == 'gone' else 'enabled'}")
            if kind != "gone":
                d.click_node(d.wait_node("menu item", "Paste"))
            else:
                s.close_menus()
            typing.after("Edit > Paste", CLIPBOARD_TEXT if pastes else "")
            d.shot(f"clipboard-{kind}-editor", quiet=True)

    ROWS.append(Row(f"clipboard-owner.{kind}.editor{'-after-visit' if after_visit else ''}",
                    run))


def field_row(kind):
    mode, pastes = OWNERS[kind]

    def run(s):
        d = s.d
        s.main()
        s.open(WINDOWS["units"], "keys")
        field = d.wait_node("text", "Unit type:")
        with owners(s, kind):
            typing = Typing(s, "Unit type:", "")
            d.click_node(field, "2")
            typing.after("a middle click in the field", PRIMARY_TEXT if pastes else "")
            context_menu_paste(s, f"{kind}-field", field, kind != "gone",
                               CLIPBOARD_TEXT if pastes else "", typing)
            d.key("ctrl+v")
            typing.after("Ctrl+V in the field", CLIPBOARD_TEXT if pastes else "")
            d.key("ctrl+shift+Insert")
            typing.after("Ctrl+Shift+Insert in the field", PRIMARY_TEXT if pastes else "")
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
