"""User-level rows of the section editors and the smaller faults around them: the
longest line an editor takes, and pastes of millions of characters refused, the
error box with a long value, Tab at a large font, the focus as a screen reader
finds it, and characters that show nothing of their own."""

from types import SimpleNamespace

from desktop import log
from rows import (ERROR_TITLE, MAIN_TITLE, ROWS, STALE_CLIPBOARD, TAB_STRIP, WINDOWS, Row, expect,
                  field_under_label, ink_right_edge, reddish, row, with_positions)

# The longest line a section editor takes (kLongestLine in editor/line_limit.h).
LONGEST_LINE = 32_768
# The error box stands over the main window.
MAIN_WINDOW = SimpleNamespace(title=MAIN_TITLE)


def line_too_long(what, length):
    return (f"{what} would make a line of {length} characters; a line may hold at most "
            f"{LONGEST_LINE}.")


def refused_paste_row(characters, label, by):
    """A line of `characters` characters pasted (by Ctrl+V or Edit > Paste) at the end
    of the Units section is refused: the error box names the limit, and after it the
    section is as it was and the next key lands."""
    def run(s):
        d = s.d
        s.main()
        s.into_editor("Units")
        d.key("ctrl+End")
        d.set_clipboard(b"7" * characters)
        if by == "ctrl+v":
            d.key("ctrl+v")
        else:
            d.open_menu_by_mouse("Edit", "Paste")
        s.expect_error_box(line_too_long("This paste", characters), MAIN_WINDOW)
        shot = d.shot(f"long-line-{label}-refused")
        log(f"the refusal: {shot}")
        d.key("Return")
        d.wait_active(MAIN_TITLE)
        d.type("x")
        s.wait_text("Units", "[UNITS]\nx", "the section to be as it was, with the x typed after")

    ROWS.append(Row(f"long-line.paste-{label}-refused", run))


refused_paste_row(5_000_000, "5m", "ctrl+v")
refused_paste_row(10_000_000, "10m", "Edit > Paste")


@row("long-line.at-the-limit")
def line_at_the_limit(s):
    """A line of exactly the limit pasted at the end of the Units section goes in whole;
    a character typed at its end, and Ctrl+X of the line break before it, are refused
    with the error box; Backspace, typing, Home, Ctrl+Home and End act at once, a screen
    reader reads the section, and the whole line comes back through the clipboard."""
    d = s.d
    s.main()
    s.into_editor("Units")
    d.key("ctrl+End")
    line = b"7" * (LONGEST_LINE - 3) + b"end"
    d.set_clipboard(line)
    d.key("ctrl+v")

    def section(expected, what):
        copied = s.copy_all(lambda copy: copy != STALE_CLIPBOARD, what)
        expect(copied == expected,
               f"the clipboard holds {len(copied)} bytes, not {len(expected)}: starting "
               f"{copied[:20]!r}, ending {copied[-20:]!r}")

    section(b"[UNITS]\r\n" + line, "the section with the line at the limit")
    d.type("x")
    s.expect_error_box(line_too_long("This key", LONGEST_LINE + 1), MAIN_WINDOW)
    d.key("Return")
    d.wait_active(MAIN_TITLE)
    # The header's line break cut would join the header to the line.
    d.key("ctrl+Home", "End", "shift+Right", "ctrl+x")
    s.expect_error_box(line_too_long("This cut", len("[UNITS]") + LONGEST_LINE), MAIN_WINDOW)
    d.key("Return")
    d.wait_active(MAIN_TITLE)
    d.key("ctrl+End", "BackSpace")
    d.type("D")
    d.key("Home", "ctrl+Home", "End")
    d.type("s")
    shot = d.shot("long-line-at-the-limit-after-keys")
    log(f"after the keys: {shot}")
    text = d.wait_value("a screen reader to read the section's start",
                        lambda: (d.find("text", "Units") or {}).get("text"),
                        lambda text: text is not None and text.startswith("[UNITS]s\n777"))
    log(f"a screen reader reads {text[:30]!r}...")
    section(b"[UNITS]s\r\n" + line[:-1] + b"D", "the section after the keys")


# Where a word is too long for the box, the box's text carries zero-width spaces
# that let it wrap; a screen reader passes over them.
ZERO_WIDTH_SPACE = "\u200b"


@row("error-box.long-value-whole")
def error_box_long_value(s):
    """255 nines as the first position: the error box shows the whole message,
    every digit and the closing quote, and no line of it runs into the box's
    edge, where Qt would cut it."""
    d = s.d
    window = with_positions(WINDOWS["units"], "9" * 255, 7)
    message = f"'{'9' * 255}' är ett ogiltigt heltalsvärde."
    s.main()
    s.open(window, "keys")
    s.fill(window)
    d.key("Return")
    box = d.wait_showing(ERROR_TITLE, behind=[window.title])
    label = d.wait_value(
        "a screen reader to read the whole message in the error box",
        lambda: next((n for n in d.nodes() if n["role"] == "label"
                      and n["name"].replace(ZERO_WIDTH_SPACE, "") == message), None),
        lambda node: node is not None)
    shot = d.shot("error-box-long-value", window=box)
    log(f"the error box: {shot}")
    x, y, width, height = label["extents"]
    right = ink_right_edge(d.pixels(x, y, width, height), width)
    expect(0 <= right < width - 2,
           f"the message's ink reaches column {right} of its {width}-pixel label: cut at its edge")
    bx, by, bwidth, bheight = d.frame_geometry(box)
    sx, sy, swidth, sheight = d.screen_geometry()
    expect(bx >= sx and by >= sy and bx + bwidth <= swidth and by + bheight <= sheight,
           f"the error box {bx, by, bwidth, bheight} is not wholly on the screen")
    d.key("Return")
    d.wait_showing(window.title)


@row("tab-strip.tab-at-200pt")
def tab_at_200pt(s):
    """At 200 pt the tabs no longer fit and the strip shows its scroll buttons; Tab
    from the strip still goes to the editor, where typed text lands, and Shift+Tab
    goes back to the strip."""
    d = s.d
    s.main()
    d.open_menu_by_mouse("Edit", "Set font...")
    d.wait_active("Font")
    d.click_node(field_under_label(s, "Size"))
    d.key("End", "shift+Home")
    d.type("200")
    d.key("Return")
    window = s.main()
    d.wait_value("the tab strip to show its scroll buttons",
                 lambda: [n["name"] for n in d.nodes()
                          if n["role"] == "push button" and "showing" in n["states"]],
                 lambda buttons: len(buttons) == 2)
    d.poll("the focus to be back on the tab strip", lambda: s.main_focus() == TAB_STRIP)
    d.key("Tab")
    d.type("x")
    s.wait_text("Structures", "[STRUCTURES]\nx", "the x typed after Tab to land in the editor")
    shot = d.shot("tab-at-200pt", window=window)
    log(f"at 200 pt: {shot}")
    d.key("shift+Tab")
    d.poll("Shift+Tab to go back to the tab strip", lambda: s.main_focus() == TAB_STRIP)
    d.key("shift+Tab")
    d.type("y")
    s.wait_text("Structures", "[STRUCTURES]\nxy",
                "the y typed after Shift+Tab from the strip to land in the editor")


def focused_nodes(d):
    return [(n["role"], n["name"]) for n in d.nodes() if "focused" in n["states"]]


@row("screen-reader.focus-only-where-it-is")
def focus_only_where_it_is(s):
    """A screen reader finds the focus on the control that has it and nowhere
    else: on an editor alone, not on its tab or the tab widget; on the tab strip,
    the strip and its current tab."""
    d = s.d
    s.main()

    def expect_focused(expected, what):
        d.wait_value(f"a screen reader to find the focus {what}", lambda: focused_nodes(d),
                     lambda found: found == expected)

    expect_focused([("page tab list", "Structures"), ("page tab", "Structures")],
                   "on the tab strip at start")
    s.into_editor("Units")
    expect_focused([("text", "Units")], "on the Units editor alone")
    d.key("shift+Tab")
    expect_focused([("page tab list", "Units"), ("page tab", "Units")],
                   "back on the tab strip after Shift+Tab")
    d.key("Right")
    expect_focused([("page tab list", "Ships"), ("page tab", "Ships")],
                   "on the Ships tab after Right")
    d.key("Tab")
    expect_focused([("text", "Ships")], "on the Ships editor alone after Tab")


# The red of the marks, exact on a 24-bit display.
MARK = b"\xd0\x20\x20"
HIDDEN_LINES = ("0=MULTI1,A\0B,C\vD,E\fF,G\u0085H,256\r\n"
                "1=MULTI1,\u202eKNT1,256,100,0,Guard,None\r\n")


def marked_columns(pixels, width):
    """The columns of the picture that hold a pixel of the marks' red."""
    return sorted({(i // 3) % width for i in range(0, len(pixels), 3) if pixels[i:i + 3] == MARK})


def runs(columns):
    """How many runs of neighbouring columns there are: one for each mark."""
    return sum(1 for i, column in enumerate(columns) if i == 0 or columns[i - 1] != column - 1)


@row("hidden-characters.editor-marks-them")
def editor_marks_hidden_characters(s):
    """NUL, a vertical tab, a form feed, NEL and a right-to-left override pasted into
    the Units section: each shows a red mark, the pointer on a mark names it, and
    the text comes back through the clipboard as it was pasted."""
    d = s.d
    paste_at_end(s, "Units", HIDDEN_LINES)
    # (A screen reader reads each mark as U+FFFC, the character the document holds.)
    editor = d.find("text", "Units")
    x, y, _, _ = editor["extents"]
    # The header's line, then the two pasted ones, in the 8-point font.
    area = (x, y, 400, 60)
    shot = d.shot("hidden-characters", area=area)
    log(f"the marked lines: {shot}")
    # Four marks in the first line, one in the second, none in the same columns.
    d.wait_value("the five hidden characters to show their marks",
                 lambda: runs(marked_columns(d.pixels(*area), area[2])), lambda found: found == 5)
    copied = s.copy_all(lambda text: text != STALE_CLIPBOARD,
                        "the section with its hidden characters")
    expected = ("[UNITS]\r\n" + HIDDEN_LINES).encode()
    expect(copied == expected, f"the clipboard holds {copied!r}, not {expected!r}")
    # The pointer rests on the first mark of the first marked line: a tooltip names
    # the NUL. It comes from beside the mark.
    marks_y = next(row for row in range(area[3]) if MARK in d.pixels(x, y + row, area[2], 1))
    nul_x = marked_columns(d.pixels(x, y + marks_y, area[2], 1), area[2])[0]
    d.rest_pointer(x + nul_x + 1, y + marks_y + 4, beside=(x + nul_x - 30, y + marks_y + 4))
    told = "Here stands a null character (U+0000), which does not show."
    d.wait_value("a tooltip to name the character under the pointer",
                 lambda: [n["name"] for n in d.nodes() if n["role"] == "tool tip"],
                 lambda tips: told in tips)


def units_dialog_with_pasted(s, field, text):
    """Opens the units dialog from the start, fills what Ok needs, then pastes `text`
    over what `field` holds, as a user brings in what they copied elsewhere."""
    d = s.d
    window = WINDOWS["units"]
    s.main()
    s.open(window, "keys")
    s.fill(window)
    d.set_clipboard(text.encode())
    d.click_node(d.wait_node("text", field))
    d.key("End", "shift+Home", "ctrl+v")
    s.wait_text(field, text, f"the {field!r} field to hold the pasted text")
    return window


@row("hidden-characters.field-refused")
def field_with_hidden_character_refused(s):
    """A vertical tab pasted into the type field: Ok is refused with a message that
    names it, and the field gets the focus with the character selected."""
    d = s.d
    window = units_dialog_with_pasted(s, "Unit type:", "1T\vNK")
    d.key("Return")
    s.expect_error_box("The type code holds a vertical tab (U+000B), which does not show; an "
                       "object line cannot hold it.", window)
    d.key("Return")
    field = d.wait_value("the type field to have the focus back from the error box",
                         lambda: d.find("text", "Unit type:"),
                         lambda node: node and "focused" in node["states"])
    expect(field.get("selection") == [2, 3],
           f"the type field's selection is {field.get('selection')}, not the vertical tab")


@row("hidden-characters.error-box-writes-them-out")
def error_box_writes_hidden_characters_out(s):
    """A first position with a vertical tab in it: the error box quotes it with the
    vertical tab written out, not as 12."""
    d = s.d
    window = units_dialog_with_pasted(s, "Position of first unit on map:", "1\v2")
    d.key("Return")
    s.expect_error_box("'1<U+000B>2' är ett ogiltigt heltalsvärde.", window)
    d.key("Return")
    d.wait_showing(window.title)


def ink(pixels, width, base):
    """Which pixels of a picture differ from its base colour: the shapes of its text,
    whatever their colour."""
    return [pixels[i:i + 3] != base for i in range(0, len(pixels), 3)]


def red_columns(pixels, width):
    """The columns that hold a clearly red pixel: the written-out characters' text,
    which antialiasing never draws in the marks' exact red."""
    return sorted({(i // 3) % width for i in range(0, len(pixels), 3)
                   if reddish(pixels[i:i + 3])})


def field_picture(s, name):
    """The pixels of a field's text area, the base colour they stand on, and their width."""
    node = s.d.wait_node("text", name)
    x, y, width, height = node["extents"]
    # Inside the frame, which differs with the focus.
    area = (x + 3, y + 3, width - 6, height - 6)
    pixels = s.d.pixels(*area)
    base = pixels[(area[3] // 2 * area[2] + area[2] - 2) * 3:][:3]
    return pixels, area[2], base


@row("hidden-characters.field-writes-them-out")
def field_writes_hidden_characters_out(s):
    """A right-to-left override pasted between the digits of the last position: the
    field shows "51<U+202E>70" with the written-out piece in red, in the same shapes
    and places as that text typed into another field, where the line edit alone would
    show "5107"; a screen reader reads the text as pasted."""
    d = s.d
    pasted = "51\u202e70"
    written = "51<U+202E>70"
    window = units_dialog_with_pasted(s, "Position of last unit on map:", pasted)
    d.set_field("Unit order:", written)
    # Neither field keeps the focus, so that both are drawn alike.
    d.click_node(d.wait_node("text", "Unit health(1-256):"))
    shot = d.shot("hidden-characters-field", window=d.wait_showing(window.title))
    log(f"the two fields: {shot}")
    holding, width, base = field_picture(s, "Position of last unit on map:")
    typed, typed_width, typed_base = field_picture(s, "Unit order:")
    expect(width == typed_width and base == typed_base,
           f"the fields differ: {width} and {typed_width} pixels wide, base {base!r} and "
           f"{typed_base!r}")
    expect(ink(holding, width, base) == ink(typed, width, base),
           "the field holding the override does not show the shapes of the text written out")
    red = red_columns(holding, width)
    expect(red and red[-1] - red[0] > 30,
           f"the written-out override shows red only in the columns {red}")
    expect(not red_columns(typed, width), "the typed text shows red")
    told = d.find("text", "Position of last unit on map:").get("text")
    expect(told == pasted, f"a screen reader reads {told!r}, not the pasted {pasted!r}")


# The field, the text pasted into it and the hint's line for it.
HINT_CASES = {
    "vertical-tab": ("Position of first unit on map:", "15370\v",
                     "Ok writes no line and shows \"'15370<U+000B>' är ett ogiltigt "
                     "heltalsvärde.\""),
    "direction-control": ("Position of last unit on map:", "51\u202e70",
                          "Ok writes no line and shows \"'51<U+202E>70' är ett ogiltigt "
                          "heltalsvärde.\""),
}


def hint_row(name):
    """A position with a character that does not show: the map hint, as F1 shows it and
    as a screen reader reads it, quotes the position with the character written out as
    the error box writes it, and the error box that Ok shows says the same."""
    field, pasted, said = HINT_CASES[name]

    def run(s):
        d = s.d
        window = units_dialog_with_pasted(s, field, pasted)
        d.key("F1")
        tip = d.wait_value("the map hint to show its words", lambda: d.find("tool tip"),
                           lambda node: node is not None)
        shot = d.shot(f"hidden-characters-hint-{name}")
        log(f"the hint: {shot}")
        expect(said in tip["name"].split("\n"), f"the hint says {tip['name']!r}")
        d.key("Escape")
        d.key("Return")
        s.expect_error_box(said.split(" shows \"")[1][:-1], window)
        d.key("Return")
        d.wait_showing(window.title)

    ROWS.append(Row(f"hidden-characters.hint-writes-them-out.{name}", run))


for _name in HINT_CASES:
    hint_row(_name)


# What a type code copied from a web page brings along unseen, and its name.
COPIED_ALONG = (("\u200b", "a zero width space (U+200B)"),
                ("\ufeff", "a zero width no-break space (U+FEFF)"),
                ("\u00ad", "a soft hyphen (U+00AD)"),
                ("\u2060", "a word joiner (U+2060)"),
                ("\u200d", "a zero width joiner (U+200D)"),
                ("\U000e0041", "a tag latin capital letter a (U+E0041)"),
                ("\ufe0f", "a variation selector-16 (U+FE0F)"),
                ("\u3164", "a hangul filler (U+3164)"))


@row("hidden-characters.type-code-copied-along")
def type_code_copied_along(s):
    """"1TNK" followed by each character that does not show which a copy from a web
    page brings along: the field writes it out, and Ok is refused with a message that
    names it, the character selected in the field."""
    d = s.d
    window = WINDOWS["units"]
    s.main()
    s.open(window, "keys")
    s.fill(window)
    for hidden, name in COPIED_ALONG:
        d.set_clipboard(f"1TNK{hidden}".encode())
        d.click_node(d.wait_node("text", "Unit type:"))
        d.key("End", "shift+Home", "ctrl+v")
        s.wait_text("Unit type:", f"1TNK{hidden}", f"the type field to hold {name}")
        x, y, width, height = d.find("text", "Unit type:")["extents"]
        expect(reddish(d.pixels(x + 3, y + 3, width - 6, height - 6)),
               f"the type field shows no red for {name}")
        d.key("Return")
        s.expect_error_box(f"The type code holds {name}, which does not show; an object line "
                           "cannot hold it.", window)
        d.key("Return")
        field = d.wait_value("the type field to have the focus back from the error box",
                             lambda: d.find("text", "Unit type:"),
                             lambda node: node and "focused" in node["states"])
        expect(field.get("selection", [None])[0] == 4,
               f"the type field's selection is {field.get('selection')}, not {name}")


def ink_bands(pixels, width, height, base):
    """The rows of text in a picture: (top, bottom) of each band of pixel rows that
    hold a pixel other than the base colour."""
    bands = []
    for y in range(height):
        inked = any(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] != base
                    for x in range(width))
        if inked and bands and bands[-1][1] == y - 1:
            bands[-1][1] = y
        elif inked:
            bands.append([y, y])
    return [tuple(band) for band in bands]


def paste_at_end(s, tab, text):
    """From the start, the text pasted at the end of a section."""
    s.main()
    s.into_editor(tab)
    s.d.key("ctrl+End")
    s.d.set_clipboard(text.encode())
    s.d.key("ctrl+v")


def section_rows(s, tab, label, rows):
    """The top left part of a section's editor, from its first line: its pixels, their
    width and the bands of its rows of text, which must be `rows`."""
    d = s.d
    d.key("ctrl+Home")
    x, y, _, _ = d.find("text", tab)["extents"]
    # Inside the frame; the bottom right pixel is the base colour.
    area = (x + 2, y + 2, 500, 120)
    pixels = d.pixels(*area)
    shot = d.shot(label, area=area)
    log(f"the {tab} section: {shot}")
    bands = ink_bands(pixels, area[2], area[3], pixels[-3:])
    expect(len(bands) == rows, f"the section shows {len(bands)} rows of text, not {rows}: {bands}")
    return pixels, area[2], bands


@row("hidden-characters.line-separator-one-row")
def line_separator_one_row(s):
    """A line with U+2028 pasted into the Units section, then a run of two units: the
    section shows the header, the pasted line and the two new lines on four rows, as
    it counts them (U+2028 a mark, no break), and the lines are numbered 1 and 2."""
    d = s.d
    pasted = "0=MULTI1,1TNK,256,7,0,Gu\u2028ard,None\r\n"
    paste_at_end(s, "Units", pasted)
    window = with_positions(WINDOWS["units"], "10", "11")
    s.open(window, "keys")
    s.fill(window)
    d.key("Return")
    s.main()
    section = s.read_section("Units")
    expected = ("[UNITS]\r\n" + pasted + "1=MULTI1,1TNK,256,10,0,Guard,None\r\n"
                "2=MULTI1,1TNK,256,11,0,Guard,None\r\n").encode()
    expect(section == expected, f"the section holds {section!r}")
    pixels, width, _ = section_rows(s, "Units", "hidden-characters-line-separator", 4)
    expect(runs(marked_columns(pixels, width)) == 1, "the line separator shows no one mark")


@row("hidden-characters.direction-control-turns-nothing")
def direction_control_turns_nothing(s):
    """An order with a right-to-left override in it, and the same with a zero width
    space in its place: both lines show the same pixels, each a mark where the
    character stands and the rest in the order of the text, where Qt alone would show
    the override's line as "Gu" and "enoN,dra"; both come back through the clipboard
    as pasted."""
    pasted = ("0=MULTI1,1TNK,256,7,0,Gu\u202eard,None\r\n"
              "0=MULTI1,1TNK,256,7,0,Gu\u200bard,None\r\n")
    paste_at_end(s, "Units", pasted)
    pixels, width, bands = section_rows(s, "Units", "hidden-characters-direction-control", 3)
    (top1, bottom1), (top2, bottom2) = bands[1], bands[2]
    height = max(bottom1 - top1, bottom2 - top2) + 1
    first = pixels[top1 * width * 3:(top1 + height) * width * 3]
    second = pixels[top2 * width * 3:(top2 + height) * width * 3]
    expect(first == second, "the line with the override does not show as the one with the "
                            "zero width space: the override turned the text around it")
    expect(runs(marked_columns(first, width)) == 1, "the override shows no one mark")
    copied = s.copy_all(lambda text: text != STALE_CLIPBOARD, "the section")
    expected = ("[UNITS]\r\n" + pasted).encode()
    expect(copied == expected, f"the clipboard holds {copied!r}, not {expected!r}")
