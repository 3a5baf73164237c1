#!/usr/bin/python3
"""Drives the Windows build of Cellforge under Wine on a private X display, as a user would.

Only keys and clicks (xdotool) go in; results come back through the clipboard
(read on the Windows side by clipboard_text.exe, and on the X side by xclip),
window titles and states (xdotool, xprop), screenshots (ImageMagick) and the
program's exit status.

The Wine prefix is kept (created on the first run); every process started
here is ended by its process id, or with its prefix's wineserver, whether
the run passes or fails.
"""

import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import time

# The private X desktop that the user-level suite drives the Linux program on.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "e2e"))
from desktop import Desktop, Failure, log, poll  # noqa: E402
# What the program shows, as the suite's rows expect it on Linux.
from rows import BAD_POSITION_MESSAGE, ERROR_TITLE, EXPECTED_UNITS, MAIN_TITLE  # noqa: E402

UNITS_TITLE = "Create Units"
FONT_TITLE = "Font"
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
REQUIRED_TOOLS = [WINE, WINESERVER, "Xvfb", "jwm", "xdotool", "xclip", "xprop", "import",
                  "convert", "x86_64-w64-mingw32-gcc-posix"]

# The dialog's fields stand at x = 168, 121 pixels wide; its labels from x = 8.
FIELD_COLUMN = (170, 117)
LABEL_COLUMN = (8, 150)
WHOLE_WIDTH = (0, 100000)
# Dark pixels that a column of drawn texts has at least; with the texts not
# drawn the fields have none and the thin grey labels a few dozen.
MIN_DARK_PIXELS = 150

# Wine is slower to answer than the Linux program.
STEP_DEADLINE = 30.0
RUN_DEADLINE = 400


class WineDesktop(Desktop):
    """A private X display with a window manager, and a Wine prefix."""

    key_delay = "60"
    click_delay = "100"

    def __init__(self, shots, prefix):
        super().__init__(shots)
        self.env.update(WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all",
                        # No Mono or Gecko installer on the prefix's first start.
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.prefix = prefix

    def stop_all(self):
        # The prefix's wineserver and the Windows processes it holds; this
        # prefix's own server, told through the prefix, not found by name.
        if "DISPLAY" in self.env:
            if self.run(WINESERVER, "-k", check=False).returncode == 0:
                log("ended the prefix's wineserver")
        super().stop_all()

    def run(self, *argv, check=True, deadline=STEP_DEADLINE):
        return super().run(*argv, check=check, deadline=deadline)

    def poll(self, what, attempt, deadline=STEP_DEADLINE):
        return super().poll(what, attempt, deadline)

    def prepare_prefix(self):
        if os.path.exists(os.path.join(self.prefix, "system.reg")):
            log(f"Wine prefix {self.prefix} is there")
            return
        began = time.monotonic()
        self.run(WINE, "wineboot", "--init", deadline=300)
        self.run(WINESERVER, "-w", deadline=60)
        log(f"created the Wine prefix {self.prefix} in {time.monotonic() - began:.1f} s")

    def start_program(self, program):
        self.program_log = self.log_path("cellforge")
        self.program = self.start("cellforge", [WINE, program])
        return self.program

    # --- what a user sees and does --------------------------------------

    def windows_clipboard(self, reader):
        """The clipboard's text as a Windows program reads it, or None."""
        result = self.run(WINE, reader, check=False)
        return result.stdout if result.returncode == 0 else None

    def dark_pixels(self, path, column):
        """Pixels darker than a third of white in a column of the picture, full height."""
        left, width = column
        result = self.run("convert", path, "-crop", f"{width}x100000+{left}+0", "+repage",
                          "-colorspace", "Gray", "-threshold", "33%", "-negate",
                          "-format", "%[fx:round(mean*w*h)]", "info:")
        return int(result.stdout.decode().strip())



def wait_drawn(desktop, label, window, columns):
    """Screenshots the window until every named column of it shows drawn text; returns
    the screenshot's path."""
    counts = {}
    shown = [None]

    def drawn():
        if shown[0]:
            os.remove(shown[0])
            desktop.shot_number -= 1
        # The client area alone: the columns are measured from its left edge.
        shown[0] = desktop.shot(label, window=window, quiet=True, frame=False)
        counts.update((name, desktop.dark_pixels(shown[0], column)) for name, column in columns)
        return all(count >= MIN_DARK_PIXELS for count in counts.values())

    try:
        desktop.poll(f"the texts of {label} to be drawn", drawn)
    except Failure as failure:
        raise Failure(f"{failure}: dark pixels {counts} in {shown[0]}") from None
    log(f"screenshot {shown[0]}: its texts are drawn (dark pixels {counts})")
    return shown[0]


# --- the stand-in face --------------------------------------------------------
# Without Windows' fonts, the faces that Windows names for menus, message boxes
# and item views are missing under Wine, and Qt would draw them in a serif math
# face it finds first. Where the program's stand-in reaches them, a line of text
# is as wide as the same text set in that face (within a tenth); the serif's are a
# fifth wider or more.
STAND_IN_FAMILY = "Liberation Sans"
# Debian 12's fonts-liberation2 installs it under liberation2/, Debian 13's fonts-liberation
# (which fonts-liberation2 only points to) under liberation/.
STAND_IN_FACE = next((path for path in (
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf") if os.path.exists(path)),
    "LiberationSans-Regular.ttf (from fonts-liberation2)")
# Wine's menu, message and icon title fonts: 8 1/4 points at 96 dots an inch.
SYSTEM_FONT_PIXELS = 11
WIDTH_TOLERANCE = 0.1
# Columns of ink this far apart or more belong to different words or controls.
WORD_GAP = 6
MENU_TITLES = ("File", "Edit", "Create", "Help")
# A dropped-down menu's frame and the corners beyond it, on each side.
MENU_FRAME = 6


def rgb_picture(*convert_args):
    """(width, height, RGB bytes) of what ImageMagick's convert makes of its arguments."""
    result = subprocess.run(["convert", *convert_args, "-depth", "8", "ppm:-"],
                            capture_output=True, check=True)
    _magic, width, height, _depth, pixels = result.stdout.split(maxsplit=4)
    width, height = int(width), int(height)
    return width, height, pixels[:width * height * 3]


def is_ink(pixels, index):
    return sum(pixels[index:index + 3]) < 3 * 128


def ink_columns(picture, rows, columns):
    width, _height, pixels = picture
    return [x for x in columns if any(is_ink(pixels, (y * width + x) * 3) for y in rows)]


def ink_rows(picture, columns):
    width, height, pixels = picture
    return [y for y in range(height) if any(is_ink(pixels, (y * width + x) * 3) for x in columns)]


def runs(numbers, gap):
    """Runs of increasing numbers whose neighbours are less than gap apart, as (first, last)."""
    spans = []
    for number in numbers:
        if spans and number - spans[-1][1] < gap:
            spans[-1][1] = number
        else:
            spans.append([number, number])
    return [tuple(span) for span in spans]


def stand_in_width(text):
    """The width of the text's ink set in the stand-in face at the system fonts' size."""
    picture = rgb_picture("-background", "white", "-fill", "black", "-font", STAND_IN_FACE,
                          "-pointsize", str(SYSTEM_FONT_PIXELS), "-density", "72",
                          f"label:{text}")
    columns = ink_columns(picture, range(picture[1]), range(picture[0]))
    return columns[-1] - columns[0] + 1


def expect_stand_in(what, path, widths, texts):
    """Fails unless the words measured in a screenshot are as wide as the texts set in the
    stand-in face, all together."""
    drawn, expected = sum(widths), sum(stand_in_width(text) for text in texts)
    if abs(drawn - expected) > WIDTH_TOLERANCE * expected:
        raise Failure(f"{what} in {path} is not drawn in the stand-in face: its ink is "
                      f"{drawn} pixels wide, {' '.join(texts)!r} in {STAND_IN_FAMILY} {expected}")
    log(f"{what} is drawn in the stand-in face ({drawn} pixels of ink, {expected} expected)")


def check_menu_bar_face(desktop, main):
    """The main window's menu bar: its first line of ink, split into its titles."""
    path = desktop.shot("menu-bar", window=main, frame=False)
    picture = rgb_picture(path)
    every_column = range(picture[0])
    top, bottom = runs(ink_rows(picture, every_column), 2)[0]
    titles = runs(ink_columns(picture, range(top, bottom + 1), every_column), WORD_GAP)
    if len(titles) != len(MENU_TITLES):
        raise Failure(f"the menu bar in {path} shows {len(titles)} titles, not "
                      f"{len(MENU_TITLES)}: {titles}")
    expect_stand_in("the menu bar", path, [last - first + 1 for first, last in titles],
                    MENU_TITLES)


def check_menu_face(desktop, texts):
    """The menu that has dropped down: each line of ink an item, as wide as its text in
    the stand-in (a menu drawn in a fixed-pitch face, "M U L T I 1", is a third wider)."""
    shown = {}

    def drawn():
        menu = dropped_down_menu(desktop)
        if not menu:
            return False
        if "path" in shown:
            os.remove(shown["path"])
            desktop.shot_number -= 1
        shown["path"] = desktop.shot("player-menu", window=menu, quiet=True, frame=False)
        shown["picture"] = rgb_picture(shown["path"])
        width, height, _ = shown["picture"]
        shown["lines"] = [(top, bottom) for top, bottom in runs(ink_rows(shown["picture"],
                                                                         inside(width)), 2)
                          if top >= MENU_FRAME and bottom < height - MENU_FRAME]
        return len(shown["lines"]) == len(texts)

    try:
        desktop.poll(f"a menu of {len(texts)} items to drop down", drawn)
    except Failure as failure:
        raise Failure(f"{failure}: lines of ink {shown.get('lines')} in {shown.get('path')}") \
            from None
    picture = shown["picture"]
    widths = []
    for top, bottom in shown["lines"]:
        columns = ink_columns(picture, range(top, bottom + 1), inside(picture[0]))
        widths.append(columns[-1] - columns[0] + 1)
    expect_stand_in("the Player menu", shown["path"], widths, texts)


def inside(width):
    """The columns within a menu's frame: the Windows 11 look rounds its corners, which
    the screenshot shows black (the rows along the frame are left out too)."""
    return range(MENU_FRAME, width - MENU_FRAME)


def dropped_down_menu(desktop):
    """The window of a dropped-down menu, or None: Wine names it after the program."""
    found = desktop.run("xdotool", "search", "--onlyvisible", "--name", "^cellforge$",
                        check=False).stdout.split()
    return found[0].decode() if found else None


def check_message_face(desktop, box, message):
    """The error box's message: the ink right of the icon, on the rows they share."""
    path = desktop.shot("error-box-client", window=box, frame=False)
    picture = rgb_picture(path)
    every_column = range(picture[0])
    top, bottom = runs(ink_rows(picture, every_column), 2)[0]
    icon, *words = runs(ink_columns(picture, range(top, bottom + 1), every_column), WORD_GAP)
    if not words:
        raise Failure(f"no message beside the error box's icon {icon} in {path}")
    expect_stand_in("the error box's message", path, [words[-1][1] - words[0][0] + 1],
                    [message])


def is_tinted(pixels, index):
    return max(pixels[index:index + 3]) - min(pixels[index:index + 3]) > 30


def check_font_list_face(path):
    """The font dialog's list of families: its selected row, the one highlighted across
    the list, which holds the family the dialog opened with: the stand-in."""
    picture = rgb_picture(path)
    width, height, pixels = picture
    left_half = range(width // 2)
    selected = [y for y in range(height)
                if sum(is_tinted(pixels, (y * width + x) * 3) for x in left_half)
                > 0.4 * len(left_half)]
    if not selected:
        raise Failure(f"no selected row in the font dialog's list in {path}")
    top, bottom = runs(selected, 2)[0]
    columns = ink_columns(picture, range(top, bottom + 1), left_half)
    expect_stand_in("the font dialog's list", path, [columns[-1] - columns[0] + 1],
                    [STAND_IN_FAMILY])


# --- the fields' digits ---------------------------------------------------------
# A field's text is readable when it is smoothed (antialiased: a good share of
# its ink is grey, not only black) and each glyph stands apart from the next:
# "1000" in the first position field falls into four runs of ink columns, with
# a column between each two that is nearly background.
# The fields with a white inside, top to bottom (the player's is read-only, grey).
FIELD_TEXTS = ("1TNK", "256", "64", "Guard", "1000", "1002", "1")
DIGITS_FIELD = FIELD_TEXTS.index("1000")
FIELD_INSIDE_ROWS = (14, 30)
FIELD_WHITE = 248    # a field's inside: white, or the Windows 11 look's near-white
INK_GREY = 224       # darker than this is ink
GAP_GREY = 200       # a column whose darkest pixel is this light or lighter parts two glyphs
GREY_SHARE = 0.25    # of the ink, at least this share between black and white
SMOOTH_GREYS = (64, 192)



def grey_picture(path, column):
    """(width, height, grey bytes) of one column of a screenshot."""
    left, width = column
    result = subprocess.run(["convert", path, "-crop", f"{width}x100000+{left}+0", "+repage",
                             "-colorspace", "Gray", "-depth", "8", "pgm:-"],
                            capture_output=True, check=True)
    _magic, width, height, _depth, pixels = result.stdout.split(maxsplit=4)
    width, height = int(width), int(height)
    return width, height, pixels[:width * height]


def check_digits_readable(path):
    width, height, grey = grey_picture(path, FIELD_COLUMN)
    # The fields, top to bottom: runs of rows that are mostly white, a field's inside
    # (the menu bar above them may be white too, and is taller).
    white_rows = [y for y in range(height)
                  if sum(value >= FIELD_WHITE for value in grey[y * width:(y + 1) * width])
                  > width // 2]
    fields = [(top, bottom) for top, bottom in runs(white_rows, 2)
              if top > 0 and FIELD_INSIDE_ROWS[0] <= bottom - top + 1 <= FIELD_INSIDE_ROWS[1]]
    if len(fields) != len(FIELD_TEXTS):
        raise Failure(f"{path} shows {len(fields)} fields in the fields' column, not "
                      f"{len(FIELD_TEXTS)}: {fields}")
    top, bottom = fields[DIGITS_FIELD]
    columns = [min(grey[y * width + x] for y in range(top, bottom + 1)) for x in range(width)]
    glyphs = runs([x for x, darkest in enumerate(columns) if darkest < GAP_GREY], 2)
    ink = [grey[y * width + x] for y in range(top, bottom + 1) for x in range(width)
           if grey[y * width + x] < INK_GREY]
    smooth = sum(1 for value in ink if SMOOTH_GREYS[0] <= value <= SMOOTH_GREYS[1]) / len(ink)
    wanted = len(FIELD_TEXTS[DIGITS_FIELD])
    if smooth < GREY_SHARE:
        raise Failure(f"the field's \"1000\" in {path} (rows {top}-{bottom}) is not smoothed: "
                      f"{smooth:.0%} of its ink grey, {GREY_SHARE:.0%} wanted")
    if len(glyphs) != wanted:
        raise Failure(f"the field's \"1000\" in {path} (rows {top}-{bottom}) shows "
                      f"{len(glyphs)} runs of ink, not {wanted} glyphs apart: {glyphs}")
    log(f"the field's \"1000\" is drawn smoothed ({smooth:.0%} of its ink grey), "
        f"its {wanted} glyphs apart")


PLAYERS = tuple(f"MULTI{number}" for number in range(1, 9))


def wait_for_clipboard(desktop, what, read, expected):
    last = [None]

    def matches():
        last[0] = read()
        return last[0] == expected

    try:
        desktop.poll(what, matches)
    except Failure as failure:
        raise Failure(f"{failure}\n  expected {expected!r}\n  got      {last[0]!r}") from None


def drive(desktop, program, reader):
    desktop.start_display()
    desktop.start_window_manager()
    desktop.prepare_prefix()
    cellforge = desktop.start_program(program)

    main = desktop.wait_active(MAIN_TITLE)
    desktop.poll("the main window to be maximized", lambda: desktop.maximized(main))
    log("the main window is active and maximized")
    desktop.shot("start")

    # Create > Units by its access keys.
    desktop.key("alt+c", "u")
    dialog = desktop.wait_active(UNITS_TITLE)
    log("the units dialog is active")
    # The player from "&Player" (it opens on MULTI1), the first unit type (Light
    # tank, 1TNK), from the menu beside it West and then Guard; focus stays on
    # the player field, which the first showing gave it.
    desktop.key("alt+p")
    check_menu_face(desktop, PLAYERS)
    desktop.key("Down", "Return")
    desktop.key("alt+u", "Return")
    desktop.key("alt+u", "Right", "Down", "Return")
    desktop.key("alt+u", "Right", "Right", "Return")
    # Tab order: player, type, health, first, last; tabbing in selects a field's text.
    desktop.key("Tab", "Tab", "Tab")
    desktop.type("1000")
    desktop.key("Tab")
    desktop.type("1002")
    check_digits_readable(wait_drawn(desktop, "units-dialog-filled", dialog,
                                     (("fields", FIELD_COLUMN), ("labels", LABEL_COLUMN))))
    desktop.key("Return")

    main = desktop.wait_active(MAIN_TITLE)
    log("back in the main window after Ok")
    desktop.key("ctrl+Tab")
    desktop.click_centre(main)
    desktop.key("ctrl+a", "ctrl+c")
    wait_for_clipboard(desktop, "a Windows program to read the units lines",
                       lambda: desktop.windows_clipboard(reader), EXPECTED_UNITS)
    log("a Windows program reads the three units lines, with CR LF")
    # Wine hands text to X11 with X11's line breaks.
    wait_for_clipboard(desktop, "xclip to read the units lines", desktop.clipboard,
                       EXPECTED_UNITS.replace(b"\r\n", b"\n"))
    log("xclip reads the same lines from Wine's X11 clipboard")
    desktop.shot("units-copied", window=main)
    check_menu_bar_face(desktop, main)

    # A first position that is no integer: the error box, then the dialog again.
    desktop.key("alt+c", "u")
    dialog = desktop.wait_active(UNITS_TITLE)
    # The focus is back in the last position, where Enter left it.
    desktop.key("alt+p", "Down", "Return")
    desktop.key("alt+u", "Return")
    desktop.key("shift+Tab")
    desktop.type("abc")
    desktop.key("Tab")
    desktop.type("1002")
    desktop.key("Return")
    box = desktop.wait_active(ERROR_TITLE)
    log("the error box is active")
    desktop.shot("error-box", window=box)
    check_message_face(desktop, box, BAD_POSITION_MESSAGE)
    # Qt's message box puts its title and text on the clipboard for Ctrl+C.
    desktop.key("ctrl+c")
    last = [None]

    def message_copied():
        last[0] = desktop.windows_clipboard(reader)
        lines = (last[0] or b"").decode("utf-8", errors="replace").splitlines()
        return ERROR_TITLE in lines and BAD_POSITION_MESSAGE in lines

    try:
        desktop.poll("the error box's text on the clipboard", message_copied)
    except Failure as failure:
        raise Failure(f"{failure}\n  expected a line {BAD_POSITION_MESSAGE!r}\n"
                      f"  got {last[0]!r}") from None
    log("the error box says exactly: " + BAD_POSITION_MESSAGE)
    # Return closes the box; the dialog is the active window again, and takes keys at once:
    # Ok by Return (the same error again), then, from the second box, Escape leaves it.
    desktop.key("Return")
    desktop.wait_active(UNITS_TITLE)
    log("the units dialog is active again after Return closed the error box")
    desktop.key("Return")
    desktop.wait_active(ERROR_TITLE)
    desktop.key("Return")
    desktop.wait_active(UNITS_TITLE)
    desktop.key("Escape")
    desktop.wait_active(MAIN_TITLE)
    log("the units dialog took Return and Escape after the error box closed")

    # Edit > Set font..., the menu's last item, opens the font dialog; Escape cancels it.
    desktop.key("alt+e", "Up", "Return")
    font_dialog = desktop.wait_active(FONT_TITLE)
    check_font_list_face(wait_drawn(desktop, "font-dialog", font_dialog,
                                    (("all", WHOLE_WIDTH),)))
    desktop.key("Escape")
    desktop.wait_active(MAIN_TITLE)
    desktop.key("ctrl+q")
    poll("the program to end", lambda: cellforge.poll() is not None, STEP_DEADLINE)
    if cellforge.returncode != 0:
        raise Failure(f"the program ended with status {cellforge.returncode}")
    log("Ctrl+Q ended the program with status 0")


# --- the exe's resources: what Explorer, the taskbar and its properties show ---

# The icon sizes that Windows picks from: lists, title bars, the taskbar at
# each scaling, Explorer's large views.
ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
PRODUCT_NAME = "Cellforge"
RESOURCE_TOOLS = ["wrestool", "icotool"]
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD


def read_resource(program, *selection):
    result = subprocess.run(["wrestool", "--extract", *selection, program], capture_output=True)
    if result.returncode != 0 or not result.stdout:
        raise Failure(f"{os.path.basename(program)} has no resource {' '.join(selection)}: "
                      f"{result.stderr.decode(errors='replace').strip()}")
    return result.stdout


def icon_sizes(program, folder):
    """The sizes in the exe's icon group, as Debian's icoutils read them back."""
    ico = os.path.join(folder, "cellforge-exe.ico")
    with open(ico, "wb") as file:
        file.write(read_resource(program, "--type=group_icon"))
    result = subprocess.run(["icotool", "--list", ico], capture_output=True, text=True)
    if result.returncode != 0:
        raise Failure(f"icotool cannot read the exe's icon group: {result.stderr.strip()}")
    sizes = []
    for width, height in re.findall(r"--width=(\d+) --height=(\d+)", result.stdout):
        if width != height:
            raise Failure(f"the exe's icon group has a {width}x{height} icon")
        sizes.append(int(width))
    return sorted(sizes)


def version_blocks(data, offset=0):
    """The block of a VS_VERSIONINFO at offset, as (key, value, children), and its end.

    Each block: its length, its value's length (in characters for text),
    its type (1 text, 0 binary), its key in UTF-16 with a NUL, the value and
    the children, each of the last two starting on a 4-byte boundary."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    if length < 8 or end > len(data):
        raise Failure(f"the version resource has a block of {length} bytes at {offset}")
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
        if key_end >= end:
            raise Failure(f"the version resource's block at {offset} has no key")
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_start = (key_end + 2 + 3) & ~3
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = data[value_start:value_start + value_bytes]
    if kind == 1:
        value = value.decode("utf-16-le").rstrip("\0")
    children = []
    child = (value_start + value_bytes + 3) & ~3
    while child < end:
        block = version_blocks(data, child)
        children.append(block[0])
        child = (block[1] + 3) & ~3
    return (key, value, children), end


def version_info(program):
    """The exe's fixed file version and its strings (ProductName, ...)."""
    (key, fixed, children), _ = version_blocks(read_resource(program, "--raw", "--type=version"))
    if key != "VS_VERSION_INFO" or len(fixed) < 52:
        raise Failure(f"the version resource starts with {key!r}, {len(fixed)} bytes of value")
    signature, _, version_ms, version_ls = struct.unpack_from("<IIII", fixed)
    if signature != FIXED_FILE_INFO_SIGNATURE:
        raise Failure(f"the version resource's fixed part is signed {signature:#x}")
    numbers = (version_ms >> 16, version_ms & 0xFFFF, version_ls >> 16, version_ls & 0xFFFF)
    strings = {}
    for child_key, _, tables in children:
        if child_key == "StringFileInfo":
            for _, _, entries in tables:
                strings.update((name, value) for name, value, _ in entries)
    return numbers, strings


def check_resources(program, version, shots):
    """The exe carries the application icon in every size, and version
    information naming the product, its version and its copyright holder."""
    missing = [tool for tool in RESOURCE_TOOLS if not shutil.which(tool)]
    if missing:
        raise Failure(f"missing tools: {' '.join(missing)} (script/windows installs them)")
    sizes = icon_sizes(program, shots)
    if sizes != ICON_SIZES:
        raise Failure(f"the exe's icon has the sizes {sizes}, not {ICON_SIZES}")
    log(f"the exe's icon group holds the sizes {' '.join(map(str, sizes))}")

    numbers, strings = version_info(program)
    parts = [int(part) for part in version.split(".")]
    expected_numbers = tuple(parts + [0] * (4 - len(parts)))
    # The copyright line of the licence that the zip carries beside the exe.
    with open(os.path.join(os.path.dirname(program), "LICENSE.txt"), encoding="utf-8") as licence:
        copyright_line = next(line.strip() for line in licence if line.startswith("Copyright"))
    expected = {"ProductName": PRODUCT_NAME, "ProductVersion": version, "FileVersion": version,
                "OriginalFilename": "cellforge.exe", "LegalCopyright": copyright_line}
    wrong = {name: strings.get(name) for name, value in expected.items()
             if strings.get(name) != value}
    if numbers != expected_numbers or wrong or not strings.get("FileDescription"):
        raise Failure(f"the exe's version information: file version {numbers}, strings "
                      f"{strings}; expected {expected_numbers} and {expected} with a "
                      "FileDescription")
    log(f"the exe's version information: {PRODUCT_NAME} {version} "
        f"({'.'.join(map(str, numbers))}), \"{strings['FileDescription']}\", {copyright_line}")


# Qt's modern Windows styles, from which Qt takes the Windows 11 look where Windows
# reports 11 and the Windows 10 one (windowsvista) before it: Wine reports 10 unless
# its prefix is set otherwise.
STYLE_PLUGIN = os.path.join("styles", "qmodernwindowsstyle.dll")


def check_style_plugin(program):
    if not os.path.isfile(os.path.join(os.path.dirname(program), STYLE_PLUGIN)):
        raise Failure(f"no {STYLE_PLUGIN} beside {os.path.basename(program)}")
    log(f"{STYLE_PLUGIN} stands beside the exe")


def build_reader(folder):
    """clipboard_text.exe, built beside this script's output."""
    reader = os.path.join(folder, "clipboard_text.exe")
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "clipboard_text.c")
    result = subprocess.run(["x86_64-w64-mingw32-gcc-posix", "-O2", "-Wall", "-Wextra",
                             "-Wpedantic", "-Werror", "-s", "-o", reader, source],
                            capture_output=True)
    if result.returncode != 0:
        raise Failure(f"cannot build {reader}: {result.stderr.decode(errors='replace')}")
    return reader


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="cellforge.exe, with its DLLs beside it")
    parser.add_argument("--prefix", required=True, help="the Wine prefix (created if missing)")
    parser.add_argument("--shots", required=True, help="folder for screenshots and logs")
    parser.add_argument("--version", required=True, help="the version the exe must carry")
    args = parser.parse_args()

    missing = [tool for tool in REQUIRED_TOOLS if not shutil.which(tool)]
    if missing:
        print(f"missing tools: {' '.join(missing)} (script/windows installs them)")
        return 1
    os.makedirs(args.shots, exist_ok=True)
    try:
        check_resources(os.path.abspath(args.program), args.version, args.shots)
        check_style_plugin(os.path.abspath(args.program))
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1

    def stop(signum, _frame):
        raise Failure(f"stopped by signal {signum}")

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(signum, stop)
    signal.alarm(RUN_DEADLINE)

    desktop = WineDesktop(args.shots, os.path.abspath(args.prefix))
    try:
        reader = build_reader(args.shots)
        drive(desktop, os.path.abspath(args.program), reader)
    except Failure as failure:
        log(f"FAILED: {failure}")
        try:
            desktop.shot("failure")
        except Exception as error:  # the display may be what failed
            log(f"no failure screenshot: {error}")
        return 1
    finally:
        signal.alarm(0)
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, signal.SIG_IGN)  # let the clean-up finish
        desktop.stop_all()
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
