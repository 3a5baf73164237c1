"""User-level rows of the font dialog from the keyboard: its access keys, typing into
its lists and its size field, the field above the focused list selected, and the font
that Enter confirms, seen in the main window and offered again at the next opening."""

from rows import ROWS, Row, expect, field_under_label

FONT_TITLE = "Font"
# Rows of the editor's top that hold its first line, the section header, at any size.
HEADER_ROWS = 60


def open_font_dialog(s):
    # Edit > Set font..., the menu's last item.
    s.d.key("alt+e", "Up", "Return")
    return s.d.wait_active(FONT_TITLE)


def field_text(s, label):
    return field_under_label(s, label).get("text")


def wait_field(s, label, expected):
    s.d.wait_value(f"the {label!r} field to show {expected!r}", lambda: field_text(s, label),
                   lambda text: text == expected)


def wait_selected_whole(s, label):
    """The field above a list shows its text selected while that list has the focus."""
    def selected():
        field = field_under_label(s, label)
        return field.get("selection") == [0, len(field.get("text") or "")] and field.get("text")

    s.d.wait_value(f"the {label!r} field's text to show selected", selected, bool,
                   show=lambda _: field_under_label(s, label))


def header_height(s):
    """The height of the ink of the Structures editor's first line, in pixels."""
    editor = s.d.wait_node("text", "Structures")
    x, y, width, _ = editor["extents"]
    pixels = s.d.pixels(x, y, width, HEADER_ROWS)
    inked = [row for row in range(HEADER_ROWS)
             if any(sum(pixels[i:i + 3]) < 3 * 128
                    for i in range(row * width * 3, (row + 1) * width * 3, 3))]
    if not inked:
        return 0
    last = inked[0]
    for row in inked[1:]:
        if row > last + 1:
            break
        last = row
    return last - inked[0] + 1


def underline_checked(s):
    box = s.d.wait_node("check box", "Underline")
    return "checked" in box["states"]


def font_by_keyboard(s):
    """Face typed into its list, Alt+Y and a style typed, Alt+S and a size typed, then Down
    to the next listed size, Alt+U for underline, Enter: the editors show the font, and the
    next opening offers it."""
    d = s.d
    s.main()
    before = header_height(s)
    open_font_dialog(s)
    wait_selected_whole(s, "Font")
    d.type("DejaVu Serif")
    wait_field(s, "Font", "DejaVu Serif")
    d.key("alt+y")
    wait_selected_whole(s, "Font style")
    d.type("Bold")
    wait_field(s, "Font style", "Bold")
    d.key("alt+s")
    d.type("20")
    d.key("Down")
    wait_field(s, "Size", "22")
    d.key("alt+u")
    d.poll("Underline to be checked", lambda: underline_checked(s))
    d.key("Return")
    s.main()
    d.wait_value(f"the editor's header to be drawn taller than its {before} pixels at 8 points",
                 lambda: header_height(s), lambda height: height >= 2 * before)

    open_font_dialog(s)
    for label, expected in (("Font", "DejaVu Serif"), ("Font style", "Bold"), ("Size", "22")):
        shown = field_text(s, label)
        expect(shown == expected, f"the next opening offers {shown!r} as {label!r}, "
                                  f"not the {expected!r} confirmed")
    expect(underline_checked(s), "the next opening offers the font without its underline")
    d.key("Escape")
    s.main()


ROWS.append(Row("font-dialog.by-keyboard", font_by_keyboard))
