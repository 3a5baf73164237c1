"""User-level rows of the windows' state: what the user and the window manager do to
the windows while a long run works, a window manager that answers late, the title
bar's minimize box, and a desktop that does not focus the windows it maps."""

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
# What the user presses while the run works: a close request, Ok's and Cancel's access keys.
KEYS_DURING_RUN = ("alt+F4", "alt+o", "alt+c")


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


for _key in KEYS_DURING_RUN:
    for _end in RUN_ENDS:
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
