"""User-level rows of the windows' state: what the user and the window manager do to
the windows while a long run works, a window manager that answers late, the title
bar's minimize box, and a desktop that does not focus the windows it maps."""

import contextlib
import os
import signal
import time

import rows
from desktop import Failure, log
from rows import (ERROR_TITLE, MAIN_TITLE, MENUS, RESTORED_CLIENT_HEIGHT_BELOW_MENU,
                  RESTORED_CLIENT_WIDTH, ROWS, WINDOWS, Row, expect, with_positions)

# Long enough that keys pressed after Ok reach the program while it works, on an idle
# machine as on a busy one.
RUN_LINES = 300_000
RUN_DEADLINE = 90
INT_MAX = 2**31 - 1
OVERFLOW_MESSAGE = "Heltalsspill."
# A run of RUN_LINES lines, from its first position to its last; the second ends in an
# overflow after its last line.
RUN_ENDS = {
    "completes": (0, RUN_LINES - 1),
    "overflows": (INT_MAX - RUN_LINES + 1, INT_MAX),
}
# What the user presses while the run works, by how the run ends: a close request, and
# Ok's and Cancel's access keys where they would act afterwards (Ok's by running again,
# Cancel's by leaving the dialog that an error keeps).
KEYS_DURING_RUN = {
    "completes": ("alt+F4", "alt+o"),
    "overflows": ("alt+F4", "alt+o", "alt+c"),
}


def units_line(index, position):
    return f"{index}=MULTI1,1TNK,256,{position},0,Guard,None\r\n".encode()


def start_long_run(s, first, last):
    """Create > Units filled for a run from first to last; Ok by Return. The dialog's id."""
    window = with_positions(WINDOWS["units"], first, last)
    dialog = s.open(window, "keys")
    s.fill(window)
    s.d.key("Return")
    return dialog


def expect_maximized_whole(s, main):
    """The main window maximized, laid out over the whole screen as the window manager
    gives it, and no menu dropped down."""
    s.d.wait_state(main, maximized=True)
    _, _, width, height = s.d.client_geometry(main)
    expect(width > RESTORED_CLIENT_WIDTH and height > RESTORED_CLIENT_HEIGHT_BELOW_MENU + 40,
           f"the maximized main window's client area is {width} x {height}")
    expect(not s.menu_dropped_down(), "a menu of the main window is dropped down")


def expect_last_units_line(s, line):
    s.into_editor("Units")
    s.copy(("ctrl+End", "shift+Up", "ctrl+c"), lambda text: text == line,
           f"the Units section's last line {line!r}")


def key_during_run_row(key, end):
    first, last = RUN_ENDS[end]

    def run(s):
        d = s.d
        main = s.main()
        d.wait_state(main, maximized=True)
        start_long_run(s, first, last)
        time.sleep(0.3)  # the run works
        d.key(key)
        units = WINDOWS["units"]
        if end == "overflows":
            d.wait_value("the run to end in the error box", d.visible_titles,
                         lambda shown: ERROR_TITLE in shown, RUN_DEADLINE)
            s.expect_error_box(OVERFLOW_MESSAGE, units)
            d.key("Return")
            # Neither closed nor cancelled, nor run again: the dialog alone, as it was.
            d.wait_showing(units.title)
            time.sleep(0.5)
            shown = d.visible_titles()
            expect(shown == [units.title], f"after the error box: {shown}")
            d.key("Escape")
        else:
            d.wait_value("the run to end with the main window alone showing",
                         d.visible_titles, lambda shown: shown == [MAIN_TITLE], RUN_DEADLINE)
        d.wait_answering("the program to answer after the run", RUN_DEADLINE)
        main = s.main()
        expect_maximized_whole(s, main)
        expect_last_units_line(s, units_line(RUN_LINES - 1, last))

    ROWS.append(Row(f"long-run.{key.replace('+', '-').lower()}.{end}", run))


for _end, _keys in KEYS_DURING_RUN.items():
    for _key in _keys:
        key_during_run_row(_key, _end)


# --- a window manager that answers late ------------------------------------------------

def with_late_window_manager(d, keys):
    """Presses keys while jwm is stopped (SIGSTOP), then stops the program too while
    jwm answers: the program takes all of jwm's answers at once, as on a busy machine."""
    window_manager = next(process for name, process in d.started if name == "jwm").pid
    os.kill(window_manager, signal.SIGSTOP)
    try:
        d.key(*keys)
        time.sleep(0.2)  # the program switches windows; jwm hears of it later
        os.kill(d.program.pid, signal.SIGSTOP)
        try:
            os.kill(window_manager, signal.SIGCONT)
            time.sleep(0.5)  # jwm answers
        finally:
            os.kill(d.program.pid, signal.SIGCONT)
    finally:
        os.kill(window_manager, signal.SIGCONT)


def late_window_manager_row(name, prepare, keys, title):
    """A window that left maximized comes back maximized and laid out over its whole
    client area, when the window manager answers late and all at once."""
    def run(s):
        d = s.d
        d.wait_state(s.main(), maximized=True)
        prepare(s)
        with_late_window_manager(d, keys)
        shown = d.wait_showing(title)
        d.wait_state(shown, maximized=True)
        if title == MAIN_TITLE:
            # What is drawn where the editor is laid out takes the keys.
            s.into_editor("Units")
            d.type("typed")
            s.copy_all(lambda text: text == b"[UNITS]\r\ntyped", "the header and what was typed")

    ROWS.append(Row(f"window-manager-late.{name}", run))


def open_units(s):
    s.open(WINDOWS["units"], "keys")


def leave_ships_maximized(s):
    ships = s.open(WINDOWS["ships"], "keys")
    s.maximize(ships, "mouse")
    s.d.key("Escape")
    s.main()


late_window_manager_row("main-back-from-a-dialog", open_units, ("Escape",), MAIN_TITLE)
late_window_manager_row("ships-dialog-opened-again", leave_ships_maximized, WINDOWS["ships"].keys,
                        WINDOWS["ships"].title)


# --- a desktop that does not focus the windows it maps ---------------------------------

SYSTEM_JWMRC = "/etc/jwm/system.jwmrc"


@contextlib.contextmanager
def every_window_in_group(d, *options):
    """jwm, for the block, with every window in a group of these options (its system
    configuration otherwise); as it was after."""
    with open(SYSTEM_JWMRC) as system:
        config = system.read()
    group = "<Group>" + "".join(f"<Option>{option}</Option>" for option in options) + \
        "</Group>\n    "
    path = os.path.join(d.runtime, "grouped.jwmrc")
    with open(path, "w") as own:
        own.write(config.replace("<Group>", group + "<Group>", 1))
    d.restart_window_manager(path)
    try:
        yield
    finally:
        d.restart_window_manager()


# Where the pointer rests while windows come and go: on jwm's tray, over no window of
# the program, so that jwm's sloppy focus gives none of them the focus.
POINTER_ON_TRAY = (900, 1012)


@rows.row("switch.no-focus-on-map")
def switch_on_desktop_without_focus_on_map(s):
    """Where the window manager does not focus the windows it maps, every switch leaves
    the window it shows active: typing and Escape act at once."""
    d = s.d
    s.main()
    with every_window_in_group(d, "nofocus"):
        s.into_editor("Units")
        d.run("xdotool", "mousemove", *map(str, POINTER_ON_TRAY))
        typed = ""
        for name in ("units", "about", "ships"):
            window = WINDOWS[name]
            d.key(*window.keys)
            d.wait_active(window.title)
            if window.kind:
                d.key("Tab")  # from the player, which takes no typing, to the type
                d.type("x")
                s.wait_text(window.type_label, "x", f"the x typed into {window.title}")
                d.key("Escape")
            else:
                d.key("Return")
            d.wait_active(MAIN_TITLE)
            d.type(name[0])
            typed += name[0]
        s.copy_all(lambda text: text == b"[UNITS]\r\n" + typed.encode(),
                   f"the Units header and {typed!r}, typed after each visit")


# --- the title bar's minimize box --------------------------------------------------------

# The Motif hints' flags (their functions and decorations) that tell the window manager
# which boxes a window has and what it may do with it.
MOTIF_FUNCTIONS = {"resize": 2, "move": 4, "minimize": 8, "maximize": 16, "close": 32}
MOTIF_DECORATIONS = {"resize handles": 4, "minimize box": 32, "maximize box": 64}


def motif_hints(d, window):
    """(functions, decorations) of the window's Motif hints, as the window manager reads them."""
    out = d.run("xprop", "-id", window, "_MOTIF_WM_HINTS").stdout.decode()
    numbers = [int(n, 0) for n in out.partition("=")[2].split(",")]
    expect(len(numbers) == 5 and numbers[0] & 3 == 3,
           f"the window's Motif hints give no functions and decorations: {out.strip()}")
    return numbers[1], numbers[2]


def iconic(d, window):
    return "Iconic" in d.run("xprop", "-id", window, "WM_STATE", check=False).stdout.decode()


def minimize_row(name, prepare, back):
    """The window's Motif hints offer minimizing and the boxes that the window has, and
    no resizing; a click on the minimize box minimizes it, and brought back from the
    task list it is as it was."""
    def run(s):
        d = s.d
        title, window = prepare(s)
        functions, decorations = motif_hints(d, window)
        offered = {flag for flag, bit in MOTIF_FUNCTIONS.items() if functions & bit}
        shown = {flag for flag, bit in MOTIF_DECORATIONS.items() if decorations & bit}
        expect(offered == {"move", "minimize", "maximize", "close"},
               f"the Motif hints offer {sorted(offered)}")
        expect(shown == {"minimize box", "maximize box"}, f"the Motif hints show {sorted(shown)}")
        d.click_title_bar(window, "minimize")
        d.poll(f"{title} to be minimized", lambda: iconic(d, window))
        d.run("xdotool", "windowactivate", window)  # as the task list's button does
        d.poll(f"{title} to come back", lambda: not iconic(d, window))
        d.wait_active(title)
        back(s, window)

    ROWS.append(Row(f"minimize-box.{name}", run))


def main_at_start(s):
    main = s.main()
    s.d.wait_state(main, maximized=True)
    return MAIN_TITLE, main


def main_back(s, main):
    s.d.wait_state(main, maximized=True)
    s.expect_tab_strip_focused()


def ships_dialog(s):
    s.main()
    return WINDOWS["ships"].title, s.open(WINDOWS["ships"], "keys")


def ships_back(s, _window):
    s.d.key("Escape")
    s.main()


minimize_row("main", main_at_start, main_back)
minimize_row("ships", ships_dialog, ships_back)


# --- a dialog's menu opened by keys, closed by a click on its title -------------------

PLAYER_MENU = ("MULTI1", "MULTI8")


@rows.row("menu-closed-by-its-title.dialog-field")
def dialog_menu_closed_by_title(s):
    """In a field that holds text, a menu opened by its access key and closed by a click
    on its title gives the focus back to the field without selecting its text: what is
    typed next is added to it."""
    d = s.d
    s.main()
    units = WINDOWS["units"]
    s.open(units, "keys")
    d.set_field(units.type_label, "1TN")
    d.key("alt+p")
    s.wait_menu_open(PLAYER_MENU)
    d.click_node(d.wait_node("menu item", "Player"))
    d.poll("the Player menu to close", lambda: not d.menu_states(list(PLAYER_MENU)))
    d.type("K")
    s.wait_text(units.type_label, "1TNK", "the K typed after the menu added to 1TN")
