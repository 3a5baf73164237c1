#!/usr/bin/python3
"""The position fields' hint under weston, Wayland's reference compositor (as in
wayland_check.py). On Wayland the program learns no window's place, and weston keeps no
popup within its output (its positioner ignores the constraint adjustments that Qt asks
for): where the dialog stands is where the hint can be sure of room, so it goes within
the dialog's rectangle, clear of its field and of the one with the caret. Two outputs:
one low (1200 x 480), F1 in the last position; one of 800 x 600 with a run from 8000 to
8010, F1 in the first position. On each the hint must lie wholly on the output and leave
its field in view, and a click on Cancel beside the hint
take the dialog back to the main window; Escape closes the hint alone. Every process
started here is ended by its process id.
"""

import sys

import wayland_check
from desktop import Failure, log, poll
from wayland_check import Picture, run_check, wait_main_maximized

# Without weston's on-screen keyboard, which a focused field calls up over the picture.
wayland_check.WESTON_INI += "\n[input-method]\npath=\n"

TOOLTIP_BASE = bytes.fromhex("ffffdc")
# The units dialog as Qt draws it on Wayland, from its frame's top left corner: the
# fields' left edge and width, the top of the first field's row, the rows' step; the
# first position is the sixth row, the last the seventh, Cancel below the eighth.
FIELD_LEFT = 171
FIELD_WIDTH = 121
FIELD_HEIGHT = 20
FIRST_ROW_TOP = 57
ROW_STEP = 24
FIRST_ROW = 5
LAST_ROW = 6
CANCEL = (210, 261)
# (output, first position, last position, the row whose F1 asks for the hint)
OUTPUTS = (((1200, 480), "0", "300", LAST_ROW), ((800, 600), "8000", "8010", FIRST_ROW))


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


def hint_box(picture):
    """(left, top, right, bottom) of the hint's background on the output, or None."""
    width, height = wayland_check.OUTPUT
    xs, ys = [], []
    for y in range(0, height, 2):
        for x in range(0, width, 2):
            if picture.rgb(x, y) == TOOLTIP_BASE:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def field_rect(frame, row):
    return (frame[0] + FIELD_LEFT, frame[1] + field_top(row),
            frame[0] + FIELD_LEFT + FIELD_WIDTH - 1, frame[1] + field_top(row) + FIELD_HEIGHT - 1)


def overlaps(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def on_output(desktop, program, output, first, last, row):
    """The program on weston with an output of that size: the hint of the field of `row`."""
    wayland_check.OUTPUT = output
    desktop.start_weston()
    desktop.start_program(program)
    wait_main_maximized(desktop)
    frame = open_units(desktop)
    left, top = frame[0], frame[1]
    click(desktop, left + FIELD_LEFT + 60, top + field_top(FIRST_ROW) + 10)
    desktop.type(first)
    click(desktop, left + FIELD_LEFT + 60, top + field_top(LAST_ROW) + 10)
    desktop.type(last)
    click(desktop, left + FIELD_LEFT + 60, top + field_top(row) + 10)
    desktop.key("F1")

    shown = [None]

    def hint_shows():
        shown[0] = Picture(desktop)
        return hint_box(shown[0])

    name = f"wayland-map-hint-{output[0]}x{output[1]}"
    try:
        box = desktop.poll("the hint", hint_shows)
    except Failure as failure:
        raise Failure(f"{failure} ({shown[0].keep(name + '-failure.png')})") from None
    picture = shown[0]
    picture.keep(name + ".png")
    log(f"on {output[0]} x {output[1]}: the dialog at {frame}, the hint at {box}")
    if box[0] <= 0 or box[1] <= 0 or box[2] >= output[0] - 2 or box[3] >= output[1] - 2:
        raise Failure(f"the hint at {box} runs past the output's edge "
                      f"({picture.keep(name + '-failure.png')})")
    if overlaps(box, field_rect(frame, row)):
        raise Failure(f"the hint at {box} covers its field ({picture.keep(name + '-failure.png')})")
    # A click on Cancel, beside the hint, closes it and takes the dialog back.
    cancel = (left + CANCEL[0], top + CANCEL[1])
    if box[0] <= cancel[0] <= box[2] and box[1] <= cancel[1] <= box[3]:
        raise Failure(f"the hint at {box} covers Cancel ({picture.keep(name + '-failure.png')})")
    click(desktop, *cancel)
    wait_main_maximized(desktop)
    log("a click on Cancel beside the hint took the dialog back")

    # Escape closes the hint, not the dialog.
    frame = open_units(desktop)
    click(desktop, frame[0] + FIELD_LEFT + 60, frame[1] + field_top(LAST_ROW) + 10)
    desktop.key("F1")
    desktop.poll("the hint to show again", hint_shows)
    desktop.key("Escape")
    desktop.wait_frame("the dialog without its hint", lambda shown_frame, _: shown_frame == frame)
    desktop.key("Escape")
    wait_main_maximized(desktop)

    desktop.key("ctrl+q")
    poll("the program to end", lambda: desktop.program.poll() is not None)
    if desktop.program.returncode != 0:
        raise Failure(f"Ctrl+Q ended the program with status {desktop.program.returncode}")
    stop_weston(desktop)


def stop_weston(desktop):
    """Ends weston, by its process id, and forgets the program that ran on it."""
    desktop.stop_program()
    for entry in [entry for entry in desktop.started if entry[0] == "weston"]:
        desktop.started.remove(entry)
        entry[1].terminate()
        entry[1].wait(timeout=10)


def drive(desktop, program, _app_id):
    desktop.start_display()
    for output, first, last, row in OUTPUTS:
        on_output(desktop, program, output, first, last, row)


def main():
    return run_check(__doc__, drive, "wayland map hint",
                     "within the output and clear of its field on 1200 x 480 and 800 x 600; "
                     "clicks beside it land, Escape closes it", [], display_offset=3)


if __name__ == "__main__":
    sys.exit(main())
