"""User-level rows of the main menu's shortcuts while a placement dialog shows: they do
nothing to the main window. The program goes on, the dialog keeps the keyboard, and
the section typed before is still there afterwards."""

from rows import ROWS, Row, WINDOWS, expect

TYPED = "unsaved"
UNITS = WINDOWS["units"]


def main_menu_key_in_dialog(key):
    def run(s):
        d = s.d
        s.main()
        s.into_editor("Units")
        d.type(TYPED)
        s.open(UNITS, "keys")
        # From the player field, Tab leads to the type field.
        d.key("Tab")
        d.type("1T")
        d.key(key)
        d.type("NK")
        s.wait_text(UNITS.type_label, "1TNK", f"the type typed around {key} to land in its field")
        expect(d.program.poll() is None, f"the program ended after {key} in the units dialog")
        d.wait_showing(UNITS.title)
        d.key("Escape")
        s.main()
        s.into_editor("Units")
        s.copy_all(lambda text: text == b"[UNITS]\r\n" + TYPED.encode(),
                   f"the units section as typed before {key}")

    ROWS.append(Row(f"units-dialog.main-menu-key.{key.replace('+', '-')}", run))


# File > Quit and File > New.
for _key in ("ctrl+q", "ctrl+n"):
    main_menu_key_in_dialog(_key)
