"""The user-level rows: what a user does with the program, and what they must see.

Each row is a function of a Session (a fresh program on a private desktop).
Rows that differ only in their data are generated from case tables.
"""

import collections
import time

from desktop import STEP_DEADLINE, Failure, log, poll

MAIN_TITLE = "Cellforge"
# The error box carries the application title, derived from the program file's name.
ERROR_TITLE = "cellforge"
BAD_POSITION_MESSAGE = "'abc' är ett ogiltigt heltalsvärde."
EXPECTED_UNITS = (
    b"[UNITS]\r\n"
    b"0=MULTI2,1TNK,256,1000,64,Guard,None\r\n"
    b"1=MULTI2,1TNK,256,1001,64,Guard,None\r\n"
    b"2=MULTI2,1TNK,256,1002,64,Guard,None\r\n"
)
# The restored main window: client area and the frame's top-left corner.
RESTORED_CLIENT_WIDTH = 466
RESTORED_CLIENT_HEIGHT_BELOW_MENU = 298
RESTORED_FRAME_TOP_LEFT = (222, 167)
# The clipboard's content before a copy is checked, so that no copy shows as no change.
STALE_CLIPBOARD = b"stale clipboard"

Window = collections.namedtuple("Window", "title menu keys kind editor type_label fields")
# fields: accessible names of the fields that Ok needs filled beyond the player
# and the opening values, with the text to type.
WINDOWS = {
    "about": Window("About Cellforge", ("Help", "About..."), ("alt+h", "a"), None, None, None, ()),
    "buildings": Window("Create buildings", ("Create", "Buildings"), ("alt+c", "b"), "buildings",
                        "Structures", "Building type:",
                        (("Building type:", "GUN"), ("Position of first building on map:", "7"),
                         ("Position of last building on map:", "7"),
                         ("Space between buildings:", "1"))),
    "units": Window("Create Units", ("Create", "Units"), ("alt+c", "u"), "units", "Units",
                    "Unit type:",
                    (("Unit type:", "1TNK"), ("Position of first unit on map:", "7"),
                     ("Position of last unit on map:", "7"), ("Unit order:", "Guard"))),
    "ships": Window("Create ships", ("Create", "Ships"), ("alt+c", "s"), "ships", "Ships",
                    "Ship type:",
                    (("Ship type:", "DD"), ("Position of first ship on map:", "7"),
                     ("Position of last ship on map:", "7"), ("Ship order:", "Guard"))),
    "infantry": Window("Create infantry", ("Create", "Infantry"), ("alt+c", "i"), "infantry",
                       "Infantry", "Infantry type:",
                       (("Infantry type:", "E1"), ("Position of first infantry on map:", "7"),
                        ("Position of last infantry on map:", "7"),
                        ("Infantry order:", "Guard"))),
}
DIALOGS = [name for name, window in WINDOWS.items() if window.kind]
# How a window is opened from the main window's menu bar: its access keys, the
# mouse, Alt alone then the arrow keys, or F10 then the arrow keys.
OPEN_WAYS = ("keys", "mouse", "alt-alone", "f10")

# The main window's menu bar, left to right: each title and the items of its menu.
MENUS = {
    "File": ("New", "Quit"),
    "Edit": ("Undo", "Cut", "Copy", "Paste", "Select all", "Set font..."),
    "Create": ("Buildings", "Units", "Ships", "Infantry"),
    "Help": ("About...",),
}
MENU_TITLES = tuple(MENUS)

TABS = ("Structures", "Units", "Ships", "Infantry")
HEADERS = {tab: b"[" + tab.upper().encode() + b"]" for tab in TABS}
HEADERS["Structures"] = b"[STRUCTURES]"
# What main_focus() answers while the tab strip has the focus.
TAB_STRIP = "the tab strip"
# Typed where no editor may take it; no section header or object line holds it.
STRAY_LETTER = "q"

Row = collections.namedtuple("Row", "name function")
ROWS = []


def row(name):
    def register(function):
        ROWS.append(Row(name, function))
        return function
    return register


def expect(condition, message):
    if not condition:
        raise Failure(message)


class Session:
    """A fresh program on a private desktop, and what a user does with it."""

    def __init__(self, desktop, options):
        self.d = desktop
        self.options = options

    # --- windows -------------------------------------------------------------

    def main(self):
        return self.d.wait_showing(MAIN_TITLE)

    def open(self, window, by):
        """Opens a window from the main window's menu bar, one of the OPEN_WAYS."""
        if by == "keys":
            self.d.key(*window.keys)
        elif by == "mouse":
            self.d.open_menu_by_mouse(*window.menu)
        else:
            title, item = window.menu
            self.open_menu(title, by)
            # A menu dropped down from the keyboard comes with its first item highlighted.
            self.d.key(*["Down"] * MENUS[title].index(item), "Return")
        shown = self.d.wait_showing(window.title)
        log(f"{window.title} is showing, opened by {by}")
        return shown

    def visit(self, window, opened_by, way, left_by):
        """Opens a window and goes back from it to the main window."""
        self.leave(window, self.open(window, opened_by), way, left_by)

    def expect_error_box(self, message, window):
        """The error box over the window, with message, as a screen reader finds it."""
        self.d.wait_showing(ERROR_TITLE, behind=[window.title])

        def read(nodes):
            return any(n["role"] == "alert" and n["name"] == ERROR_TITLE for n in nodes) and any(
                n["role"] == "label" and n["name"] == message for n in nodes)

        self.d.wait_value(f"a screen reader to find the error box telling {message!r}",
                          self.d.nodes, read,
                          show=lambda nodes: [n["name"] for n in nodes
                                              if n["role"] in ("alert", "label")])

    def expect_program_ended(self, after):
        poll(f"the program to end after {after}", lambda: self.d.program.poll() is not None)
        status = self.d.program.returncode
        expect(status == 0, f"the program ended with status {status} after {after}")

    def fill(self, window):
        """Fills what Ok needs: the first player, then the table's fields typed."""
        self.d.open_menu_by_mouse("Player", "MULTI1")
        self.d.wait_node("text", window.fields[0][0])
        # The fields stay where they are while they are filled: one look finds them all.
        places = {n["name"]: n for n in self.d.nodes() if n["role"] == "text"}
        for name, text in window.fields:
            self.d.set_field(places[name], text)

    def leave(self, window, shown, way, by):
        """Goes back from a window to the main window, the way a user picks."""
        d = self.d
        if way == "ok":
            if window.kind:
                self.fill(window)
            d.click_node(d.wait_node("push button", "Ok")) if by == "mouse" else d.key("Return")
        elif way == "cancel":
            d.click_node(d.wait_node("push button", "Cancel")) if by == "mouse" else \
                d.key("alt+c")
        elif way == "esc":
            d.key("Escape")
        elif way == "close-box":
            d.click_title_bar(shown, "close")
        elif way == "alt-f4":
            d.key("alt+F4")
        elif way == "window-menu-close":
            d.close_by_window_menu(shown, by)
        else:
            raise ValueError(way)
        return self.main()

    # --- the section editors ---------------------------------------------------

    def wait_text(self, name, expected, what, deadline=STEP_DEADLINE):
        """Waits until the field or editor of that accessible name holds expected, as a
        screen reader reads it (an editor's line breaks read as LF)."""
        self.d.wait_value(what, lambda: (self.d.find("text", name, deadline=deadline) or {})
                          .get("text"), lambda text: text == expected, deadline)

    def into_editor(self, tab):
        """Shows a tab with a click and clicks into its editor."""
        self.d.click_node(self.d.wait_node("page tab", tab))
        self.d.click_node(self.d.wait_node("text", tab))
        self.d.poll(f"the {tab} editor to have the focus",
                    lambda: "focused" in (self.d.find("text", tab) or {"states": []})["states"])

    def focus_report(self, nodes=None):
        # A page tab's "focused" state marks the current tab, not the keyboard focus.
        focused = [f"{n['role']} {n['name']!r}" for n in nodes or self.d.nodes()
                   if "focused" in n["states"]
                   and n["role"] not in ("application", "filler", "page tab")]
        return ", ".join(focused) or "nothing"

    def shown_tab(self, nodes=None):
        """The tab whose section editor shows in the main window, or None."""
        for node in nodes or self.d.nodes():
            if node["role"] == "text" and node["name"] in TABS and "showing" in node["states"]:
                return node["name"]
        return None

    def main_focus(self, nodes=None):
        """TAB_STRIP, the tab of the section editor that has the focus, or a report of
        whatever else has it."""
        nodes = nodes or self.d.nodes()
        for node in nodes:
            if "focused" in node["states"]:
                if node["role"] == "page tab list":
                    return TAB_STRIP
                if node["role"] == "text" and node["name"] in TABS:
                    return node["name"]
        return self.focus_report(nodes)

    def copy(self, keys, check, what):
        """Presses keys that end in a copy; waits until check(clipboard) holds."""
        self.d.set_clipboard(STALE_CLIPBOARD)
        self.d.key(*keys)

        def show(text):
            shown = text if text is None or len(text) < 300 else text[:300] + b"..."
            return f"clipboard {shown!r}; focused: {self.focus_report()}"

        return self.d.wait_value(f"the clipboard to hold {what}", self.d.clipboard,
                                 lambda text: text is not None and check(text), 5, show)

    def copy_all(self, check, what):
        """Ctrl+A, Ctrl+C; waits until check(clipboard) holds; leaves the caret at the end."""
        copied = self.copy(("ctrl+a", "ctrl+c"), check, what)
        self.d.key("ctrl+End")
        return copied

    def read_section(self, tab):
        """A section's text through the clipboard: a click on its tab, a click into its
        editor, Ctrl+A, Ctrl+C. The caret is left at the end."""
        self.into_editor(tab)
        return self.copy_all(lambda text: text != STALE_CLIPBOARD, f"the {tab} section")

    def expect_editor_focused(self, tab):
        """Behaviour first: Ctrl+A, Ctrl+C copy that editor's text."""
        self.copy_all(lambda text: text.startswith(HEADERS[tab] + b"\r\n"), f"the {tab} section")

    def expect_tab_strip_focused(self):
        """Behaviour first: the arrow keys go two tabs on, and a letter typed between them
        lands in no editor; then the tab strip's focused state. Leaves another tab shown."""
        d = self.d
        first = TABS.index(self.shown_tab())
        key, step = ("Right", 1) if first < 2 else ("Left", -1)
        for moved in (1, 2):
            target = TABS[first + step * moved]
            d.key(key)
            d.wait_value(f"{key} to show the {target} tab", self.shown_tab,
                         lambda tab: tab == target, 3,
                         lambda tab: f"the {tab} tab shows; focused: {self.focus_report()}")
            if moved == 1:
                d.type(STRAY_LETTER)
        nodes = d.nodes()
        text = next(n for n in nodes if n["role"] == "text" and n["name"] == target)["text"]
        expect(STRAY_LETTER not in text,
               f"a letter typed on the tab strip reached the {target} editor: {text!r}")
        focus = self.main_focus(nodes)
        expect(focus == TAB_STRIP, f"the tab strip is not announced focused: {focus}")

    # --- menus -------------------------------------------------------------------

    def wait_menu_states(self, expected):
        self.d.wait_value(f"the open menu to show {expected}",
                          lambda: self.d.menu_states(list(expected)),
                          lambda states: states == expected, 5)

    def wait_menu_open(self, items):
        """Waits until a menu with these items is dropped down."""
        self.d.poll(f"a menu with {items} to drop down",
                    lambda: self.d.menu_states(list(items)) is not None)

    def open_menu(self, title, by):
        """Drops down a menu of the main window's menu bar: by its access key (Alt+letter,
        or Alt alone, then the letter), Alt alone then the arrow keys, F10 or Alt+F then
        the arrow keys, or the mouse."""
        d = self.d
        rights = ["Right"] * MENU_TITLES.index(title)
        letter = title[0].lower()
        if by == "alt-letter":
            d.key(f"alt+{letter}")
        elif by == "alt-then-letter":
            d.key("alt")
            d.key(letter)
        elif by == "alt-alone":
            d.key("alt")
            d.key(*rights, "Down")
        elif by in ("f10", "alt-f-right"):
            d.key("F10" if by == "f10" else "alt+f")
            self.wait_menu_open(MENUS["File"])
            if rights:
                d.key(*rights)
        elif by == "mouse":
            d.click_node(d.wait_node("menu item", title))
        else:
            raise ValueError(by)
        self.wait_menu_open(MENUS[title])

    def menu_dropped_down(self, nodes=None):
        """Whether a menu of the main window's menu bar shows its items."""
        return any(n["role"] == "menu item" and n["name"] not in MENUS and
                   "showing" in n["states"] for n in nodes or self.d.nodes())

    def close_menus(self, title=None):
        """Escape twice: the menu, then the menu bar's keyboard mode; or, given the open
        menu's title, a click on it."""
        if title:
            self.d.click_node(self.d.wait_node("menu item", title))
        else:
            self.d.key("Escape", "Escape")
        self.d.poll("the menus to close", lambda: not self.menu_dropped_down())

    # --- geometry -------------------------------------------------------------------

    def restore(self, window, by):
        if by == "keys":
            self.d.key("alt+F10")  # jwm: maximize and restore
        else:
            self.d.click_title_bar(window, "maximize")
        self.d.wait_state(window, maximized=False)

    def maximize(self, window, by):
        if by == "keys":
            self.d.key("alt+F10")
        else:
            self.d.click_title_bar(window, "maximize")
        self.d.wait_state(window, maximized=True)

    def wait_frame_at(self, window, place, what):
        self.d.wait_value(f"{what} to stand at {tuple(place)}",
                          lambda: self.d.frame_geometry(window)[:2],
                          lambda corner: corner == tuple(place))


# --- the README's road and the basics ---------------------------------------------


@row("readme-road")
def readme_road(s):
    """A run of three units copied byte for byte; the error box; Alt+F4 in a dialog; Ctrl+Q."""
    d = s.d
    main = s.main()
    units = WINDOWS["units"]
    s.open(units, "keys")
    # The player from the "&Player" menu: it opens on MULTI1, one down is MULTI2.
    d.key("alt+p", "Down", "Return")
    # Tab order: player, type, health, first, last, spacing, Ok, Cancel, direction, order.
    # Tabbing into a field selects its text, so typing replaces the opening value.
    d.key("Tab")
    d.type("1TNK")
    d.key("Tab", "Tab")
    d.type("1000")
    d.key("Tab")
    d.type("1002")
    d.key("Tab", "Tab", "Tab", "Tab")
    d.type("64")
    d.key("Tab")
    d.type("Guard")
    d.key("Return")
    main = s.main()
    d.wait_state(main, maximized=True)  # it left maximized, so it comes back maximized
    d.key("ctrl+Tab")
    d.click_centre(main)
    s.copy_all(lambda text: text == EXPECTED_UNITS, "the three units lines")

    if s.options.docs_shot:
        d.key("alt+F10")  # jwm: restore from maximized
        d.wait_state(main, maximized=False)
        d.click_centre(main)  # below the lines: ends the selection, reads better
        time.sleep(0.5)  # a picture for people, not a check: let the frame settle
        d.shot("main-window", window=main, path=s.options.docs_shot)

    left_maximized = d.maximized(main)
    s.open(units, "keys")
    # The order kept from the last opening still has the focus; Tab wraps to the player.
    d.key("alt+p", "Down", "Return", "Tab", "Tab")
    d.type("1TNK")
    d.key("Tab", "Tab")
    d.type("abc")
    d.key("Tab")
    d.type("1002")
    d.key("Return")
    s.expect_error_box(BAD_POSITION_MESSAGE, units)
    d.key("Return")
    d.wait_showing(units.title)
    d.key("alt+F4")
    main = s.main()
    d.wait_state(main, maximized=left_maximized)
    d.key("ctrl+q")
    s.expect_program_ended("Ctrl+Q")


@row("readme-steps-as-written")
def readme_steps_as_written(s):
    """The README's four usage steps on a fresh start, each done the way it is written."""
    s.main()
    s.d.open_menu_by_mouse("Create", "Units")  # 1. Pick Create > Units
    s.d.wait_showing(WINDOWS["units"].title)
    s.d.open_menu_by_mouse("Player", "MULTI1")  # 2. the owner, the object and an order
    s.d.open_menu_by_mouse("Unit type", "Light tank")
    s.d.open_menu_by_mouse("Order", "Guard")
    s.d.set_field("Position of first unit on map:", "1000")
    s.d.set_field("Position of last unit on map:", "1001")
    s.d.key("Return")  # 3. Enter
    s.main()
    s.into_editor("Units")  # 4. click into the section
    s.copy_all(lambda text: text == b"[UNITS]\r\n0=MULTI1,1TNK,256,1000,0,Guard,None\r\n"
                                    b"1=MULTI1,1TNK,256,1001,0,Guard,None\r\n",
               "the two units lines")


# --- every window, each way in and back, and where the focus lands ------------

WAYS_BACK = {
    "about": ("ok", "close-box", "alt-f4", "window-menu-close"),
    **{name: ("ok", "cancel", "esc", "close-box", "alt-f4", "window-menu-close")
       for name in DIALOGS},
}
# By keys, by the mouse and by keys again: a fault that shows on every second visit shows.
VISITS = ("keys", "mouse", "keys")


def switch_row(window_name, way):
    window = WINDOWS[window_name]

    def run(s):
        s.main()
        s.into_editor("Units")
        for visit, by in enumerate(VISITS, 1):
            try:
                shown = s.open(window, by)
                s.leave(window, shown, way, by)
                s.expect_editor_focused("Units")
            except Failure as failure:
                raise Failure(f"visit {visit} (opened and left by {by}): {failure}") from None

    ROWS.append(Row(f"switch.{window_name}.{way}", run))


for _window_name, _ways in WAYS_BACK.items():
    for _way in _ways:
        switch_row(_window_name, _way)


def visit_chain(window_name):
    """Each way back in turn, opened by each of the OPEN_WAYS in rotation and left by
    keys and by the mouse in turn: every visit starts where another kind of visit ended."""
    return [(OPEN_WAYS[i % len(OPEN_WAYS)], way, ("keys", "mouse")[i % 2])
            for i, way in enumerate(WAYS_BACK[window_name])]


# Where the main window's focus stands before the first visit, and how a row checks
# that it is back there after each.
START_STATES = {
    # Right after start-up; each check leaves another tab shown for the next visit.
    "from-start": (lambda s: None, lambda s: s.expect_tab_strip_focused()),
    "from-editor": (lambda s: s.into_editor("Ships"), lambda s: s.expect_editor_focused("Ships")),
}


def visit_chain_row(window_name, start):
    window = WINDOWS[window_name]
    prepare, expect_focus_back = START_STATES[start]

    def run(s):
        s.main()
        prepare(s)
        for visit, (opened_by, way, left_by) in enumerate(visit_chain(window_name), 1):
            try:
                s.visit(window, opened_by, way, left_by)
                expect_focus_back(s)
            except Failure as failure:
                raise Failure(f"visit {visit} (opened by {opened_by}, left by {way} by "
                              f"{left_by}): {failure}") from None

    ROWS.append(Row(f"switch.{window_name}.{start}", run))


for _window_name in WINDOWS:
    for _start in START_STATES:
        visit_chain_row(_window_name, _start)


@row("switch.about.esc-stays")
def about_escape_stays(s):
    """Escape in the About window does nothing: the Enter after it is the About window's."""
    s.main()
    s.into_editor("Units")
    s.open(WINDOWS["about"], "keys")
    s.d.key("Escape", "Return")
    s.main()
    # Had Escape gone back, the Enter would have reached the editor.
    s.copy_all(lambda text: text == b"[UNITS]\r\n", "the Units header alone")


# --- the Edit menu, opened each way, and its enabling rule ------------------------

EDIT_ITEMS = ("Cut", "Copy", "Paste", "Select all")


# Row name: how the menu bar is opened.
EDIT_MENU_OPENERS = {"alt-e": "alt-letter", "alt-then-e": "alt-then-letter",
                     "alt-then-right-down": "alt-alone", "alt-f-right": "alt-f-right",
                     "f10-right": "f10", "mouse": "mouse"}


def edit_menu_row(way):
    def run(s):
        s.main()
        s.d.set_clipboard(b"text to paste")
        situations = (
            ("the tab strip focused, at start", lambda: None,
             dict.fromkeys(EDIT_ITEMS, False)),
            ("the caret in the Units editor", lambda: s.into_editor("Units"),
             {"Cut": False, "Copy": False, "Paste": True, "Select all": True}),
            ("the Units editor's text selected", lambda: s.d.key("ctrl+Home", "shift+End"),
             dict.fromkeys(EDIT_ITEMS, True)),
        )
        for situation, prepare, expected in situations:
            prepare()
            try:
                s.open_menu("Edit", EDIT_MENU_OPENERS[way])
                s.wait_menu_states(expected)
            except Failure as failure:
                raise Failure(f"with {situation}: {failure}") from None
            s.close_menus()

    ROWS.append(Row(f"edit-menu.{way}", run))


for _way in EDIT_MENU_OPENERS:
    edit_menu_row(_way)


# --- Enter in a section editor ----------------------------------------------------

def with_positions(window, first, last):
    """The window with its fields table's first and last positions replaced."""
    def text(name, typed):
        return str(first) if name.startswith("Position of first") else \
            str(last) if name.startswith("Position of last") else typed

    return window._replace(fields=tuple((name, text(name, typed)) for name, typed in window.fields))


def units_run(s, first, last, by="keys"):
    """Create > Units, the first player, 1TNK from first to last, order Guard, Ok."""
    window = with_positions(WINDOWS["units"], first, last)
    s.open(window, by)
    s.fill(window)
    s.d.key("Return")
    return s.main()


def enter_row(key):
    def run(s):
        s.main()
        s.into_editor("Units")
        s.d.key("ctrl+End")
        s.d.type("a")
        s.d.key(key)
        s.d.type("b")
        s.copy_all(lambda text: text == b"[UNITS]\r\na\r\nb", "a, one CR LF, b")
        units_run(s, 7, 7)
        s.into_editor("Units")
        # Three lines before the run: it is numbered 2.
        s.copy_all(lambda text: text == b"[UNITS]\r\na\r\nb\r\n2=MULTI1,1TNK,256,7,0,Guard,None",
                   "the run numbered after the typed lines")

    ROWS.append(Row(f"enter-key.{key}", run))


for _key in ("Return", "shift+Return", "KP_Enter", "shift+KP_Enter", "ctrl+Return"):
    enter_row(_key)


# --- where windows stand ------------------------------------------------------------

def menu_bar_height(s):
    return s.d.wait_node("menu bar")["extents"][3]


def restore_place_row(visit, by):
    def run(s):
        main = s.main()
        s.d.wait_state(main, maximized=True)
        if visit:
            s.open(WINDOWS[visit], "keys")
            s.d.key("alt+F4")
            main = s.main()
            s.d.wait_state(main, maximized=True)
        s.restore(main, by)
        s.wait_frame_at(main, RESTORED_FRAME_TOP_LEFT, "the restored main window's frame")
        size = s.d.client_geometry(main)[2:]
        expected = (RESTORED_CLIENT_WIDTH, RESTORED_CLIENT_HEIGHT_BELOW_MENU + menu_bar_height(s))
        expect(size == expected, f"the restored client area is {size}, not {expected}")

    ROWS.append(Row(f"restore-place.{visit or 'no-visit'}.{by}", run))


for _visit in (None, "about", "units"):
    for _by in ("keys", "mouse"):
        restore_place_row(_visit, _by)


def centre_of(geometry):
    x, y, width, height = geometry
    return x + width / 2, y + height / 2


def expect_centred(s, window, what):
    """The frame, not only the client area, stands in the middle of the screen."""
    frame = s.d.frame_geometry(window)
    area = s.d.screen_geometry()
    off = [abs(a - b) for a, b in zip(centre_of(frame), centre_of(area))]
    expect(max(off) <= 1, f"{what}'s frame {frame} is not centred in {area}: off by {off}")


@row("font-dialog.centred")
def font_dialog_centred(s):
    s.main()
    s.d.open_menu_by_mouse("Edit", "Set font...")
    expect_centred(s, s.d.wait_active("Font"), "the font dialog")
    s.d.key("Escape")
    s.main()


def placement_row(window_name):
    """Centred at the first showing, then where the user dragged it."""
    window = WINDOWS[window_name]

    def run(s):
        s.main()
        shown = s.open(window, "keys")
        expect_centred(s, shown, window.title)
        before = s.d.frame_geometry(shown)[:2]
        s.d.drag_title_bar(shown, -120, -80)
        dragged = (before[0] - 120, before[1] - 80)
        s.wait_frame_at(shown, dragged, "the dragged window")
        s.leave(window, shown, "alt-f4", "keys")
        shown = s.open(window, "mouse")
        s.wait_frame_at(shown, dragged, "the window shown again")

    ROWS.append(Row(f"placement.{window_name}", run))


for _window_name in WINDOWS:
    placement_row(_window_name)


@row("ships-dialog.maximize-restore")
def ships_maximize_restore(s):
    window = WINDOWS["ships"]
    s.main()
    shown = s.open(window, "keys")
    own_size = s.d.client_geometry(shown)[2:]
    s.maximize(shown, "mouse")
    s.d.key("Escape")
    s.main()
    shown = s.open(window, "keys")
    s.d.wait_state(shown, maximized=True)
    s.restore(shown, "keys")
    s.d.wait_value(f"the ships dialog to restore to {own_size}",
                   lambda: s.d.client_geometry(shown)[2:], lambda size: size == own_size)


@row("main-window.state-across-visits")
def main_state_across_visits(s):
    main = s.main()
    s.restore(main, "keys")
    s.wait_frame_at(main, RESTORED_FRAME_TOP_LEFT, "the restored main window's frame")
    s.open(WINDOWS["units"], "keys")
    s.d.key("Escape")
    main = s.main()
    s.d.wait_state(main, maximized=False)
    s.wait_frame_at(main, RESTORED_FRAME_TOP_LEFT, "the main window back from a visit")
    s.maximize(main, "mouse")
    s.open(WINDOWS["about"], "mouse")
    s.d.key("Return")
    main = s.main()
    s.d.wait_state(main, maximized=True)


# --- what the screen shows ------------------------------------------------------------

def crop(s, node, inset=0):
    x, y, width, height = node["extents"]
    return s.d.pixels(x + inset, y + inset, width - 2 * inset, height - 2 * inset)


def colours(pixels):
    return {pixels[i:i + 3] for i in range(0, len(pixels), 3)}


@row("tab-strip.focus-frame")
def tab_strip_focus_frame(s):
    """The current tab looks different while the tab strip has the focus."""
    s.main()
    s.d.poll("the tab strip to have the focus at start",
             lambda: "focused" in (s.d.find("page tab list") or {"states": []})["states"])
    focused = crop(s, s.d.find("page tab", "Structures"))
    s.d.click_node(s.d.wait_node("text", "Structures"))
    s.d.poll("the editor to take the focus",
             lambda: "focused" in s.d.find("text", "Structures")["states"])
    unfocused = crop(s, s.d.find("page tab", "Structures"))
    expect(focused != unfocused, "the current tab looks the same with and without the focus")


def reddish(pixels):
    """Whether any pixel is clearly red (antialiased text is never pure red)."""
    return any(pixels[i] > 150 and pixels[i + 1] < 90 and pixels[i + 2] < 90
               for i in range(0, len(pixels), 3))



def choose_red_in_font_dialog(s):
    s.d.open_menu_by_mouse("Edit", "Set font...")
    s.d.wait_active("Font")
    s.d.key("alt+o")
    s.d.type("Red")


@row("font-colour.text-not-scroll-bars")
def font_colour(s):
    """A chosen colour goes to the editor text and the tab captions, not the scroll-bar arrows."""
    s.main()
    s.into_editor("Structures")
    bars = [n for n in s.d.nodes() if n["role"] == "scroll bar" and "showing" in n["states"]]
    expect(len(bars) == 2, f"expected the editor's two scroll bars, found {len(bars)}")
    before = [crop(s, bar) for bar in bars]
    choose_red_in_font_dialog(s)
    s.d.key("Return")
    s.main()
    editor = s.d.wait_node("text", "Structures")
    x, y, width, _ = editor["extents"]
    s.d.poll("the editor's text to turn red", lambda: reddish(s.d.pixels(x, y, width, 30)))
    expect(reddish(crop(s, s.d.find("page tab", "Units"))), "the tab caption is not red")
    after = [crop(s, bar) for bar in bars]
    expect(after == before, "the scroll bars changed with the font colour")


@row("font-dialog.sample-colour")
def font_dialog_sample_colour(s):
    s.main()
    choose_red_in_font_dialog(s)
    sample = s.d.wait_node("text", "Sample")
    s.d.poll("the sample to show red", lambda: reddish(crop(s, sample)))
    s.d.key("Escape")
    s.main()


REGULAR_STYLE_NAMES = ("Book", "Regular", "Normal", "Roman")


def field_under_label(s, label_name):
    nodes = s.d.nodes()
    label = next(n for n in nodes if n["role"] == "label" and n["name"] == label_name
                 and "showing" in n["states"])
    x, y, width, height = label["extents"]
    return next(n for n in nodes if n["role"] == "text" and "showing" in n["states"]
                and n["extents"][0] == x and n["extents"][2] == width and n["extents"][1] > y)


@row("font-dialog.regular-style")
def font_dialog_regular_style(s):
    """Picking a face preselects its regular style."""
    s.main()
    s.d.open_menu_by_mouse("Edit", "Set font...")
    s.d.wait_active("Font")
    # The fields above the font dialog's lists are named only by the labels above them.
    s.d.click_node(field_under_label(s, "Font"))
    s.d.key("End", "shift+Home")
    s.d.type("DejaVu Serif")
    s.d.wait_value(f"the style to be one of {REGULAR_STYLE_NAMES}",
                   lambda: field_under_label(s, "Font style").get("text"),
                   lambda style: style in REGULAR_STYLE_NAMES)
    s.d.key("Escape")
    s.main()


# --- the placement dialogs as they look -------------------------------------------------

PLAYER_LABEL = "Player(Multi1-Multi8):"
PLACEHOLDER = "required"


def dialog_nodes(s, role):
    return [n for n in s.d.nodes() if n["role"] == role and "showing" in n["states"]]


def ink_right_edge(pixels, width):
    """The last column holding a pixel unlike the top-left one (the background), or -1."""
    background = pixels[:3]
    right = -1
    for i in range(0, len(pixels), 3):
        if pixels[i:i + 3] != background:
            right = max(right, (i // 3) % width)
    return right


@row("labels.one-design")
def labels_one_design(s):
    """The player label is drawn alike in all four dialogs; no label runs under its field."""
    pictures = {}
    for name in DIALOGS:
        window = WINDOWS[name]
        s.main()
        shown = s.open(window, "keys")
        labels = dialog_nodes(s, "label")
        field_left = min(n["extents"][0] for n in dialog_nodes(s, "text"))
        for label in labels:
            # From the label's left edge to the field's: the same size in every dialog.
            x, y, _, height = label["extents"]
            width = field_left - x
            picture = s.d.pixels(x, y, width, height)
            right = ink_right_edge(picture, width)
            expect(right < width - 1, f"{window.title}: the label {label['name']!r} runs under "
                                      f"its field (ink up to x = {x + right})")
            if label["name"] == PLAYER_LABEL:
                pictures[name] = picture
        expect(name in pictures, f"{window.title} has no label {PLAYER_LABEL!r}")
        s.leave(window, shown, "esc", "keys")
    different = [name for name in DIALOGS if pictures[name] != pictures["units"]]
    expect(not different, f"the player label is drawn unlike the units dialog's in {different}")


def field_background(s, node):
    """The colour near a field's right end, inside its frame, clear of any text."""
    x, y, width, height = node["extents"]
    return s.d.pixels(x + width - 5, y + height // 2, 1, 1)


@row("player-field.read-only")
def player_field_read_only(s):
    for name in DIALOGS:
        window = WINDOWS[name]
        s.main()
        shown = s.open(window, "keys")
        player = s.d.wait_node("text", PLAYER_LABEL)
        expect("editable" not in player["states"] and "read only" in player["states"],
               f"{window.title}: the player field is not announced read-only alone: "
               f"{player['states']}")
        type_field = s.d.wait_node("text", window.type_label)
        expect(field_background(s, player) != field_background(s, type_field),
               f"{window.title}: the player field looks like the editable type field")
        s.leave(window, shown, "esc", "keys")


def placeholder_row(window_name):
    """Every field left empty at the opening shows a placeholder."""
    window = WINDOWS[window_name]

    def run(s):
        s.main()
        s.open(window, "keys")
        s.d.wait_node("text", PLAYER_LABEL)
        empty = [n for n in dialog_nodes(s, "text") if n.get("text") == ""]
        expect(len(empty) >= 4, f"only {len(empty)} empty fields at the opening")
        blank = [n["name"] for n in empty if len(colours(crop(s, n, inset=3))) == 1]
        expect(not blank, f"these empty fields show nothing (no placeholder): {blank}")
        # A screen reader reads the placeholder as the description, except where the map
        # hint describes the position fields and the spacing: first that it is required.
        def told_required(node):
            if node["name"].startswith(("Position of", "Space between")):
                return first_line(node["description"]) == "Required"
            return node["description"] == PLACEHOLDER

        unread = [(n["name"], n["description"]) for n in empty if not told_required(n)]
        expect(not unread, f"these empty fields are not described {PLACEHOLDER!r}: {unread}")

    ROWS.append(Row(f"placeholder.{window_name}", run))


for _window_name in DIALOGS:
    placeholder_row(_window_name)


def names_no_square(description):
    # Qt gives a line edit without a description of its own its placeholder text as one.
    return description is not None and "column" not in description.lower() and \
        "row" not in description.lower()


# The map has 128 × 128 squares: positions 0 to 16383.
OUTSIDE_MAP = "Outside the map (0 to 16383)"
# A typed position and what its field's description and hint tell first; None: no square.
POSITION_DESCRIPTIONS = (
    ("1000", "Column 104, row 7"),
    ("0", "Column 0, row 0"),
    ("16383", "Column 127, row 127"),
    ("16384", OUTSIDE_MAP),
    ("20000", OUTSIDE_MAP),
    ("-1", OUTSIDE_MAP),
    ("abc", None),
)


def first_line(text):
    return text.split("\n")[0] if text else text


def wait_hint(s, node, text, what):
    """Waits until the hint that shows when the mouse rests on the node tells text first."""
    x, y, width, height = node["extents"]
    # Off the node and back: the hint is asked for again.
    s.d.rest_pointer(x + width // 2, y + height // 2, beside=(x + width // 2, y - height))

    def hint_text():
        return next((n["name"] for n in s.d.nodes() if n["role"] == "label" and
                     "showing" in n["states"] and "\n" in n["name"]), None)

    s.d.wait_value(what, hint_text, lambda shown: first_line(shown) == text, 5)


def position_description_row(field):
    """A typed position's map square, as a screen reader reads the field's description,
    and as its hint shows it, each first."""
    def run(s):
        s.main()
        s.open(WINDOWS["units"], "keys")
        for text, square in POSITION_DESCRIPTIONS:
            s.d.set_field(field, text)
            accept = names_no_square if square is None else \
                lambda found: first_line(found) == square
            what = square or "no column and row"
            node = s.d.wait_value(f"the description of {text!r} to tell {what}",
                                  lambda: s.d.find("text", field) or {},
                                  lambda node: accept(node.get("description")),
                                  show=lambda node: repr(node.get("description")))
            if square:
                wait_hint(s, node, square, f"the hint of {text!r} to tell {square}")

    ROWS.append(Row(f"position-square.{'first' if 'first' in field else 'last'}", run))


for _field in ("Position of first unit on map:", "Position of last unit on map:"):
    position_description_row(_field)


BIG_RUN_LINES = 200_000


@row("big-section.copy")
def big_section_copy(s):
    """A run of 200,000 units copied whole with Ctrl+A, Ctrl+C after a click into the editor."""
    s.main()
    units_run(s, 0, BIG_RUN_LINES - 1)
    s.into_editor("Units")
    last_line = f"{BIG_RUN_LINES - 1}=MULTI1,1TNK,256,{BIG_RUN_LINES - 1},0,Guard,None\r\n"
    s.d.set_clipboard(STALE_CLIPBOARD)
    s.d.key("ctrl+a", "ctrl+c")
    text = s.d.wait_value("the clipboard to take the section", s.d.clipboard,
                          lambda text: text and text != STALE_CLIPBOARD, 60, show=len)
    breaks = text.count(b"\r\n")
    expect(text.startswith(b"[UNITS]\r\n0=MULTI1,") and text.endswith(last_line.encode())
           and breaks == BIG_RUN_LINES + 1,
           f"the clipboard holds {breaks} line breaks, ending {text[-60:]!r}")


# --- F10 and the end of the program -----------------------------------------------------

def f10_row(window_name):
    """F10 drops down the first menu of the menu bar."""
    def run(s):
        s.main()
        if window_name == "main":
            first_menu = ("New", "Quit")
        else:
            s.open(WINDOWS[window_name], "keys")
            first_menu = ("MULTI1", "MULTI8")
        s.d.key("F10")
        s.wait_menu_open(first_menu)

    ROWS.append(Row(f"f10.{window_name}", run))


for _window_name in ("main", *DIALOGS):
    f10_row(_window_name)


QUIT_WAYS = {
    "close-box": lambda s, main: s.d.click_title_bar(main, "close"),
    "alt-f4": lambda s, main: s.d.key("alt+F4"),
    "ctrl-q": lambda s, main: s.d.key("ctrl+q"),
    "file-quit-by-mouse": lambda s, main: s.d.open_menu_by_mouse("File", "Quit"),
    "window-menu-close": lambda s, main: s.d.close_by_window_menu(main, "keys"),
}


def quit_row(way, act):
    def run(s):
        main = s.main()
        s.into_editor("Units")
        s.d.type("unsaved")
        act(s, main)
        s.expect_program_ended(way)

    ROWS.append(Row(f"quit.{way}", run))


for _way, _act in QUIT_WAYS.items():
    quit_row(_way, _act)


# --- the menu bar from the keyboard: F10, Alt alone, Alt+letters that are no access key ---

# However the File menu is dropped down, its first item is highlighted and the next key
# acts on it. Row name: how the menu bar is opened.
FILE_MENU_OPENERS = {"f10": "f10", "alt-f": "alt-letter", "alt-then-down": "alt-alone"}


def expect_sections_reset(s, after):
    s.d.poll(f"the File menu to close after {after}", lambda: not s.menu_dropped_down())
    s.copy_all(lambda text: text == HEADERS["Units"] + b"\r\n",
               f"the Units header alone, reset by File > New after {after}")


FILE_MENU_CHOICES = {
    "return-runs-new": (("Return",), expect_sections_reset),
    "down-return-runs-quit": (("Down", "Return"), lambda s, after: s.expect_program_ended(after)),
}


def file_menu_row(opener, choice):
    keys, expect_done = FILE_MENU_CHOICES[choice]

    def run(s):
        s.main()
        s.into_editor("Units")
        s.d.type("typed")
        s.open_menu("File", FILE_MENU_OPENERS[opener])
        s.d.key(*keys)
        expect_done(s, f"{opener}, {', '.join(keys)}")

    ROWS.append(Row(f"file-menu.{opener}.{choice}", run))


for _opener in FILE_MENU_OPENERS:
    for _choice in FILE_MENU_CHOICES:
        file_menu_row(_opener, _choice)


@row("alt-alone.highlights-file")
def alt_alone_highlights_file(s):
    """Alt pressed and released alone highlights the first title, File, and no other;
    Escape takes the highlight away."""
    d = s.d
    main = s.main()
    # A pointer resting on a title would highlight it already.
    width, height = d.size(main)
    d.run("xdotool", "mousemove", "--window", main, str(width // 2), str(height // 2))
    bar = d.wait_node("menu bar")["extents"]
    file_title, edit_title = (tuple(d.wait_node("menu item", title)["extents"])
                              for title in ("File", "Edit"))
    file_before, edit_before = d.pixels(*file_title), d.pixels(*edit_title)
    d.shot("menu-bar-before-alt", area=bar)
    d.key("alt")
    try:
        d.poll("the File title to look highlighted after Alt alone",
               lambda: d.pixels(*file_title) != file_before, 3)
    finally:
        d.shot("menu-bar-after-alt", area=bar)
    expect(d.pixels(*edit_title) == edit_before, "Alt alone changed the look of the Edit title too")
    d.key("Escape")
    d.poll("Escape to take the File title's highlight away",
           lambda: d.pixels(*file_title) == file_before, 3)


def menu_closed_by_title_row(by):
    """A menu dropped down by keys and closed by a click on its title: the bar gives the
    focus back, and typing goes on in the editor."""
    def run(s):
        s.main()
        s.into_editor("Units")
        s.open_menu("File", by)
        s.close_menus("File")
        s.d.type("typed")
        s.copy_all(lambda text: text == b"[UNITS]\r\ntyped", "the header and what was typed")

    ROWS.append(Row(f"menu-closed-by-its-title.{by}", run))


for _by in ("alt-letter", "alt-alone", "f10"):
    menu_closed_by_title_row(_by)


# Letters that no access key of the window takes: Alt with one types nothing.
ALT_LETTERS_IN_EDITOR = {
    # With the whole section selected, a typed letter would replace it.
    "editor-all-selected.alt-u": ("ctrl+a", "alt+u"),
    "editor.alt-o": ("ctrl+End", "alt+o"),
}


def alt_letter_editor_row(name, keys):
    def run(s):
        s.main()
        s.into_editor("Units")
        s.d.key(*keys)
        s.copy_all(lambda text: text == HEADERS["Units"] + b"\r\n",
                   f"the Units section as it was before {keys[-1]}")

    ROWS.append(Row(f"alt-letter.{name}", run))


for _name, _keys in ALT_LETTERS_IN_EDITOR.items():
    alt_letter_editor_row(_name, _keys)


@row("alt-letter.dialog.alt-d")
def alt_letter_in_dialog(s):
    """The Direction menu has no access key: Alt+D types nothing into the focused field."""
    s.main()
    s.open(WINDOWS["units"], "keys")
    s.d.set_field("Unit type:", "1TNK")
    s.d.key("alt+d")
    s.d.type("x")
    s.wait_text("Unit type:", "1TNKx", "the type field to hold 1TNK and the x typed after Alt+D")


# xdotool's name of AltGr, and the key that gives "@" with it on a German keyboard.
ALTGR_AT = "ISO_Level3_Shift+q"


@row("altgr.editor-and-dialog")
def altgr_types(s):
    """On a layout with AltGr, AltGr+Q types "@" into an editor and into a dialog's field."""
    d = s.d
    s.main()
    s.into_editor("Units")
    with d.keyboard_layout("de"):
        d.key("ctrl+End", ALTGR_AT)
        s.copy_all(lambda text: text == HEADERS["Units"] + b"\r\n@", "the header and an @")
        s.open(WINDOWS["units"], "keys")
        d.click_node(d.wait_node("text", "Unit type:"))
        d.key(ALTGR_AT)
        s.wait_text("Unit type:", "@", "the type field to hold the @ typed with AltGr")


# --- what users paste, and what they press while a run works ---------------------------

LINE_BREAK_MESSAGE = "The health holds a line break, which an object line cannot hold."


@row("line-break-paste.health")
def line_break_paste(s):
    """A line break pasted into the health field stays there; Ok's refusal selects it."""
    d = s.d
    window = WINDOWS["units"]
    health = "Unit health(1-256):"
    s.main()
    s.open(window, "keys")
    d.set_clipboard(b"25\n6")
    d.click_node(d.wait_node("text", health))
    d.key("End", "shift+Home", "ctrl+v")
    s.wait_text(health, "25\n6", "the health field to hold the pasted line break")
    s.fill(window)
    d.key("Return")
    s.expect_error_box(LINE_BREAK_MESSAGE, window)
    d.key("Return")
    d.wait_showing(window.title)
    field = d.wait_value("the health field to have the focus back from the error box",
                         lambda: d.find("text", health),
                         lambda node: node and "focused" in node["states"],
                         show=lambda node: f"focused: {s.focus_report()}")
    expect(field.get("selection") == [2, 3],
           f"the health field's selection is {field.get('selection')}, not the line break (2..3)")
    d.key("Delete")
    s.wait_text(health, "256", "Delete to leave 256 in the health field")
    d.key("Return")
    s.main()
    text = s.read_section("Units")
    expect(text == b"[UNITS]\r\n0=MULTI1,1TNK,256,7,0,Guard,None\r\n",
           f"the Units section holds {text!r}")


LONG_RUN_LAST = 999_999
LONG_RUN_DEADLINE = 90
UNITS_OPENING_VALUES = {
    PLAYER_LABEL: "", "Unit type:": "", "Unit health(1-256):": "256", "Unit direction:": "0",
    "Position of first unit on map:": "", "Position of last unit on map:": "",
    "Space between units:": "1",
}


@row("long-run.keys-during-run")
def keys_during_long_run(s):
    """A second Return, typing, Tab, Return and a click on Ok while a run of a million
    lines works: none of them acts, then or afterwards."""
    d = s.d
    window = with_positions(WINDOWS["units"], 0, LONG_RUN_LAST)
    # The spacing last: Tab goes from it to Ok.
    window = window._replace(fields=window.fields + (("Space between units:", "1"),))
    s.main()
    s.open(window, "keys")
    s.fill(window)
    d.key("Tab")
    ok = d.wait_value("Ok to have the focus", lambda: d.find("push button", "Ok"),
                      lambda node: node and "focused" in node["states"],
                      show=lambda node: f"focused: {s.focus_report()}")
    d.key("Return")
    time.sleep(0.3)  # a user's second press of Return, while the run works
    d.key("Return")
    d.type("x1cu")
    d.key("Tab", "Return")
    d.click_node(ok)
    seen = set()

    def titles():
        shown = d.visible_titles()
        seen.add(tuple(shown))
        return shown

    d.wait_value("the run to end with the main window alone showing", titles,
                 lambda shown: shown == [MAIN_TITLE], LONG_RUN_DEADLINE)
    # A run that one of the keys started again keeps the program busy for as long.
    d.wait_answering("the program to answer after the run", LONG_RUN_DEADLINE)
    s.into_editor("Units")
    last_line = f"{LONG_RUN_LAST}=MULTI1,1TNK,256,{LONG_RUN_LAST},0,Guard,None\r\n".encode()
    s.copy(("ctrl+End", "shift+Up", "ctrl+c"), lambda text: text == last_line,
           "the run's last line as the section's last")
    s.copy(("ctrl+Home", "Down", "shift+End", "ctrl+c"), lambda text: text.startswith(b"0="),
           "the run's first line right after the header")
    error_boxes = [shown for shown in seen if ERROR_TITLE in shown]
    expect(not error_boxes and d.visible_titles() == [MAIN_TITLE],
           f"an error box came: {error_boxes or d.visible_titles()}")
    s.open(WINDOWS["units"], "keys")
    d.wait_node("text", PLAYER_LABEL)
    values = {n["name"]: n.get("text") for n in dialog_nodes(s, "text")}
    expected = {**UNITS_OPENING_VALUES, "Unit order:": "Guard"}
    expect(values == expected, f"the units dialog opened with {values}, not {expected}")


LARGE_PASTE_CHARACTERS = 10_000_000


@row("large-paste.type-field")
def large_paste(s):
    """10,000,000 characters pasted into the type field are refused at once: the field
    keeps what it held, and the next key acts."""
    d = s.d
    s.main()
    s.open(WINDOWS["units"], "keys")
    d.set_field("Unit type:", "1TNK")
    d.set_clipboard(b"7" * LARGE_PASTE_CHARACTERS)
    d.key("ctrl+v")
    d.type("x")
    try:
        s.wait_text("Unit type:", "1TNKx", "the type field to keep 1TNK and take the x typed next")
    except Failure as failure:
        raise Failure(f"after a paste of {LARGE_PASTE_CHARACTERS:,} characters: {failure}") from None


# A program that waits on a clipboard owner longer than this hangs for its user.
STUCK_OWNER_DEADLINE = 3


@row("clipboard.stuck-owner")
def stuck_clipboard_owner(s):
    """A clipboard owner that never answers: the Edit menu still drops down at once, Paste
    enabled (the owner has not said that it has no text); Ctrl+Z costs nothing and Ctrl+V
    gives the owner up; a copy in the editor makes pastes work again."""
    d = s.d
    s.main()
    s.into_editor("Units")
    edit_title = d.wait_node("menu item", "Edit")
    nothing_selected = {"Cut": False, "Copy": False, "Paste": True, "Select all": True}
    with d.stuck_clipboard_owner(b"never handed out"):
        for by in ("Alt+E", "the mouse"):
            windows_before = d.top_level_count()
            d.click_node(edit_title) if by == "the mouse" else d.key("alt+e")
            d.poll(f"the Edit menu opened by {by} to drop down",
                   lambda: d.top_level_count() > windows_before, STUCK_OWNER_DEADLINE)
            s.wait_menu_states(nothing_selected)
            s.close_menus()
        typed = ""
        for key, letter in (("ctrl+z", "z"), ("ctrl+v", "v")):
            d.key(key)
            d.type(letter)
            typed += letter
            s.wait_text("Units", "[UNITS]\n" + typed, f"the {letter} typed after {key} to land",
                        STUCK_OWNER_DEADLINE)
        # The program takes the clipboard over from the stuck owner.
        d.key("ctrl+a", "ctrl+c")
        d.wait_value("the clipboard to hold the copied section", d.clipboard,
                     lambda text: text == b"[UNITS]\r\n" + typed.encode(), STUCK_OWNER_DEADLINE)
        s.open_menu("Edit", "alt-letter")
        s.wait_menu_states({**nothing_selected, "Cut": True, "Copy": True})
        s.close_menus()
        d.key("ctrl+End", "ctrl+v")
        section = f"[UNITS]\n{typed}"
        s.wait_text("Units", section + section, "the copied section pasted after itself")
