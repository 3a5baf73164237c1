"""A seeded random walk through the program as users go, checked against a small model.

From the start state, each step is one thing a user does, picked by a seeded
random generator among those that make sense where the model stands: visit a
window and come back, click or Tab between the tab strip, the tabs and the
editors, type, select, cut, copy and paste, middle-click (the X11 selection) and
right-click (the context menu, closed or its Paste chosen) in an editor or in a
dialog's field, open a menu and close it, File > New, another program taking the
clipboard or the selection (with text or a picture, or answering late, only in
part, never, or gone), reading a section through the clipboard, maximizing,
restoring or dragging the main window, or a long run during which the window
manager maximizes, restores, drags or closes the dialog. After every step
exactly the main window shows, maximized or restored as the model says and laid
out at that size, with the focus and the tab the model says; a read compares the
section with the model's text byte for byte; a dropped-down Edit menu shows the
enabling rule; a dialog's field holds what the model says.

The same seed gives the same steps, so a failing walk is replayed by its seed,
and stopped early by a step count.
"""

import collections
import random
import time

import clipboard_rows
from desktop import Failure, log
from rows import (DIALOGS, ERROR_TITLE, HEADERS, MAIN_TITLE, MENU_TITLES, OPEN_WAYS, TAB_STRIP,
                  TABS, WAYS_BACK, WINDOWS, Row, expect, with_positions)

# The walks that run with the rows: a minute in all. Walks by hand go longer. Picked so
# that each finds one of these faults of a program without their fixes, at the step named:
# 2, a middle click in an editor while the X11 selection has no owner (step 1: the program
# crashed); 86 and 254, a right click while the clipboard's owner never answers, in a
# dialog's field (step 2) and in an editor (step 4: the program froze); 22, a close
# request during a long run of the maximized main window's dialog (step 1: the main
# window came back restored); 455, one during a long run that ends in an overflow (step
# 2: the dialog closed). On their other steps: a long run while another program's silent
# owner holds the selection, a long run's dialog dragged, an editor's context menu by the
# Menu key and its Paste given up, the main window restored.
CI_SEEDS = (2, 86, 254, 22, 455)
CI_STEPS = 12
HAND_STEPS = 40

CRLF = b"\r\n"
# What an editor holds: typed words from these letters (no access key of the main
# window among them, none of them STRAY_LETTER).
LETTERS = "abgjkmnwxz"
# What the clipboard or the X11 selection gives a paste: its text, or None; and whether
# Paste is offered for it.
Offer = collections.namedtuple("Offer", "text offered")
# No owner, or one with a picture only.
NO_TEXT = Offer(None, False)
# An owner that never hands its text out: the paste gives it up after a second.
GIVEN_UP = Offer(None, True)
# What owns the X11 selection is not known: filling a dialog for its run types over
# fields whose text may be selected (an order kept from the last run), which takes the
# selection.
UNKNOWN = None
# Another program's owner of the clipboard or the selection: how clipboard_owner is
# told to act, and whether its text comes within the second.
OWNER_KINDS = {"text": ("live", True), "slow": ("slow:300", True),
               "targets-only": ("targets", False), "silent": ("silent", False),
               "gone": ("gone", False)}
# Owners that hand their text out in pieces (at any pace, endlessly, losing the selection
# on the way), in one form only, or as data that is no text (clipboard_rows.OWNERS): each
# still owns the selection after a paste and offers text.
HOSTILE_KINDS = [kind for kind, owner in clipboard_rows.OWNERS.items()
                 if kind not in ("live", *OWNER_KINDS) and owner.stays and owner.offered]
# Longer than Qt's double-click time: a click after another at the same place is then
# one of its own.
DOUBLE_CLICK_SECONDS = 0.5
# Clicks below an editor's text put the caret at its end: up to this many lines.
LINES_ABOVE_THE_CLICK = 30
# A dialog's field takes at most this many characters: a section read into the clipboard
# is often longer.
FIELD_CHARACTERS = 255
# The toolkit waits 5 s and more for an owner; the program gives it a second.
FREEZE_DEADLINE = clipboard_rows.FREEZE_DEADLINE

# Each kind's object line as the dialogs' fields table fills it, by index, position
# and (infantry) place in the square.
LINE_FORMATS = {
    "buildings": "{index}=MULTI1,GUN,256,{position},0,None,1,0",
    "units": "{index}=MULTI1,1TNK,256,{position},0,Guard,None",
    "ships": "{index}=MULTI1,DD,256,{position},0,Guard,None",
    "infantry": "{index}=MULTI1,E1,256,{position},0,Guard,{place},None",
}
# The infantry dialog opens with "5": all five places of a square, 0 to 4.
PLACES = {"infantry": range(5)}
# A long run's lines: the run takes a second or more, so that what the window manager does
# right after Ok reaches the program while it works. One that ends at the largest
# position ends in an overflow.
LONG_RUN_LINES = 250_000
LONG_RUN_DEADLINE = 90
LAST_POSITION = 2**31 - 1
OVERFLOW_MESSAGE = "Heltalsspill."


# --- the model ---------------------------------------------------------------------------

def line_count(text):
    """Line breaks, plus one for a last line that has no line break after it."""
    return text.count(CRLF) + (1 if text.rsplit(CRLF, 1)[-1] else 0)


def append_line(text, line):
    if not text or text.endswith(CRLF):
        return text + line + CRLF
    return text + CRLF + line


def tail_bytes(text, characters):
    """How many bytes the last characters of text take; a CR LF is one character."""
    if characters >= character_count(text):
        return len(text)  # all of it, as Ctrl+A selects it: after a long run, long
    end = len(text)
    for _ in range(characters):
        end -= 2 if text.endswith(CRLF, 0, end) else 1
    return len(text) - end


def character_count(text):
    return len(text) - text.count(CRLF)


class Model:
    """What the user has: the main window's state, shown tab and focus, each section's
    text with how many characters at its end are selected, the clipboard and the X11
    selection (PRIMARY)."""

    def __init__(self, clipboard):
        self.maximized = True  # the main window
        self.tab = "Structures"
        self.focus = TAB_STRIP  # or the tab whose editor has it, always the shown one
        self.texts = {tab: HEADERS[tab] + CRLF for tab in TABS}
        # Selections only ever run to the end of the text: Ctrl+A, or Shift+Left from
        # Ctrl+End. 0: nothing selected.
        self.selected = dict.fromkeys(TABS, 0)
        self.clipboard = Offer(clipboard, True)
        self.primary = NO_TEXT
        # The clipboard_owner programs that the walk started; they end with it.
        self.owners = []

    @property
    def editor(self):
        """The tab of the focused section editor, or None."""
        return None if self.focus == TAB_STRIP else self.focus

    def selection(self):
        text = self.texts[self.editor]
        return text[len(text) - tail_bytes(text, self.selected[self.editor]):]

    def replace_selection(self, new):
        """The selection (or nothing, at the end) replaced by new; the caret after it."""
        text = self.texts[self.editor]
        self.texts[self.editor] = text[:len(text) - len(self.selection())] + new
        self.selected[self.editor] = 0

    def run(self, kind, first, last):
        tab = WINDOWS[kind].editor
        text = self.texts[tab]
        index = line_count(text) - 1
        lines = []
        for position in range(first, last + 1):
            for place in PLACES.get(kind, [None]):
                lines.append(LINE_FORMATS[kind].format(index=index, position=position,
                                                       place=place).encode())
                index += 1
        # As append_line() each, in one go: a long run is long.
        if not text or text.endswith(CRLF):
            text += b"".join(line + CRLF for line in lines)
        else:
            text += b"".join(CRLF + line for line in lines)
        self.texts[tab] = text
        self.selected[tab] = 0

    def edit_menu(self):
        """The Edit menu's enabling rule."""
        if not self.editor:
            return {"Cut": False, "Copy": False, "Paste": False, "Select all": False}
        selected = bool(self.selection())
        return {"Cut": selected, "Copy": selected, "Paste": self.clipboard.offered,
                "Select all": True}

    def line_count(self):
        return self.texts[self.tab].count(CRLF) + 1


# --- the steps ---------------------------------------------------------------------------
# Each maker picks its details with the generator and returns (description, act), where
# act(session, model) does what a user does and brings the model along.

def visit(rng, model):
    name = rng.choice(list(WINDOWS))
    window = WINDOWS[name]
    opened_by, way, left_by = (rng.choice(OPEN_WAYS), rng.choice(WAYS_BACK[name]),
                               rng.choice(("keys", "mouse")))
    run = None
    if way == "ok" and window.kind:
        first = rng.randrange(0, 16000)
        run = (first, first + rng.randrange(1 if name == "infantry" else 3))
        window = with_positions(window, *run)

    def act(s, m):
        s.visit(window, opened_by, way, left_by)
        if run:
            m.run(name, *run)
            m.primary = UNKNOWN
    what = f"a run from {run[0]} to {run[1]}" if run else way
    return f"visit {name}: open by {opened_by}, leave by {what} ({left_by})", act


def click_tab(rng, model):
    tab = rng.choice(TABS)

    def act(s, m):
        s.d.click_node(s.d.wait_node("page tab", tab))
        # From an editor, the focus goes on into the new tab's editor.
        if m.editor:
            m.focus = tab
        m.tab = tab

    return f"click the {tab} tab", act


def click_editor(rng, model):
    def act(s, m):
        # Two clicks at one place within Qt's double-click time (400 ms) select the word
        # there; the user of this step clicks once.
        time.sleep(DOUBLE_CLICK_SECONDS)
        s.d.click_node(s.d.wait_node("text", m.tab))
        m.focus = m.tab
        m.selected[m.tab] = 0  # the caret where the click fell

    return "click into the editor", act


def tab_key(rng, model):
    key = rng.choice(("Tab", "shift+Tab"))

    def act(s, m):
        s.d.key(key)
        m.focus = m.tab if m.focus == TAB_STRIP else TAB_STRIP

    return key, act


def arrow_on_tab_strip(rng, model):
    key = rng.choice(("Left", "Right"))

    def act(s, m):
        s.d.key(key)
        index = TABS.index(m.tab) + (1 if key == "Right" else -1)
        m.tab = TABS[min(max(index, 0), len(TABS) - 1)]

    return f"{key} on the tab strip", act


def type_word(rng, model):
    word = "".join(rng.choice(LETTERS) for _ in range(rng.randint(1, 4)))
    enter = rng.random() < 0.4
    over = model.editor and model.selected[model.editor]

    def act(s, m):
        if m.editor and not over:
            s.d.key("ctrl+End")
        s.d.type(word)
        if enter:
            s.d.key("Return")
        if m.editor:
            m.replace_selection(word.encode() + (CRLF if enter else b""))

    return (f"type {word!r}" + (" and Enter" if enter else "") +
            (" over the selection" if over else ""), act)


def select(rng, model):
    characters = rng.choice((None, 1, 2, 5))

    def act(s, m):
        if characters:
            s.d.key("ctrl+End", *["shift+Left"] * characters)
        else:
            s.d.key("ctrl+a")
        text = m.texts[m.editor]
        m.selected[m.editor] = min(characters or len(text), character_count(text))
        # A selection, made with Shift or Ctrl+A, takes the X11 selection.
        if m.selection():
            m.primary = Offer(m.selection(), True)

    return f"select the last {characters} characters" if characters else "Ctrl+A", act


def clipboard_key(rng, model):
    key = rng.choice(("ctrl+x", "ctrl+c", "ctrl+v"))

    def act(s, m):
        if not m.editor:
            s.d.key(key)  # nothing to act on: no editor has the focus
            return
        if key == "ctrl+v":
            # Without a selection, the paste goes to the end.
            s.d.key(*([] if m.selected[m.editor] else ["ctrl+End"]), key)
            if m.clipboard.text is not None:
                m.replace_selection(m.clipboard.text)
            return
        s.d.key(key)
        selection = m.selection()
        if selection:
            m.clipboard = Offer(selection, True)
            if key == "ctrl+x":
                m.replace_selection(b"")

    return key, act


def open_menu(rng, model):
    title = rng.choice(MENU_TITLES + ("Edit",) * 2)
    by = rng.choice(("alt-letter", "alt-alone", "f10", "mouse"))
    # A menu dropped down from the keyboard keeps the menu bar's keyboard mode when a
    # click closes it; Escape twice leaves both.
    close_by = rng.choice(("escape", "click")) if by == "mouse" else "escape"

    def act(s, m):
        s.open_menu(title, by)
        if title == "Edit":
            s.wait_menu_states(m.edit_menu())
        s.close_menus(title if close_by == "click" else None)

    return f"open the {title} menu by {by}, close it by {close_by}", act


def file_new(rng, model):
    by = rng.choice(("ctrl+n", "alt-letter", "alt-alone", "f10", "mouse"))

    def act(s, m):
        if by == "ctrl+n":
            s.d.key(by)
        elif by == "mouse":
            s.d.open_menu_by_mouse("File", "New")
        else:
            s.open_menu("File", by)
            s.d.key("Return")  # New is the first item: it is highlighted
        m.texts = {tab: HEADERS[tab] + CRLF for tab in TABS}
        m.selected = dict.fromkeys(TABS, 0)

    return f"File > New by {by}", act


def read_section(rng, model):
    tab = rng.choice(TABS)

    def act(s, m):
        expected = m.texts[tab]
        if not expected:
            # Nothing to copy: Ctrl+C would leave the clipboard as it was.
            s.into_editor(tab)
            s.wait_text(tab, "", f"the {tab} editor to be empty")
        else:
            text = s.read_section(tab)
            expect(text == expected, f"the {tab} section holds {text!r}; the model says "
                                     f"{expected!r}")
            # Ctrl+A took the X11 selection too.
            m.clipboard = m.primary = Offer(text, True)
        m.tab, m.focus, m.selected[tab] = tab, tab, 0

    return f"read the {tab} section (Ctrl+A, Ctrl+C in its editor)", act


def another_program_owns(rng, model):
    """Another program takes the clipboard (with text, or a picture) or the X11 selection,
    or both, and answers at once, late, only in part, never, ends, or is hostile."""
    kinds = ("text", "picture", *OWNER_KINDS)
    # One draw, as rng.choice(kinds) makes it, so that the walks of the seeds go as they
    # went before the hostile owners came: where it gives OWNER_KINDS' own "text" (the
    # first "text" stays the live owner), the word picks a hostile owner in its place.
    drawn = rng.randrange(len(kinds))
    kind = kinds[drawn]
    selections = ("clipboard",) if kind == "picture" else \
        rng.choice((("clipboard",), ("primary",), ("clipboard", "primary")))
    word = "".join(rng.choice(LETTERS) for _ in range(3)).encode()
    if drawn == kinds.index("text", 1):
        kind = HOSTILE_KINDS[sum(word) % len(HOSTILE_KINDS)]

    def act(s, m):
        if kind == "picture":
            s.d.set_clipboard(s.d.picture(), target="image/png")
            m.clipboard = NO_TEXT
            return
        mode, pastes = OWNER_KINDS[kind] if kind in OWNER_KINDS else \
            clipboard_rows.OWNERS[kind][:2]
        offer = Offer(word, True) if pastes else GIVEN_UP if kind != "gone" else NO_TEXT
        for selection in selections:
            m.owners.append(clipboard_rows.start_owner(s, selection, mode, word.decode()))
            if selection == "clipboard":
                m.clipboard = offer
            else:
                m.primary = offer

    what = "a picture" if kind == "picture" else f"{word!r} ({kind})"
    return f"another program owns the {' and the '.join(selections)}: {what}", act


def below_the_text(s, name):
    """A point in the editor or field of that accessible name where a click puts the
    caret at the end of its text: below an editor's lines, at a field's right end."""
    x, y, width, height = s.d.wait_node("text", name)["extents"]
    if name in TABS:
        return x + width // 2, y + height - 20
    return x + width - 4, y + height // 2


def middle_click(rng, model):
    def act(s, m):
        s.d.click_at(*below_the_text(s, m.tab), "2")
        m.focus, m.selected[m.tab] = m.tab, 0
        if m.primary.text is not None:
            m.texts[m.tab] += m.primary.text

    return "middle-click below the editor's text", act


def open_context_menu(s, by, where):
    """Drops the context menu of the focused editor or field down by a right click at
    where, or by the Menu key."""
    if by == "right-click":
        s.d.click_at(*where, "3")
    else:
        s.d.key("Menu")
    clipboard_rows.wait_context_menu(s.d, True, by)


def close_context_menu(s, paste, offer):
    """P chooses Paste where it is enabled; Escape closes the menu otherwise."""
    if paste:
        s.d.key("p")
    if not paste or not offer.offered:
        s.d.key("Escape")
    clipboard_rows.wait_context_menu(s.d, False, "P" if paste and offer.offered else "Escape")


def context_menu(rng, model):
    by = rng.choice(("right-click", "menu-key"))
    paste = rng.random() < 0.6

    def act(s, m):
        if not m.selected[m.editor]:
            s.d.key("ctrl+End")
        open_context_menu(s, by, below_the_text(s, m.tab))
        close_context_menu(s, paste, m.clipboard)
        if paste and m.clipboard.text is not None:
            m.replace_selection(m.clipboard.text)

    return f"the editor's context menu by {by}, closed by {'P' if paste else 'Escape'}", act


def into_field(text, added):
    """What a dialog's field that holds text holds once added is pasted or typed at its
    end: a change that would make it longer than it takes is refused whole."""
    return text + added if len(text) + len(added) <= FIELD_CHARACTERS else text


FIELD_ACTIONS = ("middle-click", "right-click-paste", "right-click-escape", "menu-key-paste",
                 "ctrl+v", "type")


def field_visit(rng, model):
    """A dialog's type field: pastes by the middle click, the context menu and Ctrl+V,
    and typing; then the dialog is left without Ok."""
    name = rng.choice(DIALOGS)
    window = WINDOWS[name]
    opened_by = rng.choice(OPEN_WAYS)
    way = rng.choice(("cancel", "esc", "close-box", "alt-f4"))
    left_by = rng.choice(("keys", "mouse"))
    # A middle click pastes the selection, which the model must know.
    choices = [action for action in FIELD_ACTIONS
               if action != "middle-click" or model.primary is not UNKNOWN]
    actions = [rng.choice(choices) for _ in range(rng.randint(1, 3))]
    word = "".join(rng.choice(LETTERS) for _ in range(2))

    def act(s, m):
        d = s.d
        shown = s.open(window, opened_by)
        field = window.type_label
        d.click_node(d.wait_node("text", field))
        text = ""  # the field's opening value
        for action in actions:
            if action == "middle-click":
                d.click_at(*below_the_text(s, field), "2")
                if m.primary.text is not None:
                    text = into_field(text, m.primary.text.decode())
            elif action == "ctrl+v":
                d.key("ctrl+v")
                if m.clipboard.text is not None:
                    text = into_field(text, m.clipboard.text.decode())
            elif action == "type":
                d.type(word)
                for letter in word:  # each key on its own
                    text = into_field(text, letter)
            else:
                opener, _, closer = action.rpartition("-")
                open_context_menu(s, opener, below_the_text(s, field))
                close_context_menu(s, closer == "paste", m.clipboard)
                if closer == "paste" and m.clipboard.text is not None:
                    text = into_field(text, m.clipboard.text.decode())
            s.wait_text(field, text, f"the {field} field to hold {text!r} after {action}",
                        FREEZE_DEADLINE)
        s.leave(window, shown, way, left_by)

    return (f"in the {name} dialog's type field: {', '.join(actions)}; leave by {way} "
            f"({left_by})"), act


def move_main_window(rng, model):
    """What the window manager does to the main window: maximize or restore it by its
    key or its title bar's box, or drag it while restored."""
    how = rng.choice(("keys", "mouse") + (() if model.maximized else ("drag",)))
    offset = (rng.randrange(-60, 61), rng.randrange(-60, 61))

    def act(s, m):
        main = s.main()
        if how == "drag":
            s.d.drag_title_bar(main, *offset)
        elif m.maximized:
            s.restore(main, how)
            m.maximized = False
        else:
            s.maximize(main, how)
            m.maximized = True

    if how == "drag":
        return f"drag the main window by {offset}", act
    return f"{'restore' if model.maximized else 'maximize'} the main window ({how})", act


# What the window manager does to the dialog while its long run works: a close request,
# its maximize key (which maximizes or restores a dialog with the box), a drag.
# Each starts with the Return that starts the run.
DURING_RUN = {
    "alt-f4": lambda d, dialog: d.key("Return", "alt+F4"),
    "alt-f10": lambda d, dialog: d.key("Return", "alt+F10"),
    "drag": lambda d, dialog: (d.key("Return"), d.drag_title_bar(dialog, 40, 30)),
    "nothing": lambda d, dialog: d.key("Return"),
}


def long_run(rng, model):
    """A long run of a dialog, ending in its last line or in an overflow, during which
    the window manager acts on the dialog."""
    name = rng.choice([name for name, window in WINDOWS.items() if window.kind])
    overflow = name == "units" and rng.random() < 0.4
    positions = LONG_RUN_LINES // len(PLACES.get(name, [None]))
    first = LAST_POSITION - positions + 1 if overflow else rng.randrange(0, 16000)
    last = first + positions - 1
    opened_by = rng.choice(OPEN_WAYS)
    during = rng.choice(list(DURING_RUN))
    window = with_positions(WINDOWS[name], first, last)

    def act(s, m):
        d = s.d
        dialog = s.open(window, opened_by)
        s.fill(window)
        DURING_RUN[during](d, dialog)
        m.run(name, first, last)
        m.primary = UNKNOWN  # as after a visit's run: the fields were typed into
        if overflow:
            d.wait_value("the run to end in the error box", d.visible_titles,
                         lambda shown: ERROR_TITLE in shown, LONG_RUN_DEADLINE)
            s.expect_error_box(OVERFLOW_MESSAGE, window)
            d.key("Return")
            d.wait_showing(window.title)  # the dialog stays, whatever came during the run
            d.key("Escape")
        else:
            d.wait_value("the run to end with the main window alone showing",
                         d.visible_titles, lambda shown: shown == [MAIN_TITLE],
                         LONG_RUN_DEADLINE)
        d.wait_answering("the program to answer after the run", LONG_RUN_DEADLINE)

    end = "an overflow" if overflow else "its last line"
    return (f"a long run of {name} from {first} to {last}, opened by {opened_by}, ending in "
            f"{end}; during it: {during}"), act


def step_kinds(model):
    """(weight, maker) of each step that makes sense where the model stands."""
    in_editor = model.editor is not None
    clicks_land_below = model.line_count() <= LINES_ABOVE_THE_CLICK
    return [
        (4.3, visit), (2, click_tab), (1.5, click_editor), (1.5, tab_key),
        (1 if not in_editor else 0, arrow_on_tab_strip), (2, type_word),
        (1 if in_editor else 0, select), (1.5, clipboard_key), (2, open_menu),
        (0.5, file_new), (1.5, read_section), (1.5, another_program_owns),
        (1 if model.primary is not UNKNOWN and clicks_land_below else 0, middle_click),
        (1 if in_editor and clicks_land_below else 0, context_menu), (1.5, field_visit),
        (1, move_main_window), (0.7, long_run),
    ]


def choose_step(rng, model):
    kinds = [(weight, maker) for weight, maker in step_kinds(model) if weight]
    maker = rng.choices([maker for _, maker in kinds], [weight for weight, _ in kinds])[0]
    return maker(rng, model)


# --- what must always hold ------------------------------------------------------------------

def focus_name(focus):
    return focus if focus == TAB_STRIP or focus not in TABS else f"the {focus} editor"


def check(s, model):
    """Exactly the main window shows, maximized or restored as the model says and laid
    out at that size, no menu dropped down, with the model's tab and focus."""
    main = s.d.wait_showing(MAIN_TITLE)
    expected = (model.maximized, True, model.tab, model.focus, False)

    def read():
        nodes = s.d.nodes()
        client, laid_out = s.d.laid_out(main, nodes, MAIN_TITLE)
        return (s.d.maximized(main), client == laid_out, s.shown_tab(nodes), s.main_focus(nodes),
                s.menu_dropped_down(nodes))

    def show(seen):
        maximized, whole, tab, focus, menu = seen
        return (f"the main window is {'maximized' if maximized else 'restored'}" +
                ("" if whole else ", not laid out over its client area") +
                f", the {tab} tab shows, the focus is on {focus_name(focus)}" +
                (", a menu is dropped down" if menu else ""))

    state = "maximized" if model.maximized else "restored"
    s.d.wait_value(f"the main window {state} and laid out whole, the {model.tab} tab showing "
                   f"with the focus on {focus_name(model.focus)}, no menu dropped down", read,
                   lambda seen: seen == expected, 3, show)


def walk(s, seed, steps):
    rng = random.Random(seed)
    clipboard = "".join(rng.choice(LETTERS) for _ in range(4)).encode()
    s.main()
    s.d.set_clipboard(clipboard)
    model = Model(clipboard)
    # The X11 selection has no owner to start with.
    clipboard_rows.start_owner(s, "primary", "gone", "")
    check(s, model)
    try:
        for number in range(1, steps + 1):
            description, act = choose_step(rng, model)
            log(f"walk seed {seed}, step {number}: {description}")
            try:
                act(s, model)
                check(s, model)
            except Failure as failure:
                raise Failure(f"walk seed {seed} failed at step {number} ({description}): "
                              f"{failure}\n    replay: --walk-seed {seed} --walk-steps {number}"
                              ) from None
    finally:
        for owner in model.owners:
            clipboard_rows.end_owner(owner)


def walk_row(seed, steps):
    return Row(f"walk.seed-{seed}", lambda s: walk(s, seed, steps))
