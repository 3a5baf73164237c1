#!/usr/bin/python3
"""Drives the program under weston, Wayland's reference compositor, and checks its title bars.

weston runs nested in a private Xvfb display (its X11 back end and pixman renderer), which
gives it a keyboard and a pointer that xdotool drives; the pictures are taken of the X display.
On Wayland Qt draws the windows' title bars itself. Checked, by keys and clicks: the main
window shows maximized; Help > About, Create > Units and Create > Ships open by their access
keys, and Escape takes the ships dialog back; every window's title bar shows the boxes the
window has and its caption whole; a click on a maximize box maximizes the window and a second
restores it, and the program goes on; the About window and the units dialog, whose title bars
are the program's own (Qt's would show boxes they have not), move when their title bars are
dragged and go back by their close boxes; every window tells the compositor the desktop
entry's name as its app id (read from the protocol's log, WAYLAND_DEBUG); Ctrl+Q ends it with
status 0, and it prints nothing besides that log. Every process started here is ended by its
process id.
"""

import argparse
import collections
import glob
import itertools
import os
import re
import shutil
import subprocess
import sys
import time

from desktop import Desktop, Failure, log, poll

# weston's output, at the top left of the X display; the X pointer waits outside it.
OUTPUT = (1200, 960)
POINTER_OUTSIDE = (1270, 1015)
BACKGROUND = bytes((0x33, 0x66, 0x99))
WESTON_INI = f"""[core]
idle-time=0

[shell]
background-color=0xff{BACKGROUND.hex()}
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""
# libwayland's log of the client's requests and events (WAYLAND_DEBUG=client): one line each,
# starting with a time stamp in brackets; an object is "xdg_toplevel@25" in libwayland 1.21
# (Debian 12) and "xdg_toplevel#25" in 1.23 (Debian 13).
# libwayland's log lines start with "[seconds.micros]". Its event thread and the
# program's main thread write them at once, so a line may be torn anywhere by another
# ("[1465721[1466160.398] wl_pointer…"), and the rest of the first comes on a line of its
# own ("307] {Default Queue} wl_surface#27.enter(…)", "rface#28.attach(…)", "0, 0)"). A
# piece of a log line starts with its time stamp or an arrow, names a request or event
# ("#12.release(") or is the end of one's arguments.
PROTOCOL_LINE = re.compile(r"^\[*\s*\d|^\d*\.?\d*\]\s|^\s*->|[#@]\d+\.\w+\(|^[^()]*\)$")
# The program ending itself where Qt's teardown hangs.
TEARDOWN_LEFT = re.compile(r"Qt's teardown did not end within \d+ s; ended without it")
APP_ID_REQUEST = re.compile(r'xdg_toplevel[@#]\d+\.set_app_id\("([^"]*)"\)')
# The compositor giving a surface the keyboard focus, or taking it away.
KEYBOARD_FOCUS = re.compile(r"wl_keyboard[@#]\d+\.(enter|leave)\(\d+, (wl_surface[@#]\d+|nil)")
# A maximized main window's editor covers nearly the whole width of the output.
MIN_WHITE_SHARE = 0.9

# Qt's title bar on Wayland: 30 pixels high above the client area, with a border of 3
# pixels on the other sides; the window's icon (22 pixels) 5 pixels in from the left; its
# boxes 18 pixels square, 5 apart, the close box 8 pixels in from the right, then the
# maximize box, then the minimize box; the caption centred in 14-pixel text, clipped 5
# pixels before the leftmost box.
TITLE_BAR_HEIGHT = 30
BORDER = 3
ICON_RIGHT = BORDER + 5 + 22
BOX = 18
BOX_GAP = 5
BOX_RIGHT_MARGIN = 8
BOXES = ("close", "maximize", "minimize")
CAPTION_FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CAPTION_PIXELS = 14
CAPTION_TOLERANCE = 0.1
# Dark pixels that a drawn box's sign has at least (a close box's cross has some 40).
MIN_BOX_INK = 12
# An inactive window's title bar draws its signs in light grey (some 190 a channel) on 239.
INACTIVE_INK = range(3 * 150, 3 * 215)

# keys: how the main window opens it; back: the keys that take it back, where the close box
# of a title bar of the program's own does not (a window without all three boxes has one).
Window = collections.namedtuple("Window", "title keys back boxes")
MAIN = Window("Cellforge", None, None, {"minimize", "maximize", "close"})
WINDOWS = {
    "about": Window("About Cellforge", ("alt+h", "a"), None, {"close"}),
    "units": Window("Create Units", ("alt+c", "u"), None, {"minimize", "close"}),
    "ships": Window("Create ships", ("alt+c", "s"), ("Escape",),
                    {"minimize", "maximize", "close"}),
}
# What the toolkit is known to do otherwise, told before the check's verdict.
KNOWN_TOOLKIT_LIMITS = []


class Picture:
    """The output as the X display shows it, as RGB rows."""

    def __init__(self, desktop):
        self.shots = desktop.shots
        path = desktop.shot("picture", path=os.path.join(desktop.runtime, "picture.png"),
                            quiet=True)
        result = subprocess.run(["convert", path, "-crop", f"{OUTPUT[0]}x{OUTPUT[1]}+0+0",
                                 "+repage", "-depth", "8", "rgb:-"], capture_output=True,
                                check=True)
        self.path = path
        self.pixels = result.stdout

    def keep(self, name):
        """Copies the picture into the shots folder; returns its name there."""
        shutil.copy(self.path, os.path.join(self.shots, name))
        return name

    def rgb(self, x, y):
        start = (y * OUTPUT[0] + x) * 3
        return self.pixels[start:start + 3]

    def is_ink(self, x, y):
        return sum(self.rgb(x, y)) < 3 * 128

    def is_inactive_ink(self, x, y):
        return sum(self.rgb(x, y)) in INACTIVE_INK

    def white_share_of_middle_row(self):
        y = OUTPUT[1] // 2
        return sum(1 for x in range(OUTPUT[0]) if self.rgb(x, y) == b"\xff\xff\xff") / OUTPUT[0]

    def window_frame(self):
        """(left, top, right, bottom) of the one window shown: the rows and columns with more
        than a pointer's worth of pixels other than the background."""
        def lines(scale, length):
            counts = subprocess.run(
                ["convert", self.path, "-crop", f"{OUTPUT[0]}x{OUTPUT[1]}+0+0", "+repage",
                 "-fill", "black", "-opaque", f"#{BACKGROUND.hex()}", "-fill", "white",
                 "+opaque", "black", "-scale", scale, "-depth", "8", "gray:-"],
                capture_output=True, check=True).stdout
            return [i for i, share in enumerate(counts) if share * length > 20 * 255]
        columns = lines(f"{OUTPUT[0]}x1!", OUTPUT[1])
        rows = lines(f"1x{OUTPUT[1]}!", OUTPUT[0])
        if not columns or not rows:
            return None
        return columns[0], rows[0], columns[-1], rows[-1]

    def ink_columns(self, left, right, top, bottom):
        return [x for x in range(left, right + 1)
                if any(self.is_ink(x, y) for y in range(top, bottom + 1))]


def box_left(frame, slot):
    """The left edge of the box in a slot, counted from the right: a window's boxes stand
    close, maximize, minimize from the right, those it has."""
    return frame[2] + 1 - BOX_RIGHT_MARGIN - (slot + 1) * BOX - slot * BOX_GAP


def box_ink(picture, frame, slot, is_ink):
    top = frame[1] + (TITLE_BAR_HEIGHT - BOX) // 2
    left = box_left(frame, slot)
    return sum(1 for x in range(left, left + BOX) for y in range(top, top + BOX)
               if is_ink(x, y))


def drawn_boxes(picture, frame):
    """How many boxes the title bar shows, side by side from the right: on a narrow window
    the caption may reach into the place of a box it has not."""
    return next((slot for slot in range(len(BOXES))
                 if box_ink(picture, frame, slot, picture.is_ink) < MIN_BOX_INK), len(BOXES))


def drawn_inactive(picture, frame):
    """Whether the title bar is drawn as an inactive window's: its close box in grey alone."""
    return box_ink(picture, frame, 0, picture.is_ink) < MIN_BOX_INK <= \
        box_ink(picture, frame, 0, picture.is_inactive_ink)


def caption_width(text):
    """The width of the caption's ink as Qt's title bar sets it."""
    result = subprocess.run(["convert", "-background", "white", "-fill", "black", "-font",
                             CAPTION_FACE, "-pointsize", str(CAPTION_PIXELS), "-density", "72",
                             f"label:{text}", "-trim", "-format", "%w", "info:"],
                            capture_output=True, check=True)
    return int(result.stdout)


def shows_own_boxes(window):
    """Whether a picture shows the window's title bar with every box the window has."""
    return lambda frame, picture: drawn_boxes(picture, frame) >= len(window.boxes)


def check_title_bar(picture, frame, window):
    """Its own boxes are drawn, and only they, and its caption whole."""
    drawn = drawn_boxes(picture, frame)
    if drawn != len(window.boxes):
        raise Failure(f"{window.title!r} shows {drawn} boxes, not its "
                      f"{' and '.join(sorted(window.boxes))} ({picture.keep('wayland-failure.png')})")
    leftmost = box_left(frame, drawn - 1)
    columns = picture.ink_columns(frame[0] + ICON_RIGHT + 1, leftmost - 1, frame[1],
                                  frame[1] + TITLE_BAR_HEIGHT - 1)
    drawn_width = columns[-1] - columns[0] + 1 if columns else 0
    expected = caption_width(window.title)
    if abs(drawn_width - expected) > CAPTION_TOLERANCE * expected:
        raise Failure(f"{window.title!r}: its caption's ink is {drawn_width} pixels wide, "
                      f"the caption {expected} ({picture.keep('wayland-failure.png')})")
    log(f"{window.title!r}: {drawn} boxes, caption {drawn_width} pixels of ink "
        f"({expected} expected)")


class WestonDesktop(Desktop):
    """A private X display with weston on it, and the program on weston."""

    # Each key held down for 100 ms, as a user's is. A menu that a key drops down grabs
    # the keyboard with the serial of that key's press, and weston refuses the grab (and
    # closes the menu, popup_done) once a later key event has come: a slow program (Qt
    # 6.8.2 under AddressSanitizer) was not done before the key went up 10 ms later.
    key_delay = "200"

    def start_weston(self):
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as ini:
            ini.write(WESTON_INI)
        # The first name free in the desktop's own runtime folder, which no other
        # desktop shares.
        self.socket = next(f"wayland-{n}" for n in itertools.count()
                           if not os.path.exists(os.path.join(self.runtime, f"wayland-{n}")))
        weston = self.start("weston", [
            "weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={self.socket}",
            f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}", f"--config={config}"])
        self.wait_bring_up("weston's socket", weston, "weston", lambda: os.path.exists(
            os.path.join(self.runtime, self.socket)))
        output = self.wait_bring_up("weston's window on the X display", weston, "weston",
                                    lambda: self.run("xdotool", "search", "--class",
                                                     "Weston Compositor",
                                                     check=False).stdout.split())
        self.output_window = output[0].decode()
        self.park_pointer()

    def park_pointer(self):
        """weston draws its pointer where the X pointer left its output: at a corner."""
        self.run("xdotool", "mousemove", str(OUTPUT[0] - 1), str(OUTPUT[1] - 1))
        time.sleep(0.1)
        self.run("xdotool", "mousemove", *map(str, POINTER_OUTSIDE))
        self.run("xdotool", "windowfocus", "--sync", self.output_window)

    def start_program(self, program, log_name="cellforge-wayland"):
        env = {key: value for key, value in self.env.items() if key != "DISPLAY"}
        env.update(WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
        self.program_log = self.log_path(log_name)
        self.program = self.start(log_name, [program], env=env)
        return self.program

    def program_output(self, whole=False):
        if not whole:
            return super().program_output()
        try:
            with open(self.program_log, errors="replace") as output:
                return output.read()
        except OSError:
            return ""

    def main_window_focused(self):
        """Whether the compositor has given the keyboard to the main window as it shows
        now. The program makes the main window's surface anew on its way back from a dialog,
        and ids come again: the main window is the surface under the last toplevel titled
        as it is, and the last keyboard event must be an enter of that surface after it was
        made."""
        log = self.program_output(whole=True)

        def last(pattern, before=None):
            found = list(re.finditer(pattern, log[:before]))
            return found[-1] if found else None

        titled = last(r"xdg_toplevel[@#](\d+)\.set_title\(" + re.escape(f'"{MAIN.title}"'))
        toplevel = titled and last(r"xdg_surface[@#](\d+)\.get_toplevel\(new id xdg_toplevel[@#]"
                                   + titled.group(1) + r"\)", titled.start())
        made = toplevel and last(r"get_xdg_surface\(new id xdg_surface[@#]" + toplevel.group(1)
                                 + r", (wl_surface[@#]\d+)\)", toplevel.start())
        focus = last(KEYBOARD_FOCUS)
        return bool(made and focus and focus.group(1) == "enter" and
                    focus.start() > made.start() and focus.group(2) == made.group(1))

    def end_by_ctrl_q(self, known):
        """Ctrl+Q, as a user ends the program, so that a sanitized build checks for leaks on
        its way out: it must end with status 0. Qt 6.8.2's Wayland plug-in now and then never
        finishes its own teardown (the main thread waits in ~QWaylandDisplay for the
        plug-in's event thread, which waits in wl_display_read_events for a read that never
        comes): the program then ends itself 3 s after its own teardown, with its status,
        and says so; that is told as known, since a sanitized build checked no leaks then."""
        self.key("ctrl+q")
        try:
            poll("the program to end", lambda: self.program.poll() is not None)
        except Failure as failure:
            if self.hangs_in_wayland_teardown():
                raise Failure(f"{failure}: it hangs in Qt's Wayland teardown") from None
            raise
        if self.program.returncode != 0:
            raise Failure(f"Ctrl+Q ended the program with status {self.program.returncode}")
        if TEARDOWN_LEFT.search(self.program_output(whole=True)):
            known.append("Qt's Wayland teardown did not end after Ctrl+Q; the program ended "
                         "without it")

    def hangs_in_wayland_teardown(self):
        """Whether the program has begun Qt's Wayland teardown (it gave up the shell) and
        waits there, its main thread and the plug-in's event thread both on a futex."""
        if not re.search(r"-> xdg_wm_base#\d+\.destroy\(\)", self.program_output(whole=True)):
            return False
        waits = {}
        for task in glob.glob(f"/proc/{self.program.pid}/task/*"):
            try:
                with open(f"{task}/comm") as comm, open(f"{task}/wchan") as wchan:
                    waits[comm.read().strip()] = wchan.read().strip()
            except OSError:
                return False
        log(f"the program's threads wait in: {waits}")
        return "futex" in waits.get("cellforge", "") and \
            "futex" in waits.get("WaylandEventThr", "")

    def printed(self):
        """The end of what the program printed besides libwayland's log."""
        lines = self.program_output(whole=True).splitlines()
        return "\n".join(line for line in lines if not PROTOCOL_LINE.search(line)
                         and not TEARDOWN_LEFT.search(line)).strip()[-4000:]

    def click_box(self, frame, box):
        # Qt's title bar takes a press only where it has seen the pointer arrive. The
        # maximize box stands next to the close box, where there is one.
        self.run("xdotool", "mousemove", str(box_left(frame, BOXES.index(box)) + BOX // 2),
                 str(frame[1] + TITLE_BAR_HEIGHT // 2), "sleep", "0.2", "click", "1")
        self.park_pointer()

    def wait_frame(self, what, accept):
        """Pictures the output until its one window's frame is accepted; returns both."""
        seen = [None, None]

        def attempt():
            seen[0] = Picture(self)
            seen[1] = seen[0].window_frame()
            return seen[1] and accept(seen[1], seen[0])

        try:
            self.poll(what, attempt)
        except Failure as failure:
            kept = seen[0].keep("wayland-failure.png") if seen[0] else "no picture"
            inactive = seen[1] and drawn_inactive(seen[0], seen[1])
            raise Failure(f"{failure}; the window's frame last seen: {seen[1]}"
                          f"{', its title bar drawn inactive' if inactive else ''} ({kept})") from None
        return seen[0], seen[1]


def is_maximized(frame, _picture=None):
    return frame == (0, 0, OUTPUT[0] - 1, OUTPUT[1] - 1)


def wait_main_maximized(desktop):
    share = [0.0]

    def editor_across(frame, picture):
        share[0] = picture.white_share_of_middle_row()
        return is_maximized(frame) and share[0] >= MIN_WHITE_SHARE and \
            shows_own_boxes(MAIN)(frame, picture)

    try:
        shown = desktop.wait_frame("the maximized main window", editor_across)
    except Failure as error:
        raise Failure(f"{error}; white across the middle: {share[0]:.0%}, boxes drawn or "
                      "not") from None
    # The compositor gives the keyboard back a moment after the window shows again: keys
    # before that go nowhere.
    desktop.poll("the main window to have the keyboard focus", desktop.main_window_focused)
    return shown


def drag_by_title_bar(desktop, window, frame):
    """The program's own title bar moves its window when dragged, as Qt's does."""
    x, y = (frame[0] + frame[2]) // 2, frame[1] + TITLE_BAR_HEIGHT // 2
    desktop.run("xdotool", "mousemove", str(x), str(y), "sleep", "0.2", "mousedown", "1")
    for step in range(1, 5):
        desktop.run("xdotool", "mousemove", str(x - 15 * step), str(y - 10 * step))
        time.sleep(0.05)
    desktop.run("xdotool", "mouseup", "1")
    desktop.park_pointer()
    moved = (frame[0] - 60, frame[1] - 40, frame[2] - 60, frame[3] - 40)
    desktop.wait_frame(f"{window.title!r} dragged by its title bar",
                       lambda shown, _: shown == moved)
    log(f"{window.title!r}: its title bar moved it when dragged")
    return moved


def maximize_and_restore(desktop, window, frame):
    """The maximize box maximizes the window and a second click restores it where it was;
    a window without one shows none (check_title_bar) and has none to click."""
    if "maximize" not in window.boxes:
        log(f"{window.title!r} shows no maximize box")
        return
    desktop.click_box(frame, "maximize")
    _, maximized = desktop.wait_frame(f"{window.title!r} maximized",
                                      lambda shown, _: is_maximized(shown))
    desktop.click_box(maximized, "maximize")
    desktop.wait_frame(f"{window.title!r} restored", lambda shown, _: shown == frame)
    log(f"{window.title!r}: its maximize box maximized it and restored it")


def check_app_ids(output, app_id, windows):
    """Every window the program made told the compositor app_id, and nothing else."""
    told = APP_ID_REQUEST.findall(output)
    if len(told) < windows or set(told) != {app_id}:
        raise Failure(f"the program's windows told the compositor the app ids {told}, not "
                      f"{app_id!r} for each of its {windows} windows")
    log(f"all {len(told)} windows told the compositor the app id {app_id!r}")


def drive(desktop, program, app_id):
    desktop.start_display()
    desktop.start_weston()
    desktop.start_program(program)
    picture, frame = wait_main_maximized(desktop)
    picture.keep("wayland-main-window.png")
    check_title_bar(picture, frame, MAIN)
    # Restored by its maximize box, then maximized by it again.
    desktop.click_box(frame, "maximize")
    _, restored = desktop.wait_frame("the main window restored",
                                     lambda shown, _: not is_maximized(shown))
    desktop.click_box(restored, "maximize")
    wait_main_maximized(desktop)
    log("the main window's maximize box restored it and maximized it")

    for name, window in WINDOWS.items():
        desktop.key(*window.keys)
        picture, frame = desktop.wait_frame(
            f"{window.title!r} shown with the boxes it has",
            lambda shown, shot: not is_maximized(shown) and shows_own_boxes(window)(shown, shot))
        picture.keep(f"wayland-{name}.png")
        check_title_bar(picture, frame, window)
        maximize_and_restore(desktop, window, frame)
        if len(window.boxes) < len(BOXES):
            # The program's own title bar: dragged, then its close box takes the window back.
            moved = drag_by_title_bar(desktop, window, frame)
            desktop.click_box(moved, "close")
            wait_main_maximized(desktop)
            log(f"the close box of its own title bar took {window.title!r} back")
            continue
        desktop.key(*window.back)
        wait_main_maximized(desktop)
        log(f"{'+'.join(window.back)} took {window.title!r} back to the main window")

    desktop.end_by_ctrl_q(KNOWN_TOOLKIT_LIMITS)
    check_app_ids(desktop.program_output(whole=True), app_id, 1 + len(WINDOWS))
    printed = desktop.printed()
    if printed:
        raise Failure(f"the program printed:\n{printed}")


def run_check(description, drive, name, passed, known):
    """The command line of a check under weston: the program and the shots folder, then
    drive(desktop, program) on a desktop of its own; prints what is known, then PASS, or
    FAIL with the program's output. Returns the exit status."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--desktop-entry", required=True,
                        help="the program's desktop entry, whose name its windows tell as app id")
    args = parser.parse_args()
    app_id = os.path.basename(args.desktop_entry).removesuffix(".desktop")
    missing = [tool for tool in ("weston", "Xvfb", "xdotool", "import", "convert")
               if not shutil.which(tool)]
    if missing:
        print(f"missing tools: {' '.join(missing)} (script/bootstrap installs them)")
        return 1
    os.makedirs(args.shots, exist_ok=True)
    desktop = WestonDesktop(args.shots, name=name.replace(" ", "-"))
    try:
        drive(desktop, os.path.abspath(args.program), app_id)
    except (Failure, subprocess.SubprocessError, OSError) as error:
        print(f"FAIL {name}: {error}", flush=True)
        output = desktop.printed()
        if output:
            print(f"--- the program's output ---\n{output}", flush=True)
        return 1
    finally:
        desktop.stop_all()
    for limit in known:
        print(f"known: {limit}", flush=True)
    print(f"PASS {name}: {passed}", flush=True)
    return 0


def main():
    return run_check(__doc__, drive, "wayland",
                     "every window's title bar has its own boxes and its caption, and "
                     "maximizes without ending the program", KNOWN_TOOLKIT_LIMITS)


if __name__ == "__main__":
    sys.exit(main())
