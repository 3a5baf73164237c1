#!/usr/bin/python3
"""The position fields' hint under weston, Wayland's reference compositor (as in
wayland_check.py): F1 in the units dialog's last position shows the hint below that
field, placed relative to the dialog, leaving the field in view; a click on Cancel
where the hint covers it closes the hint and still takes the dialog back to the main
window; Escape closes the hint alone. weston keeps no popup within its output (its
positioner ignores the constraint adjustments that Qt asks for), so a hint that runs
past the output's edge is told, not failed. The output is low (480 pixels), too low for
the hint below the place that the program believes the dialog at: the hint goes below
its field all the same. Every process started here is ended by its process id.
"""

import sys

import wayland_check
from desktop import Failure, log
from wayland_check import Picture, run_check, wait_main_maximized

# Without weston's on-screen keyboard, which a focused field calls up over the picture.
wayland_check.WESTON_INI += "\n[input-method]\npath=\n"
# An output too low for the hint below the dialog's last position, had the dialog the
# place that the program asked for: on Wayland the program learns no window's place, so
# the hint must go below its field all the same, relative to the dialog.
OUTPUT = wayland_check.OUTPUT = (1200, 480)

TOOLTIP_BASE = bytes.fromhex("ffffdc")
# The units dialog as Qt draws it on Wayland, from its frame's top left corner: the
# fields' left edge and width, the top of the first field's row, the rows' step; the
# last position is the seventh row, Cancel below the eighth.
FIELD_LEFT = 171
FIELD_WIDTH = 121
FIELD_HEIGHT = 20
FIRST_ROW_TOP = 57
ROW_STEP = 24
LAST_ROW = 6
CANCEL = (210, 261)
KNOWN = []


def field_top(row):
    return FIRST_ROW_TOP + row * ROW_STEP


def open_units(desktop):
    desktop.key("alt+c", "u")
    desktop.park_pointer()
    _, frame = desktop.wait_frame("the units dialog", lambda shown, _: shown[2] - shown[0] < 600)
    return frame


def click(desktop, x, y):
    # Qt takes a press only where it has seen the pointer arrive.
    desktop.run("xdotool", "mousemove", str(x), str(y), "sleep", "0.2", "click", "1")


def hint_top(picture, left, below):
    """The first row under `below` where the hint's background starts, at `left`."""
    for y in range(below, OUTPUT[1]):
        if picture.rgb(left, y) == TOOLTIP_BASE:
            return y
    return None


def drive(desktop, program, _app_id):
    desktop.start_display()
    desktop.start_weston()
    desktop.start_program(program)
    wait_main_maximized(desktop)
    frame = open_units(desktop)
    left, top = frame[0], frame[1]
    click(desktop, left + FIELD_LEFT + 60, top + field_top(LAST_ROW - 1) + 10)
    desktop.type("0")
    field_bottom = top + field_top(LAST_ROW) + FIELD_HEIGHT
    click(desktop, left + FIELD_LEFT + 60, field_bottom - 10)
    desktop.type("300")
    desktop.key("F1")

    shown = [None]

    def hint_shows():
        shown[0] = Picture(desktop)
        return hint_top(shown[0], left + FIELD_LEFT + 4, field_bottom) is not None

    try:
        desktop.poll("the hint below the last position", hint_shows)
    except Failure as failure:
        raise Failure(f"{failure} ({shown[0].keep('wayland-failure.png')})") from None
    picture = shown[0]
    picture.keep("wayland-map-hint.png")
    hint = hint_top(picture, left + FIELD_LEFT + 4, field_bottom)
    if hint - field_bottom > 6:
        raise Failure(f"the hint starts {hint - field_bottom} pixels below its field, not "
                      f"beside it ({picture.keep('wayland-failure.png')})")
    # The field stays in view: its middle is the field's own white.
    middle = picture.rgb(left + FIELD_LEFT + FIELD_WIDTH // 2, field_bottom - FIELD_HEIGHT // 2)
    if middle == TOOLTIP_BASE:
        raise Failure(f"the hint covers its field ({picture.keep('wayland-failure.png')})")
    if picture.rgb(OUTPUT[0] - 1, hint + 2) == TOOLTIP_BASE or \
            picture.rgb(left + FIELD_LEFT + 4, OUTPUT[1] - 1) == TOOLTIP_BASE:
        KNOWN.append("the hint runs past the output's edge: weston does not keep popups "
                     "within its output")
    log(f"the hint starts {hint - field_bottom} pixels below its field")

    # A click on Cancel, under the hint, still lands.
    click(desktop, left + CANCEL[0], top + CANCEL[1])
    wait_main_maximized(desktop)
    log("a click on Cancel through the hint took the dialog back")

    # Escape closes the hint, not the dialog.
    frame = open_units(desktop)
    click(desktop, frame[0] + FIELD_LEFT + 60, frame[1] + field_top(LAST_ROW) + 10)
    desktop.key("F1")

    def shows_again():
        shown[0] = Picture(desktop)
        return hint_top(shown[0], frame[0] + FIELD_LEFT + 4,
                        frame[1] + field_top(LAST_ROW) + FIELD_HEIGHT) is not None

    try:
        desktop.poll("the hint to show again", shows_again)
    except Failure as failure:
        raise Failure(f"{failure} ({shown[0].keep('wayland-failure.png')})") from None
    desktop.key("Escape")
    desktop.wait_frame("the dialog without its hint", lambda shown, _: shown == frame)
    desktop.key("Escape")
    wait_main_maximized(desktop)

    desktop.end_by_ctrl_q(KNOWN)


def main():
    return run_check(__doc__, drive, "wayland map hint",
                     "shown below its field, clicks through it land, Escape closes it", KNOWN)


if __name__ == "__main__":
    sys.exit(main())
