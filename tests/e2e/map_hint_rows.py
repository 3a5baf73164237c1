"""User-level rows of the position fields' hint, each from the start state: its picture
read back pixel by pixel from the screen (the run on the whole map, buildings close up,
what the sections already hold); where it stands (clear of the fields, on the screen,
wherever the dialog is); what closes it (a click anywhere that still lands where it was
aimed, Escape, Tab, the dialog moved or hidden); its words against what Ok then does;
and what a screen reader finds."""

import contextlib
import os

import rows
from desktop import Desktop, log
from rows import ROWS, Row, WINDOWS, expect, with_positions

HINT_TITLE = "Map of the run"
UNITS = WINDOWS["units"]
BUILDINGS = WINDOWS["buildings"]
INFANTRY = WINDOWS["infantry"]
FIRST = "Position of first unit on map:"
LAST = "Position of last unit on map:"
SPACING = "Space between units:"

# The picture (src/app/map_hint/map_hint.h): the view, 256 pixels inside a one-pixel outline,
# shows `side` squares a side from a column and row; the whole map is 128 squares at 2
# pixels each.
VIEW_BOX = 258
WHOLE_MAP = (0, 0, 128)
OUTLINE = b"\x00\x00\x00"
LAND = bytes.fromhex("e4e4e4")
RUN = bytes.fromhex("1f3f9f")
FIELD_SQUARE = bytes.fromhex("d02020")
RUN_ON_HELD = bytes.fromhex("e89a00")
FOOTPRINT_EDGE = bytes.fromhex("ffffff")
HELD_UNITS = bytes.fromhex("2f8f2f")
HELD_STRUCTURES_PALE = bytes.fromhex("c9b49f")
# The last line of a position's hint.
PICKER_KEY = "Alt+Down or F4 picks the square on the map"


# --- finding the hint ----------------------------------------------------------------

def hint_window(d):
    """The hint's window id, once it shows."""
    def shown():
        found = d.run("xdotool", "search", "--onlyvisible", "--name", HINT_TITLE, check=False)
        ids = found.stdout.decode().split()
        return ids[0] if ids else None
    return d.poll("the map hint to show", shown)


def wait_hint_closed(d, after):
    d.poll(f"the hint to close after {after}", lambda: not d.run(
        "xdotool", "search", "--onlyvisible", "--name", HINT_TITLE, check=False).stdout.strip())


def ask_hint(s, field, by):
    """The hint of a field: F1 in it (it gets the focus), or the pointer resting on it."""
    d = s.d
    node = d.wait_node("text", field)
    x, y, width, height = node["extents"]
    if by == "key":
        if "focused" not in node["states"]:
            d.click_node(node)
        d.key("F1")
    else:
        # From beside the field onto it: the pointer rests there.
        d.rest_pointer(x + width // 2, y + height // 2, beside=(x - 40, y + height // 2))
    return hint_window(d)


def description(s, field):
    return (s.d.find("text", field) or {}).get("description")


def wait_description(s, field, accept, what):
    return s.d.wait_value(f"the {field!r} description to tell {what}",
                          lambda: description(s, field), lambda text: text and accept(text))


def tooltip(s):
    return s.d.wait_node("tool tip")


# --- the picture ---------------------------------------------------------------------

def picture(d, window):
    """The hint's pixels and the top-left corner of its view's outline: the first run of
    exactly VIEW_BOX outline pixels in a row."""
    hx, hy, width, height = d.client_geometry(window)
    pixels = d.pixels(hx, hy, width, height)
    corner = outline_box((pixels, width, None), VIEW_BOX)
    if corner is None:
        raise rows.Failure("the hint shows no picture of the map")
    return pixels, width, corner


def outline_box(shown, side):
    """The top-left corner of the first run of exactly `side` outline pixels in a row."""
    pixels, width, _ = shown
    for y in range(len(pixels) // (width * 3)):
        start = None
        for x in range(width + 1):
            black = x < width and pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] == OUTLINE
            if black and start is None:
                start = x
            elif not black and start is not None:
                if x - start == side:
                    return start, y
                start = None
    return None


def square_point(origin, view, column, row):
    left, top, side = view
    size = 256 // side
    return (origin[0] + 1 + (column - left) * size + size // 2,
            origin[1] + 1 + (row - top) * size + size // 2)


def colour_at(shown, point):
    pixels, width, _ = shown
    at = (point[1] * width + point[0]) * 3
    return pixels[at:at + 3]


def expect_squares(shown, view, expected, what):
    """expected: {position: colour}."""
    origin = shown[2]
    wrong = [(position, colour_at(shown, square_point(origin, view, position % 128,
                                                      position // 128)).hex(), colour.hex())
             for position, colour in expected.items()
             if colour_at(shown, square_point(origin, view, position % 128, position // 128))
             != colour]
    expect(not wrong, f"{what}: squares not as the run puts them (position, seen, expected): "
                      f"{wrong}")


def open_units(s, first, last, spacing=None, fill=True):
    """Create > Units from the start state; the fields filled as Ok needs them."""
    s.main()
    s.open(UNITS, "keys")
    if fill:
        s.fill(with_positions(UNITS, first, last))
    else:
        s.d.set_field(FIRST, first)
        s.d.set_field(LAST, last)
    if spacing is not None:
        s.d.set_field(SPACING, spacing)
        s.d.click_node(s.d.wait_node("text", LAST))


def place_run(s, window, first, last):
    """A run of the window's kind through its dialog and Ok, back to the main window."""
    window = with_positions(window, first, last)
    s.open(window, "keys")
    s.fill(window)
    s.d.key("Return")
    s.main()


# --- the picture of the run ----------------------------------------------------------

def whole_map_row(name, first, last, spacing, expected, by):
    """Units from first to last by spacing; the hint of the last position shows the
    whole map with `expected` {position: colour}."""
    def run(s):
        d = s.d
        open_units(s, first, last, spacing, fill=False)
        window = ask_hint(s, LAST, by)
        shown = picture(d, window)
        log(f"picture at {shown[2]}; {d.shot(f'map-hint-{name}', window=window, frame=False)}")
        expect_squares(shown, WHOLE_MAP, expected, name)
        d.key("Escape") if by == "key" else d.run("xdotool", "mousemove_relative", "0", "-60")
        wait_hint_closed(d, "Escape" if by == "key" else "the pointer left")
        d.wait_showing(UNITS.title)

    ROWS.append(Row(f"map-hint.{name}.by-{by}", run))


TOP_ROW = {0: RUN, 64: RUN, 126: RUN, 127: FIELD_SQUARE, 128: LAND, 255: LAND}
DIAGONAL = {**{i * 129: RUN for i in (0, 1, 50, 126)}, 16383: FIELD_SQUARE, 1: LAND, 128: LAND,
            16382: LAND}
for _by in ("mouse", "key"):
    whole_map_row("top-row", "0", "127", "1", TOP_ROW, _by)
    whole_map_row("diagonal", "0", "16383", "129", DIAGONAL, _by)


@rows.row("map-hint.footprints-close-up")
def footprints_close_up(s):
    """Three advanced power plants from 500 by 3, chosen from the menus as a map-maker
    does: a close-up of 16 squares a side, each building's 3 x 3 footprint whole with an
    edge between neighbours, and the last one's square marked."""
    d = s.d
    s.main()
    s.open(BUILDINGS, "keys")
    d.open_menu_by_mouse("Player", "MULTI1")
    d.open_menu_by_mouse("Building type", "Constr, power, ore", "Advanced power plant")
    d.set_field("Position of first building on map:", "500")
    d.set_field("Position of last building on map:", "506")
    window = ask_hint(s, "Position of last building on map:", "key")
    shown = picture(d, window)
    log(d.shot("map-hint-footprints", window=window, frame=False))
    view = (112, 0, 16)
    footprints = {b + r * 128 + c: RUN for b in (500, 503, 506) for r in range(3)
                  for c in range(3)}
    footprints[506] = FIELD_SQUARE
    expect_squares(shown, view, {**footprints, 499: LAND, 509: LAND, 884: LAND}, "footprints")
    # The edge between the first two buildings, along column 119's left side.
    x, y = square_point(shown[2], view, 119, 4)
    expect(colour_at(shown, (x - 8, y)) == FOOTPRINT_EDGE,
           f"no edge between the buildings: {colour_at(shown, (x - 8, y)).hex()}")
    text = tooltip(s)["name"]
    expect("Each building covers 3 × 3 squares" in text, f"the hint says {text!r}")


@rows.row("map-hint.sections-held")
def sections_held(s):
    """What the sections already hold: units, a gun turret and a power plant placed
    through their dialogs, then units from 1000 to 1004 over some of them. The picture
    sets the run's squares on them apart, the run's own section's objects strong, the
    others' pale with a building's whole footprint, and the text counts them; a line typed
    into the Units editor counts once it is an object line, not before."""
    d = s.d
    s.main()
    place_run(s, UNITS, 1001, 1001)
    place_run(s, BUILDINGS, 1003, 1003)
    place_run(s, UNITS, 1007, 1007)
    power_plant = BUILDINGS._replace(fields=tuple(
        (name, {"Building type:": "POWR", "Space between buildings:": "2"}.get(name, text))
        for name, text in BUILDINGS.fields))
    place_run(s, power_plant, 880, 880)
    open_units(s, "1000", "1004")
    told = wait_description(s, LAST, lambda text: "squares" in text, "the squares held")
    expect("1 of the 5 squares already holds a unit; 1 is on a building" in told.split("\n"),
           f"the description: {told!r}")
    window = ask_hint(s, LAST, "key")
    shown = picture(d, window)
    view = (98, 0, 16)
    expect_squares(shown, view, {1000: RUN, 1001: RUN_ON_HELD, 1002: RUN, 1003: RUN_ON_HELD,
                                 1004: FIELD_SQUARE, 1007: HELD_UNITS, 1005: LAND,
                                 880: HELD_STRUCTURES_PALE, 881: HELD_STRUCTURES_PALE,
                                 1008: HELD_STRUCTURES_PALE, 1009: HELD_STRUCTURES_PALE,
                                 879: LAND}, "held")
    log(d.shot("map-hint-sections-held", window=window, frame=False))
    if s.options.docs_map_shot:
        # The dialog with its hint, for the README.
        dialog = d.wait_active(UNITS.title)
        dx, dy, dwidth, dheight = d.frame_geometry(dialog)
        hx, hy, hwidth, hheight = d.client_geometry(window)
        right, bottom = max(dx + dwidth, hx + hwidth), max(dy + dheight, hy + hheight)
        d.run("import", "-window", "root", "-crop",
              f"{right - dx + 8}x{bottom - dy + 8}+{dx - 4}+{dy - 4}", "+repage",
              s.options.docs_map_shot)
    d.key("Escape", "Escape")
    s.main()

    # A line being typed is no object yet; once whole, it counts.
    s.into_editor("Units")
    d.type("9=MULTI1,1TNK,256,1002")
    open_units(s, "1000", "1004", fill=False)
    told = wait_description(s, LAST, lambda text: "squares" in text, "the squares held")
    expect("1 of the 5 squares already holds a unit" in told, f"the description: {told!r}")
    d.key("Escape")
    s.main()
    s.into_editor("Units")
    d.type(",0,Guard,None")
    open_units(s, "1000", "1004", fill=False)
    wait_description(s, LAST, lambda text: "2 of the 5 squares already hold a unit" in text,
                     "the typed unit counted")


# --- where the hint stands -----------------------------------------------------------

def keeps_clear_row(where, by, caret_in_first=False):
    """The dialog where a user put it (as opened, dragged to the screen's bottom or its
    right edge): the hint of the last position lies wholly within the screen and covers
    neither that field nor the one with the caret."""
    def run(s):
        d = s.d
        open_units(s, "0", "16383", fill=False)
        dialog = d.wait_active(UNITS.title)
        _, _, screen_width, screen_height = d.screen_geometry()
        fx, fy, fwidth, fheight = d.frame_geometry(dialog)
        if where == "screen-bottom":
            d.drag_title_bar(dialog, 0, screen_height - 30 - (fy + fheight))
        elif where == "right-edge":
            d.drag_title_bar(dialog, screen_width - (fx + fwidth), 0)
        if caret_in_first:
            d.click_node(d.wait_node("text", FIRST))
        last = d.wait_node("text", LAST)
        caret = d.wait_node("text", FIRST if caret_in_first else LAST)
        window = ask_hint(s, LAST, by)
        hx, hy, hwidth, hheight = d.client_geometry(window)
        log(f"dialog at {d.frame_geometry(dialog)}, hint at {hx},{hy} {hwidth} x {hheight}; "
            f"{d.shot(f'map-hint-keeps-clear-{where}-{by}')}")
        expect(hx >= 0 and hy >= 0 and hx + hwidth <= screen_width and
               hy + hheight <= screen_height,
               f"the hint at {hx},{hy} {hwidth} x {hheight} is not wholly on the screen")

        def overlaps(node):
            x, y, width, height = node["extents"]
            return x < hx + hwidth and hx < x + width and y < hy + hheight and hy < y + height

        expect(not overlaps(last), f"the hint covers the field it is for: {last['extents']}")
        expect(not overlaps(caret), f"the hint covers the field with the caret: "
                                    f"{caret['extents']}")
        if where == "screen-bottom":
            expect(hy + hheight <= last["extents"][1],
                   "near the screen's bottom the hint goes above the field")

    name = f"map-hint.keeps-clear.{where}.by-{by}" + (".caret-in-first" if caret_in_first else "")
    ROWS.append(Row(name, run))


for _where in ("as-opened", "screen-bottom", "right-edge"):
    keeps_clear_row(_where, "key")
    keeps_clear_row(_where, "mouse")
keeps_clear_row("screen-bottom", "mouse", caret_in_first=True)


# --- what closes it ------------------------------------------------------------------

def click_lands_row(target):
    """F1, then a click on something the hint does not cover: the hint closes and the
    click does what it was aimed at."""
    def run(s):
        d = s.d
        open_units(s, "10", "12")
        dialog = d.wait_active(UNITS.title)
        if target == "cancel":
            # Near the screen's bottom the first position's hint goes above the dialog.
            _, _, _, screen_height = d.screen_geometry()
            fy, fheight = d.frame_geometry(dialog)[1::2]
            d.drag_title_bar(dialog, 0, screen_height - 30 - (fy + fheight))
        aimed = d.wait_node(*{"cancel": ("push button", "Cancel"),
                              "label": ("label", FIRST)}[target])
        window = ask_hint(s, FIRST if target == "cancel" else LAST, "key")
        hx, hy, hwidth, hheight = d.client_geometry(window)
        x, y, width, height = aimed["extents"]
        middle = (x + width // 2, y + height // 2)
        expect(not (hx <= middle[0] < hx + hwidth and hy <= middle[1] < hy + hheight),
               f"the hint at {hx},{hy} {hwidth} x {hheight} covers the {target}")
        d.click_at(*middle)
        wait_hint_closed(d, f"a click on the {target}")
        if target == "cancel":
            s.main()
        else:
            d.wait_showing(UNITS.title)

    ROWS.append(Row(f"map-hint.click-lands.{target}", run))


for _target in ("cancel", "label"):
    click_lands_row(_target)


def click_on_hint_row(target):
    """The dialog centred on 1280 x 1024, a run from 3904 to 5184 by 128, F1 in the spacing:
    the hint covers Cancel and the spacing. A click on the hint over either closes the hint
    only: the dialog stays with what was typed, the focus where it was. The next click,
    with the hint gone, does what it is aimed at."""
    def run(s):
        d = s.d
        open_units(s, "3904", "5184", "128")
        aimed = d.wait_node(*{"cancel": ("push button", "Cancel"),
                              "spacing": ("text", SPACING)}[target])
        window = ask_hint(s, SPACING if target == "cancel" else LAST, "key")
        hx, hy, hwidth, hheight = d.client_geometry(window)
        x, y, width, height = aimed["extents"]
        middle = (x + width // 2, y + height // 2)
        expect(hx <= middle[0] < hx + hwidth and hy <= middle[1] < hy + hheight,
               f"the hint at {hx},{hy} {hwidth} x {hheight} does not cover the {target}")
        log(d.shot(f"map-hint-click-on-hint-{target}"))
        d.click_at(*middle)
        wait_hint_closed(d, f"a click on the hint over the {target}")
        d.wait_showing(UNITS.title)
        asked = SPACING if target == "cancel" else LAST
        d.poll(f"the {asked!r} field to keep the focus",
               lambda: "focused" in (d.find("text", asked) or {"states": []})["states"])
        for name, text in ((FIRST, "3904"), (LAST, "5184"), (SPACING, "128")):
            s.wait_text(name, text, f"the {name!r} field to keep {text!r}")
        d.click_at(*middle)
        if target == "cancel":
            s.main()
        else:
            d.poll("the spacing to have the focus",
                   lambda: "focused" in (d.find("text", SPACING) or {"states": []})["states"])

    ROWS.append(Row(f"map-hint.click-on-hint.{target}", run))


for _target in ("cancel", "spacing"):
    click_on_hint_row(_target)


def closes_row(how):
    """F1, then Escape (the dialog stays), Tab to the next field, a drag of the dialog, or
    Alt+C (Cancel): each closes the hint."""
    def run(s):
        d = s.d
        open_units(s, "10", "12")
        dialog = d.wait_active(UNITS.title)
        ask_hint(s, LAST, "key")
        if how == "escape":
            d.key("Escape")
        elif how == "tab":
            d.key("Tab")
        elif how == "drag":
            d.drag_title_bar(dialog, -60, -40)
        else:
            d.key("alt+c")
        wait_hint_closed(d, how)
        if how == "alt-c":
            s.main()
            return
        d.wait_showing(UNITS.title)
        if how == "tab":
            d.poll("the spacing to have the focus",
                   lambda: "focused" in (d.find("text", SPACING) or {"states": []})["states"])

    ROWS.append(Row(f"map-hint.closes.{how}", run))


for _how in ("escape", "tab", "drag", "alt-c"):
    closes_row(_how)


# --- the words, against what Ok then does --------------------------------------------

# window, first, last, spacing, a line the hint must say, what Ok then does: the error
# box's message (None: none) and the lines it adds.
WORDS = {
    "spacing-not-integer": (UNITS, "10", "12", "1.5",
                            "Ok writes 1 line, then shows \"'1.5' är ett ogiltigt "
                            "heltalsvärde.\"", "'1.5' är ett ogiltigt heltalsvärde.", 1),
    "first-not-integer": (UNITS, "abc", "12", None,
                          "Ok writes no line and shows \"'abc' är ett ogiltigt "
                          "heltalsvärde.\"", "'abc' är ett ogiltigt heltalsvärde.", 0),
    "spacing-refused": (UNITS, "10", "12", "0",
                        "Ok writes no line and shows \"The spacing '0' must be greater than "
                        "0.\"", "The spacing '0' must be greater than 0.", 0),
    "one-position": (UNITS, "7", "7", None, "One position: column 7, row 0", None, 1),
    "one-outside": (UNITS, "16380", "16384", None,
                    "1 position is outside the map (0 to 16383)", None, 5),
    "anti-diagonal": (UNITS, "127", "16256", "127",
                      "A diagonal: 128 positions in columns 0 to 127, rows 0 to 127", None, 128),
    "infantry-lines-and-positions": (INFANTRY, "10", "12", None,
                                     "Ok writes 15 lines, 5 at each of 3 positions", None, 15),
}


def words_row(name):
    """What the hint says, as a screen reader reads the last position's description and
    as the hint shows it, then Ok: it does what the hint said."""
    window, first, last, spacing, said, error, lines = WORDS[name]

    def run(s):
        d = s.d
        s.main()
        s.open(window, "keys")
        s.fill(with_positions(window, first, last))
        last_field = next(n for n, _ in window.fields if n.startswith("Position of last"))
        if spacing is not None:
            d.set_field(f"Space between {window.kind}:", spacing)
        told = wait_description(s, last_field, lambda text: said in text.split("\n"), said)
        if name == "anti-diagonal":
            expect("wraps" not in told, f"a clean diagonal said to wrap: {told!r}")
        ask_hint(s, last_field, "key")
        shown = tooltip(s)["name"]
        expect(shown == told, f"the hint shows {shown!r}, the description says {told!r}")
        d.key("Escape")
        wait_hint_closed(d, "Escape")
        d.key("Return")
        if error:
            s.expect_error_box(error, window)
            d.key("Return")
            d.wait_showing(window.title)
            d.key("Escape")
        section = s.read_section(window.editor)
        added = section.count(b"\r\n") - 1
        expect(added == lines, f"Ok added {added} lines where the hint said {lines}")

    ROWS.append(Row(f"map-hint.words.{name}", run))


for _name in WORDS:
    words_row(_name)


@rows.row("map-hint.words.empty-field")
def words_empty_field(s):
    """An emptied field's hint says it is required, and Ok does nothing."""
    d = s.d
    open_units(s, "10", "")
    told = wait_description(s, LAST, lambda text: text.startswith("Required"), "required")
    expect(told == "Required\nOk does nothing: the last position is required\n" + PICKER_KEY,
           f"the description: {told!r}")
    d.key("Return")
    d.wait_showing(UNITS.title)


# --- to a screen reader --------------------------------------------------------------

@rows.row("map-hint.screen-reader")
def screen_reader(s):
    """To a screen reader the hint is a tooltip whose text is the field's description,
    and only the field reports the focus while it shows."""
    d = s.d
    open_units(s, "1000", "1002")
    told = wait_description(s, LAST, lambda text: "Ok writes 3 lines" in text, "the run")
    ask_hint(s, LAST, "key")
    tip = tooltip(s)
    expect(tip["name"] == told, f"the tooltip reads {tip['name']!r}, the field {told!r}")
    focused = [n for n in d.nodes() if "focused" in n["states"]
               and n["role"] not in ("application", "page tab")]
    expect([(n["role"], n["name"]) for n in focused] == [("text", LAST)],
           f"focused while the hint shows: {s.focus_report()}")


# --- small and scaled screens ----------------------------------------------------------

@contextlib.contextmanager
def own_screen(s, width, height, scale=1):
    """A desktop of its own for the row, of that screen size, with the program started at
    that QT_SCALE_FACTOR; the row's own desktop's program is ended. The program's log is
    the row's own, so that its sanitizers' reports still fail the row."""
    program = s.d.program.args[0]
    log_name = os.path.splitext(os.path.basename(s.d.program_log))[0]
    s.d.stop_program()
    screen = Desktop(s.d.shots, display_offset=OWN_SCREEN_OFFSET + os.getpid() % 97,
                     screen=(width, height))
    try:
        screen.start_display()
        screen.start_window_manager()
        screen.start_buses()
        screen.scale = scale
        screen.start_program(program, log_name=log_name,
                             extra_env={"QT_SCALE_FACTOR": str(scale)} if scale != 1 else None)
        yield rows.Session(screen, s.options)
    finally:
        screen.stop_all()


# Display numbers of a row's own screen are drawn from further on than the workers'.
OWN_SCREEN_OFFSET = 200


def small_screen_row(name, size, scale, first, last):
    """A map-maker's run on a small or a scaled screen (800 x 600; 1280 x 1024 at twice the
    pixels): F1 in the first position of the centred units dialog shows the hint wholly on
    the screen and clear of that field, which takes the typing in view; where the full form
    has no room, the whole map alone; its picture drawn at the screen's pixels, every pixel
    of its view one of the picture's own colours."""
    def run(s):
        with own_screen(s, *size, scale=scale) as own:
            d = own.d
            own.main()
            own.open(UNITS, "keys")
            own.fill(with_positions(UNITS, first, last))
            window = ask_hint(own, FIRST, "key")
            hx, hy, hwidth, hheight = d.client_geometry(window)
            fx, fy, fwidth, fheight = (v * scale for v in d.wait_node("text", FIRST)["extents"])
            log(f"hint at {hx},{hy} {hwidth} x {hheight}, the field at {fx},{fy}; "
                f"{d.shot(f'map-hint-{name}')}")
            expect(hx >= 0 and hy >= 0 and hx + hwidth <= size[0] and hy + hheight <= size[1],
                   f"the hint at {hx},{hy} {hwidth} x {hheight} runs off the screen")
            expect(not (fx < hx + hwidth and hx < fx + fwidth and fy < hy + hheight and
                        hy < fy + fheight), "the hint covers the first position")
            shown = (d.pixels(hx, hy, hwidth, hheight), hwidth, None)
            # The whole map alone: 128 squares of `scale` pixels inside its outline.
            corner = outline_box(shown, (128 + 2) * scale)
            expect(corner is not None, "the hint shows no picture of the whole map alone")
            own_colours = {LAND, RUN, FIELD_SQUARE, OUTLINE, bytes.fromhex("a8a8a8"),
                           bytes.fromhex("c8c8c8"), bytes.fromhex("ec7979"),
                           bytes.fromhex("627aba")}
            inside = (corner[0] + scale, corner[1] + scale)
            seen = {colour_at(shown, (inside[0] + x, inside[1] + y))
                    for y in range(0, 128 * scale) for x in range(0, 128 * scale, 3)}
            expect(seen <= own_colours, f"blended pixels in the picture: "
                                        f"{sorted(c.hex() for c in seen - own_colours)}")
            # The field takes what is typed, in view.
            d.key("End")
            d.type("1")
            own.wait_text(FIRST, first + "1", "the first position to take the typing")

    ROWS.append(Row(f"map-hint.small-screen.{name}", run))


small_screen_row("800x600", (800, 600), 1, "8000", "8010")
small_screen_row("scaled-x2", (1280, 1024), 2, "5170", "5180")


# --- the square picker -------------------------------------------------------------------

def open_picker(s, field, key="F4"):
    """F4 (or Alt+Down) in a position field: the picker shows, a tooltip named by its
    square."""
    d = s.d
    node = d.wait_node("text", field)
    if "focused" not in node["states"]:
        d.click_node(node)
    d.key(key)
    window = hint_window(d)
    return window


def picked(s, square):
    """Waits until a screen reader finds the picker named by `square`."""
    return s.d.wait_value(f"the picker to tell {square!r}", lambda: (
        s.d.find("tool tip") or {}).get("name"), lambda name: name == square)


@rows.row("map-hint.picker.by-keys")
def picker_by_keys(s):
    """Units from 1000 to 1002; F4 in the last position: the picker on its square, as a
    screen reader reads it. The arrow keys, Page Down and Home move it and the reader follows;
    Enter puts the position into the field, and the dialog stays with its fields; F4 again and
    Escape leave the field as it was; then Enter is Ok again, and writes the run to the
    picked square."""
    d = s.d
    open_units(s, "1000", "1002")
    window = open_picker(s, LAST)
    picked(s, "Column 106, row 7: position 1002")
    log(d.shot("map-hint-picker-keys", window=window, frame=False))
    d.key("Right", "Down", "Down")
    picked(s, "Column 107, row 9: position 1259")
    d.key("Next", "Home")
    picked(s, "Column 0, row 25: position 3200")
    d.key("Return")
    wait_hint_closed(d, "Enter")
    s.wait_text(LAST, "3200", "the picked position in the field")
    d.wait_showing(UNITS.title)
    s.wait_text(FIRST, "1000", "the first position as it was")

    open_picker(s, LAST)
    picked(s, "Column 0, row 25: position 3200")
    d.key("Left", "Up")
    picked(s, "Column 0, row 24: position 3072")
    d.key("Escape")
    wait_hint_closed(d, "Escape")
    d.wait_showing(UNITS.title)
    s.wait_text(LAST, "3200", "the field as it was after Escape")

    d.key("Return")
    s.main()
    section = s.read_section("Units")
    lines = section.count(b"\r\n") - 1
    expect(lines == 2201 and section.endswith(b"2200=MULTI1,1TNK,256,3200,0,Guard,None\r\n"),
           f"Ok wrote {lines} lines ending {section[-60:]!r}")


@rows.row("map-hint.picker.alt-down")
def picker_by_alt_down(s):
    """Alt+Down, as a drop-down opens, under a jwm that leaves it to the program (its own
    configuration switches desktops with Alt and the arrow keys): the picker opens on the
    field's square, and Escape leaves it."""
    d = s.d
    with open("/etc/jwm/system.jwmrc") as system:
        config = "".join(line for line in system
                         if not ('mask="A"' in line and any(f'key="{arrow}"' in line for arrow in
                                                            ("Up", "Down", "Left", "Right"))))
    path = os.path.join(d.runtime, "without-alt-arrows.jwmrc")
    with open(path, "w") as written:
        written.write(config)
    d.restart_window_manager(path)
    try:
        open_units(s, "1000", "1002")
        open_picker(s, FIRST, "alt+Down")
        picked(s, "Column 104, row 7: position 1000")
        d.key("Escape")
        wait_hint_closed(d, "Escape")
        d.wait_showing(UNITS.title)
        s.wait_text(FIRST, "1000", "the field as it was")
    finally:
        d.restart_window_manager()


@rows.row("map-hint.picker.by-mouse")
def picker_by_mouse(s):
    """The picker of an empty first position opens on square 0; the pointer's square follows
    the mouse over its close-up, and a click there puts the position into the field."""
    d = s.d
    open_units(s, "", "10", fill=False)
    window = open_picker(s, FIRST)
    picked(s, "Column 0, row 0: position 0")
    shown = picture(d, window)
    hx, hy, _, _ = d.client_geometry(window)
    view = (0, 0, 32)
    x, y = square_point(shown[2], view, 5, 3)
    d.rest_pointer(hx + x, hy + y, beside=(hx + x - 20, hy + y))
    picked(s, "Column 5, row 3: position 389")
    log(d.shot("map-hint-picker-mouse", window=window, frame=False))
    x, y = square_point(shown[2], view, 6, 3)
    d.click_at(hx + x, hy + y)
    wait_hint_closed(d, "a click on the map")
    s.wait_text(FIRST, "390", "the clicked position in the field")
    d.wait_showing(UNITS.title)


# --- what the sections hold already ----------------------------------------------------

@rows.row("map-hint.index-already-stands")
def index_already_stands(s):
    """A section pasted without its header: two unit lines pasted over the Units editor's
    text. The positions' hint tells that Ok would write index 1 again; Ok then does."""
    d = s.d
    s.main()
    s.into_editor("Units")
    d.key("ctrl+a")
    d.set_clipboard(b"0=MULTI1,1TNK,256,5,0,Guard,None\r\n1=MULTI1,1TNK,256,6,0,Guard,None\r\n")
    d.key("ctrl+v")
    open_units(s, "1000", "1002")
    told = "The section already holds index 1, which Ok would write again"
    wait_description(s, FIRST, lambda text: told in text.split("\n"), "the index that stands")
    ask_hint(s, FIRST, "key")
    expect(told in tooltip(s)["name"].split("\n"), f"the hint says {tooltip(s)['name']!r}")
    d.key("Escape")
    wait_hint_closed(d, "Escape")
    d.key("Return")
    s.main()
    section = s.read_section("Units")
    expect(section.count(b"\r\n1=") == 2, f"Ok did not write index 1 again: {section!r}")


@rows.row("map-hint.buildings-overlap")
def buildings_overlap(s):
    """Power plants (2 x 2) from 5000 to 5003 by 1, chosen from the menus: the hint counts the
    buildings that overlap, and the picture sets the squares two of them cover apart and
    outlines each footprint."""
    d = s.d
    s.main()
    s.open(BUILDINGS, "keys")
    d.open_menu_by_mouse("Player", "MULTI1")
    d.open_menu_by_mouse("Building type", "Constr, power, ore", "Power plant")
    d.set_field("Position of first building on map:", "5000")
    d.set_field("Position of last building on map:", "5003")
    d.set_field("Space between buildings:", "1")
    window = ask_hint(s, "Position of last building on map:", "key")
    text = tooltip(s)["name"]
    expect("Each of the 4 buildings overlaps another of them" in text.split("\n"),
           f"the hint says {text!r}")
    shown = picture(d, window)
    log(d.shot("map-hint-overlap", window=window, frame=False))
    view = (2, 32, 16)
    overlap = bytes.fromhex("0a1a50")
    expect_squares(shown, view, {5000: RUN, 5001: overlap, 5002: overlap, 5003: FIELD_SQUARE,
                                 5004: RUN, 5128: RUN, 5129: overlap, 5132: RUN, 5005: LAND},
                   "overlapping power plants")
    # The second building's outline, a pixel inside its square's top-left corner.
    x, y = square_point(shown[2], view, 9, 39)
    expect(colour_at(shown, (x - 7 + 4, y - 7)) == FOOTPRINT_EDGE,
           f"no outline of the second building: {colour_at(shown, (x - 3, y - 7)).hex()}")
