"""User-level rows of the position fields' hint: the run on the map, shown by
the pointer resting on the last position and by F1 while that field has the
focus; its picture read back pixel by pixel from the screen."""

import rows
from desktop import Failure, log
from rows import ROWS, Row, WINDOWS, expect

HINT_TITLE = "Map of the run"
LAST_POSITION = "Position of last unit on map:"
# The picture: 128 squares a side, 2 pixels a square, inside a one-pixel outline.
PICTURE_SIDE = 258
OUTLINE = b"\x00\x00\x00"
LAND = b"\xdc\xdc\xdc"
MARKED = b"\x1f\x3f\x9f"
SET_APART = b"\xd0\x20\x20"


def hint_window(d):
    """The hint's window id, once it shows."""
    def shown():
        found = d.run("xdotool", "search", "--onlyvisible", "--name", HINT_TITLE, check=False)
        ids = found.stdout.decode().split()
        return ids[0] if ids else None
    return d.poll("the map hint to show", shown)


def picture_origin(pixels, width, height):
    """The top-left corner of the picture's outline in the window's pixels: the
    first run of exactly PICTURE_SIDE outline pixels in a row (the window's own
    frame is wider)."""
    for y in range(height):
        run_start = None
        for x in range(width + 1):
            at = (y * width + x) * 3
            black = x < width and pixels[at:at + 3] == OUTLINE
            if black and run_start is None:
                run_start = x
            elif not black and run_start is not None:
                if x - run_start == PICTURE_SIDE:
                    return run_start, y
                run_start = None
    raise Failure("the hint shows no picture of the map")


def square_colour(pixels, width, origin, column, row):
    x = origin[0] + 1 + 2 * column
    y = origin[1] + 1 + 2 * row
    at = (y * width + x) * 3
    return pixels[at:at + 3]


def hint_row(name, first, last, spacing, expected, by):
    """Units from first to last by spacing; the hint over the last position
    must show the picture with `expected` {(column, row): colour}."""
    def run(s):
        d = s.d
        s.main()
        s.open(WINDOWS["units"], "keys")
        d.set_field("Position of first unit on map:", first)
        d.set_field("Space between units:", spacing)
        d.set_field(LAST_POSITION, last)
        field = d.wait_node("text", LAST_POSITION)
        x, y, width, height = field["extents"]
        if by == "mouse":
            # From beside the field onto it: the pointer rests there after typing.
            d.run("xdotool", "mousemove", str(x - 40), str(y + height // 2))
            d.run("xdotool", "mousemove", str(x + width // 2), str(y + height // 2))
        else:
            d.key("F1")
        window = hint_window(d)
        hx, hy, hwidth, hheight = d.client_geometry(window)
        expect(hwidth >= PICTURE_SIDE and hheight >= PICTURE_SIDE,
               f"the hint is {hwidth} x {hheight}, too small for the map")
        if by == "key":
            expect(hy >= y + height - 1, f"the hint at y = {hy} covers the field it is for")
        pixels = d.pixels(hx, hy, hwidth, hheight)
        origin = picture_origin(pixels, hwidth, hheight)
        shot = d.shot(f"map-hint-{name}", window=window, frame=False)
        log(f"hint {hwidth} x {hheight}, picture at {origin}; {shot}")
        wrong = [(square, square_colour(pixels, hwidth, origin, *square), colour)
                 for square, colour in expected.items()
                 if square_colour(pixels, hwidth, origin, *square) != colour]
        expect(not wrong, f"squares not as the run puts them (square, seen, expected): {wrong}")
        # It closes as a tooltip does, and leaves the dialog as it was.
        d.key("Escape") if by == "key" else d.run("xdotool", "mousemove_relative", "0", "-60")
        d.poll("the hint to close", lambda: not d.run(
            "xdotool", "search", "--onlyvisible", "--name", HINT_TITLE, check=False).stdout.strip())
        d.wait_showing(WINDOWS["units"].title)

    ROWS.append(Row(f"map-hint.{name}.by-{by}", run))


TOP_ROW = {(0, 0): MARKED, (64, 0): MARKED, (126, 0): MARKED, (127, 0): SET_APART,
           (0, 1): LAND, (127, 1): LAND}
DIAGONAL = {**{(i, i): MARKED for i in (0, 1, 50, 126)}, (127, 127): SET_APART,
            (1, 0): LAND, (0, 1): LAND, (126, 127): LAND}

@rows.row("map-hint.wrapping-run-told")
def wrapping_run_told(s):
    """A run across the map's right edge: the hint says so, and a screen reader
    reads the same as the last position's description."""
    d = s.d
    s.main()
    dialog = s.open(WINDOWS["units"], "keys")
    d.set_field("Position of first unit on map:", "8300")
    d.set_field(LAST_POSITION, "8400")
    told = "column 80, row 65\nThe run: 101 positions\nIt wraps across the map's right edge once"
    d.wait_value("the last position's description to tell the run",
                 lambda: (d.find("text", LAST_POSITION) or {}).get("description"),
                 lambda description: description == told)
    d.key("F1")
    window = hint_window(d)
    if s.options.docs_map_shot:
        # The dialog with its hint below the field, for the README.
        dx, dy, dwidth, dheight = d.frame_geometry(dialog)
        hx, hy, hwidth, hheight = d.client_geometry(window)
        right, bottom = max(dx + dwidth, hx + hwidth), max(dy + dheight, hy + hheight)
        d.run("import", "-window", "root", "-crop",
              f"{right - dx + 8}x{bottom - dy + 8}+{dx - 4}+{dy - 4}", "+repage",
              s.options.docs_map_shot)
    d.key("Escape")
    d.wait_showing(WINDOWS["units"].title)


for _by in ("mouse", "key"):
    hint_row("top-row", "0", "127", "1", TOP_ROW, _by)
    hint_row("diagonal", "0", "16383", "129", DIAGONAL, _by)
