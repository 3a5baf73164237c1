"""User-level rows of the section editors and the smaller faults around them: the
longest line an editor takes, and pastes of millions of characters refused, the
error box with a long value, Tab at a large font, the focus as a screen reader
finds it, and characters that show nothing of their own."""

from types import SimpleNamespace

from desktop import log
from rows import (ERROR_TITLE, MAIN_TITLE, ROWS, STALE_CLIPBOARD, TAB_STRIP, WINDOWS, Row, expect,
                  field_under_label, ink_right_edge, row, with_positions)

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
    s.main()
    s.into_editor("Units")
    d.key("ctrl+End")
    d.set_clipboard(HIDDEN_LINES.encode())
    d.key("ctrl+v")
    # (A screen reader reads the text only up to the NUL: D-Bus strings end there.)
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
