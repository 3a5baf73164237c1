"""User-level rows of the section editors and the smaller faults around them: a
line of millions of characters pasted into an editor."""

from desktop import log
from rows import STALE_CLIPBOARD, expect, row

LONG_LINE_CHARACTERS = 5_000_000
# The program answers again long before this; it only bounds a program that
# does not.
LONG_LINE_DEADLINE = 60


@row("long-line.paste-5m")
def long_line_paste(s):
    """A line of 5,000,000 characters pasted at the end of the Units section: the
    keys after it act, a screen reader's questions are answered, and the whole
    line comes back through the clipboard."""
    d = s.d
    s.main()
    s.into_editor("Units")
    d.key("ctrl+End")
    line = b"7" * (LONG_LINE_CHARACTERS - 3) + b"end"
    d.set_clipboard(line)
    d.key("ctrl+v")
    d.wait_answering("the program to answer a screen reader after the paste", LONG_LINE_DEADLINE)
    # Keys at the end of the line and back at its start.
    d.key("BackSpace")
    d.type("D!")
    d.key("Home", "ctrl+Home", "End")
    d.type("s")
    shot = d.shot("long-line-after-keys")
    log(f"after the keys: {shot}")
    text = s.d.wait_value("a screen reader to read the section's start",
                          lambda: (d.find("text", "Units") or {}).get("text"),
                          lambda text: text is not None and text.startswith("[UNITS]s\n777"))
    log(f"a screen reader reads {text[:30]!r}...")
    expected = b"[UNITS]s\r\n" + line[:-1] + b"D!"
    d.set_clipboard(STALE_CLIPBOARD)
    d.key("ctrl+a", "ctrl+c")
    copied = d.wait_value("the clipboard to take the section", d.clipboard,
                          lambda copy: copy and copy != STALE_CLIPBOARD, LONG_LINE_DEADLINE,
                          show=lambda copy: f"{len(copy or b'')} bytes")
    expect(copied == expected,
           f"the clipboard holds {len(copied)} bytes, not {len(expected)}: starting "
           f"{copied[:20]!r}, ending {copied[-20:]!r}")
