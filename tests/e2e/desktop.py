"""A private X desktop for driving the real Cellforge program as a user would.

Only keys and clicks (xdotool) go in; results come back only through the
clipboard (xclip), window titles and geometry (xdotool, xprop, xwininfo),
screenshots (ImageMagick) and the accessibility tree (atspi_probe.py, read as
a screen reader reads it).

Every process started here is ended by its process id when the desktop stops;
whatever a run leaves behind, however it ends (even by SIGKILL), a guard
process ends once the run has gone (guard_run).
"""

import contextlib
import ctypes
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

POLL_SECONDS = 0.05
STEP_DEADLINE = 10.0
# A desktop's server, window manager and buses coming up, or the window manager
# restarting: no measurement, so a wait long enough for any machine, which ends
# at once when the process it waits for ends.
BRING_UP_DEADLINE = 120.0
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")
# pyatspi is Debian's, not that of whichever Python runs the suite.
SYSTEM_PYTHON = "/usr/bin/python3"
# Set in the environment of every process a run starts, and of those on one desktop.
RUN_VARIABLE = "CELLFORGE_E2E_RUN"
DESKTOP_VARIABLE = "CELLFORGE_E2E_DESKTOP"

REQUIRED_TOOLS = [
    "Xvfb", "jwm", "xdotool", "xclip", "import", "convert", "xprop", "xwininfo", "dbus-daemon",
    "dbus-send", "/usr/libexec/at-spi-bus-launcher", "setxkbmap",
]


class Failure(Exception):
    pass


_log_state = threading.local()
_print_lock = threading.Lock()
STARTED = time.monotonic()


def log(message):
    """Logs into the running row's own log when there is one, else to stdout."""
    line = f"[{time.monotonic() - STARTED:6.2f}s] {message}"
    sink = getattr(_log_state, "sink", None)
    if sink is not None:
        sink.append(line)
    else:
        with _print_lock:
            print(line, flush=True)


def set_log_sink(sink):
    _log_state.sink = sink


def poll(what, attempt, deadline=STEP_DEADLINE):
    """Calls attempt() every POLL_SECONDS until it returns something true."""
    end = time.monotonic() + deadline
    while True:
        result = attempt()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure(f"timed out after {deadline:.0f} s waiting for {what}")
        time.sleep(POLL_SECONDS)


class Desktop:
    """A private X display with a window manager, D-Bus and the accessibility bus."""

    def __init__(self, shots, name=None, screen=(1280, 1024)):
        """name, when given, goes before the names of the desktop's own logs in shots, so
        that desktops side by side keep theirs apart."""
        guard_run()
        self.shots = shots
        self.name = name
        # The screen's width and height in pixels.
        self.screen = screen
        # Screen pixels to one of the program's own, as a screen reader gives
        # places and sizes: QT_SCALE_FACTOR's (Qt 6.4.2 does not scale them).
        self.scale = 1
        # (name, Popen) for our children, in order of start.
        self.started = []
        self.env = dict(os.environ)
        for variable in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                         "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER", "XAUTHORITY", "DISPLAY"):
            self.env.pop(variable, None)
        self.runtime = tempfile.mkdtemp(prefix="cellforge-e2e-")
        os.chmod(self.runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.env["HOME"] = self.runtime
        self.env[DESKTOP_VARIABLE] = self.runtime
        self.shot_number = 0
        self.program = None
        self.program_log = os.path.join(shots, "cellforge.log")
        # What a screen reader lists the program by: its file's name.
        self.program_name = "cellforge"
        # What a fresh desktop shows and runs: the window manager's own top-level
        # windows, and the processes of the desktop itself.
        self.own_windows = set()
        self.own_processes = set()

    # --- processes -------------------------------------------------------

    def log_path(self, name):
        return os.path.join(self.shots, f"{self.name}-{name}.log" if self.name else f"{name}.log")

    def start(self, name, argv, env=None, pass_fds=(), log_path=None):
        with open(log_path or self.log_path(name), "wb") as logfile:
            try:
                process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                           stdout=logfile, stderr=subprocess.STDOUT,
                                           pass_fds=pass_fds)
            except OSError as error:
                raise Failure(f"cannot start {name}: {error}") from None
        self.started.append((name, process))
        return process

    def stop_all(self):
        began = time.monotonic()
        for name, process in reversed(self.started):
            end_process(name, process)
        self.started.clear()
        # And what its processes started in their turn: a daemon that detached, say.
        end_marked(DESKTOP_VARIABLE, self.runtime)
        log(f"stopped everything in {time.monotonic() - began:.2f} s")
        self.own_windows, self.own_processes = set(), set()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def run(self, *argv, check=True, deadline=STEP_DEADLINE):
        try:
            result = subprocess.run(argv, env=self.env, capture_output=True, timeout=deadline)
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(argv)} hung for {deadline:.0f} s") from None
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed: {result.stderr.decode(errors='replace')}")
        return result

    def read_from(self, name, process, stream):
        """The first line that a starting process writes to its end of a pipe, or a Failure
        if it ends, or writes nothing within BRING_UP_DEADLINE."""
        end = time.monotonic() + BRING_UP_DEADLINE
        said = b""
        while not said.endswith(b"\n"):
            ready, _, _ = select.select([stream], [], [], max(0.0, end - time.monotonic()))
            chunk = os.read(stream, 256) if ready else None
            if chunk is None:
                raise Failure(f"{name} said nothing within {BRING_UP_DEADLINE:.0f} s")
            if not chunk:
                process.wait(timeout=STEP_DEADLINE)
                raise Failure(f"{name} ended with status {process.returncode} as it started: "
                              f"{self.tail_of_log(name)}")
            said += chunk
        return said.decode().strip()

    def tail_of_log(self, name):
        try:
            with open(self.log_path(name), errors="replace") as output:
                return output.read()[-1000:].strip() or "(its log is empty)"
        except OSError:
            return "(no log)"

    def wait_bring_up(self, what, process, name, attempt):
        """Waits until attempt() is true, failing at once, with the process's log, when
        the process ends."""
        def alive_and_done():
            if process.poll() is not None:
                raise Failure(f"{name} ended with status {process.returncode} before "
                              f"{what}: {self.tail_of_log(name)}")
            return attempt()

        return poll(what, alive_and_done, BRING_UP_DEADLINE)

    # --- bring-up --------------------------------------------------------

    def start_display(self):
        """Xvfb on the first display number free at that moment: the server takes it and
        says which (-displayfd), so that two suites on one machine never meet. It does not
        reset when its last client leaves: a client connecting then would be refused."""
        read_end, write_end = os.pipe()
        try:
            server = self.start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-noreset",
                                         "-screen", "0", "{}x{}x24".format(*self.screen),
                                         "-nolisten", "tcp"],
                                pass_fds=(write_end,))
        finally:
            os.close(write_end)
        try:
            number = self.read_from("Xvfb", server, read_end)
        finally:
            os.close(read_end)
        if not number.isdigit():
            raise Failure(f"Xvfb gave no display number: {number!r}")
        self.env["DISPLAY"] = f":{number}"
        log(f"Xvfb is up on :{number}")

    def start_window_manager(self, config=None):
        """jwm, with its system configuration or with the configuration file given; up
        once it has mapped its tray (a dock window)."""
        wm = self.start("jwm", ["jwm", *(["-f", config] if config else [])])
        with XConnection(self.env["DISPLAY"]) as x:
            self.wait_bring_up("jwm to map its tray", wm, "jwm", x.docks)
            self.own_windows = {window for window, _, _ in x.shown_top_level_windows()}
        log("jwm is up")

    def restart_window_manager(self, config=None):
        """A new jwm in place of the running one; it takes on the windows that show."""
        for entry in [entry for entry in self.started if entry[0] == "jwm"]:
            self.started.remove(entry)
            end_process(*entry)
        # The server takes the old tray away once it sees its client gone.
        with XConnection(self.env["DISPLAY"]) as x:
            poll("the old jwm's tray to go", lambda: not x.docks(), BRING_UP_DEADLINE)
        self.start_window_manager(config)

    def start_buses(self):
        """A D-Bus session bus and the accessibility bus, each a child of ours."""
        read_end, write_end = os.pipe()
        try:
            bus = self.start("dbus-daemon", ["dbus-daemon", "--session", "--nofork",
                                             "--nopidfile", f"--print-address={write_end}"],
                             pass_fds=(write_end,))
        finally:
            os.close(write_end)
        try:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self.read_from("dbus-daemon", bus, read_end)
        finally:
            os.close(read_end)
        launcher = self.start("at-spi-bus-launcher",
                              ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

        def a11y_bus_named():
            reply = self.run("dbus-send", "--session", "--print-reply",
                             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus",
                             check=False)
            return b"boolean true" in reply.stdout

        self.wait_bring_up("the accessibility bus", launcher, "at-spi-bus-launcher",
                           a11y_bus_named)
        # Its registry, which the bus starts at the first use, belongs to the desktop too.
        address = self.run("dbus-send", "--session", "--print-reply=literal",
                           "--dest=org.a11y.Bus", "/org/a11y/bus",
                           "org.a11y.Bus.GetAddress").stdout.decode().strip()
        self.run("dbus-send", f"--bus={address}", "--print-reply",
                 "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                 "org.freedesktop.DBus.Peer.Ping")
        self.own_processes = set(marked_processes(DESKTOP_VARIABLE, self.runtime))
        log("D-Bus session and accessibility bus are up")

    def start_desktop(self):
        """The display, the window manager and the buses."""
        self.start_display()
        self.start_window_manager()
        self.start_buses()

    # --- between rows ------------------------------------------------------

    def park_pointer(self):
        """The pointer where a fresh display has it: at the screen's centre."""
        _, _, width, height = self.screen_geometry()
        self.run("xdotool", "mousemove", str(width // 2), str(height // 2))

    def end_own_processes(self):
        """Ends what was started on the desktop besides what a fresh one runs (its server,
        window manager and buses): another program that owns the clipboard, say; returns
        what it ended."""
        keep = self.own_processes | {process.pid for _, process in self.started}
        return end_marked(DESKTOP_VARIABLE, self.runtime, keep_descendants_of=keep)

    def left_over(self):
        """What a fresh desktop would not show now that no program runs on it: windows
        (a menu of the window manager, say), a grab of the pointer or the keyboard, a
        button or key held down; or why the desktop cannot be asked."""
        for name, process in self.started:
            if process.poll() is not None:
                return [f"{name} had ended with status {process.returncode}"]
        try:
            with XConnection(self.env["DISPLAY"]) as x:
                found = [f"a window {title!r} ({window:#x}"
                         + (", override-redirect)" if unmanaged else ")")
                         for window, title, unmanaged in x.shown_top_level_windows()
                         if window not in self.own_windows]
                found += x.grabs_and_held_input()
        except Failure as failure:
            return [str(failure)]
        return found

    def start_program(self, program, log_name="cellforge", extra_env=None):
        """Starts the program; extra_env: further environment variables, such as
        QT_SCALE_FACTOR."""
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.update(extra_env or {})
        # Named by the row alone: each row's own.
        self.program_log = os.path.join(self.shots, f"{log_name}.log")
        self.program_name = os.path.basename(program)
        self.program = self.start(log_name, [program], env=env, log_path=self.program_log)
        return self.program

    def stop_program(self):
        """Ends the program if it still runs, and forgets it."""
        for entry in list(self.started):
            if entry[1] is self.program:
                self.started.remove(entry)
        if self.program and self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(timeout=3)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        self.program = None

    def poll(self, what, attempt, deadline=STEP_DEADLINE):
        """poll(), failing at once if the program ends while it waits."""
        def attempt_while_running():
            if self.program and self.program.poll() is not None:
                raise Failure(f"the program ended with status {self.program.returncode} "
                              f"while waiting for {what}")
            return attempt()

        return poll(what, attempt_while_running, deadline)

    def wait_value(self, what, read, accept, deadline=STEP_DEADLINE, show=repr):
        """Polls read() until accept() takes its value; a timeout tells the last value read."""
        last = [None]

        def attempt():
            last[0] = read()
            return accept(last[0])

        try:
            self.poll(what, attempt, deadline)
        except Failure as failure:
            raise Failure(f"{failure}; last seen: {show(last[0])}") from None
        return last[0]

    def program_output(self):
        try:
            with open(self.program_log, errors="replace") as output:
                return output.read()[-4000:]
        except OSError:
            return ""

    # --- what a user sees and does --------------------------------------

    def active_window(self):
        """(id, title) of the active window, or None."""
        result = self.run("xdotool", "getactivewindow", check=False)
        if result.returncode != 0 or not result.stdout.strip():
            return None
        window = result.stdout.decode().strip()
        name = self.run("xdotool", "getwindowname", window, check=False)
        if name.returncode != 0:
            return None
        return window, name.stdout.decode().rstrip("\n")

    def wait_active(self, title):
        """Waits until the window titled exactly title is the active one; returns its id."""
        seen = []

        def attempt():
            active = self.active_window()
            if active and (not seen or seen[-1] != active[1]):
                seen.append(active[1])
            return active[0] if active and active[1] == title else None

        try:
            window = self.poll(f'"{title}" to be the active window', attempt)
        except Failure as failure:
            raise Failure(f"{failure}; active windows seen: {seen}") from None
        return window

    def visible_titles(self):
        result = self.run("xdotool", "search", "--onlyvisible", "--name", ".", check=False)
        titles = []
        for window in result.stdout.decode().split():
            name = self.run("xdotool", "getwindowname", window, check=False)
            if name.returncode == 0:
                titles.append(name.stdout.decode().rstrip("\n"))
        return sorted(titles)

    def wait_showing(self, title, behind=()):
        """Waits until title is active and, besides the windows behind it, the only one shown."""
        window = self.wait_active(title)
        expected = sorted([title, *behind])
        seen = [None]

        def attempt():
            seen[0] = self.visible_titles()
            return seen[0] == expected

        try:
            self.poll(f"only {expected} to be visible", attempt)
        except Failure as failure:
            raise Failure(f"{failure}; visible: {seen[0]}") from None
        return window

    # Milliseconds between two keys that xdotool sends, and its pause after a click
    # (100 ms unless told): a user's pace is slower still, and every step waits for
    # what it must see.
    key_delay = "20"
    click_delay = "40"

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", self.key_delay, *keys)

    def type(self, text):
        assert text.isascii(), "xdotool types only ASCII reliably"
        self.run("xdotool", "type", "--delay", self.key_delay, "--", text)  # text may start with "-"

    def size(self, window):
        """(width, height) of a window's client area."""
        fields = dict(line.partition("=")[::2] for line in self.run(
            "xdotool", "getwindowgeometry", "--shell", window).stdout.decode().splitlines())
        return int(fields["WIDTH"]), int(fields["HEIGHT"])

    def maximized(self, window):
        state = self.run("xprop", "-id", window, "_NET_WM_STATE", check=False).stdout.decode()
        return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state

    def wait_state(self, window, maximized):
        """Waits until the window manager holds the window maximized, or restored, and the
        program has laid the window out at the size that gives it (wait_laid_out)."""
        self.poll("the window to be " + ("maximized" if maximized else "restored"),
                  lambda: self.maximized(window) == maximized)
        self.wait_laid_out(window)

    def laid_out(self, window, nodes=None, title=None):
        """(client area, the program's own idea of it): the window's client rectangle as
        the X server has it, and as a screen reader finds the window's frame or dialog
        (in nodes, when given) of that title (the window's own, unless given)."""
        if title is None:
            title = self.run("xdotool", "getwindowname", window).stdout.decode().rstrip("\n")
        frames = [n["extents"] for n in nodes or self.nodes() if n["role"] in ("frame", "dialog")
                  and n["name"] == title and "showing" in n["states"]]
        return self.client_geometry(window), tuple(frames[0]) if frames else None

    def wait_laid_out(self, window):
        """Waits until the program lays the window out over the whole client area that the
        window manager gives it: the state alone tells nothing of where the editor is yet."""
        self.wait_value("the program to lay the window out at its size", lambda: self.laid_out(
            window), lambda seen: seen[0] == seen[1],
            show=lambda seen: f"client area {seen[0]}, laid out at {seen[1]}")

    def click_centre(self, window):
        x, y, width, height = self.client_geometry(window)
        self.click_at(x + width // 2, y + height // 2)

    def clipboard(self):
        result = self.run("xclip", "-o", "-selection", "clipboard", check=False)
        return result.stdout if result.returncode == 0 else None

    def shot(self, label, window=None, path=None, quiet=False, frame=True, area=None):
        """Saves a screenshot of the screen, of one window (with its frame, unless
        told otherwise) or of an area (x, y, width, height) of the screen; returns its path."""
        self.shot_number += 1
        path = path or os.path.join(self.shots, f"{self.shot_number:02d}-{label}.png")
        if window:
            self.run("import", "-window", window, *(["-frame"] if frame else []), path)
        elif area:
            x, y, width, height = area
            self.run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                     path)
        else:
            self.run("import", "-window", "root", path)
        if not quiet:
            log(f"screenshot {path}")
        return path

    # --- the accessibility tree ------------------------------------------

    def nodes(self, deadline=STEP_DEADLINE):
        """Every accessible node of the program, read afresh (see atspi_probe.py)."""
        try:
            result = self.run(SYSTEM_PYTHON, PROBE, self.program_name, check=False,
                              deadline=deadline)
        except Failure:
            # The probe waits on the program's answers: a program that hangs hangs it.
            raise Failure(f"the program did not answer the accessibility bus within "
                          f"{deadline:.0f} s") from None
        if result.returncode != 0:
            return []
        return json.loads(result.stdout)

    def wait_answering(self, what, deadline):
        """Waits until the program answers the accessibility bus again after a long task."""
        def answers():
            try:
                return bool(self.nodes(deadline=1))
            except Failure:
                return False

        self.poll(what, answers, deadline)

    def find(self, role, name=None, showing=True, deadline=STEP_DEADLINE):
        """The first node of that role (and name) that is showing, or None."""
        for node in self.nodes(deadline):
            if node["role"] == role and (name is None or node["name"] == name) and \
                    (not showing or "showing" in node["states"]):
                return node
        return None

    def wait_node(self, role, name=None):
        return self.poll(f"the {role} {name!r} to show", lambda: self.find(role, name))

    def click_node(self, node, button="1"):
        x, y, width, height = (value * self.scale for value in node["extents"])
        self.click_at(x + width // 2, y + height // 2, button)

    def click_at(self, x, y, button="1"):
        self.run("xdotool", "mousemove", str(x), str(y), "click", "--delay", self.click_delay,
                 button)

    def pointer(self):
        out = self.run("xdotool", "getmouselocation", "--shell").stdout.decode()
        found = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(found["X"]), int(found["Y"])

    def rest_pointer(self, x, y, beside):
        """Brings the pointer to rest at x, y from the point `beside`, as a user's comes to
        rest on a control and its tooltip shows. On a busy machine the two moves reach the
        program as one, and Qt drops a move that ends where the pointer last stood, so the
        resting point is never the one where the pointer stands now."""
        if (x, y) == self.pointer():
            x += 1
        self.run("xdotool", "mousemove", str(beside[0]), str(beside[1]))
        self.run("xdotool", "mousemove", str(x), str(y))

    def menu_states(self, names):
        """{item: enabled} for the named items of the menu that is open."""
        states = {}
        for node in self.nodes():
            if node["role"] == "menu item" and node["name"] in names and \
                    "showing" in node["states"]:
                states[node["name"]] = "enabled" in node["states"]
        return states if len(states) == len(names) else None

    def open_menu_by_mouse(self, *path):
        """Clicks through the menu bar: the menu's title, then each item on the way."""
        for name in path:
            self.click_node(self.wait_node("menu item", name))

    def set_field(self, field, text):
        """Clicks into a field (a node, or an accessible name) and replaces its text by typing."""
        self.click_node(self.wait_node("text", field) if isinstance(field, str) else field)
        self.key("End", "shift+Home", "BackSpace")
        if text:
            self.type(text)

    # --- geometry ----------------------------------------------------------

    def client_geometry(self, window):
        """(x, y, width, height) of a window's client area on the screen."""
        info = self.run("xwininfo", "-id", window).stdout.decode()
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def frame_extents(self, window):
        """(left, right, top, bottom) that the window manager's frame adds."""
        out = self.run("xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False).stdout
        numbers = out.decode().partition("=")[2].split(",")
        return tuple(int(n) for n in numbers) if len(numbers) == 4 else (0, 0, 0, 0)

    def frame_geometry(self, window):
        x, y, width, height = self.client_geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def screen_geometry(self):
        width, height = self.run("xdotool", "getdisplaygeometry").stdout.decode().split()
        return 0, 0, int(width), int(height)

    # jwm draws its title-bar buttons as squares at the right end of the title
    # bar, close outermost, then maximize, then minimize; the window menu's icon
    # stands at the left end.
    TITLE_BUTTON_STEP = 25

    def title_bar_point(self, window, which):
        x, y, width, _ = self.client_geometry(window)
        top = self.frame_extents(window)[2]
        middle = y - top // 2
        places = {"close": x + width - 13, "maximize": x + width - 13 - self.TITLE_BUTTON_STEP,
                  "minimize": x + width - 13 - 2 * self.TITLE_BUTTON_STEP, "icon": x + 10,
                  "middle": x + width // 2}
        return places[which], middle

    def click_title_bar(self, window, which):
        self.click_at(*self.title_bar_point(window, which))

    def top_level_count(self):
        return len(self.run("xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", "",
                            check=False).stdout.split())

    def close_by_window_menu(self, window, by):
        """Close from jwm's window menu, opened by Alt+F2 or a click on the title bar's icon."""
        before = self.top_level_count()
        if by == "mouse":
            self.click_title_bar(window, "icon")
        else:
            # jwm's menu takes the item under the pointer as chosen, and the Up below counts
            # from the one chosen: the pointer stays clear of where the menu and its
            # submenus show, below the title bar's icon.
            self.run("xdotool", "mousemove", "0", "0")
            self.key("alt+F2")
        # jwm's menu takes no keys before it is mapped, as a top-level window of its own.
        self.poll("jwm's window menu to show", lambda: self.top_level_count() > before)
        self.key("Up", "Return")  # from the top of the menu up to its last item: Close

    def drag_title_bar(self, window, dx, dy):
        x, y = self.title_bar_point(window, "middle")
        self.run("xdotool", "mousemove", str(x), str(y), "mousedown", "1")
        for step in range(1, 5):
            self.run("xdotool", "mousemove", str(x + dx * step // 4), str(y + dy * step // 4))
            time.sleep(POLL_SECONDS)
        self.run("xdotool", "mouseup", "1")

    # --- pictures ----------------------------------------------------------

    def pixels(self, x, y, width, height):
        """The screen's RGB bytes in that rectangle, row by row."""
        result = self.run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                          "+repage", "-depth", "8", "rgb:-")
        return result.stdout

    def picture(self):
        """A small PNG picture, as another program may put on the clipboard."""
        return self.run("convert", "-size", "8x8", "xc:red", "png:-").stdout

    def set_clipboard(self, data, target=None):
        """Makes xclip own the clipboard with data (text, unless another target is named),
        so that a later copy shows as a change."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard",
                        *(["-t", target] if target else [])], input=data,
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=STEP_DEADLINE, check=True)

    @contextlib.contextmanager
    def stuck_clipboard_owner(self, text):
        """xclip owns the clipboard with text, then stops (SIGSTOP): it never answers a
        request until the block ends, when it is continued and ended."""
        owner = subprocess.Popen(["xclip", "-i", "-selection", "clipboard", "-quiet"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, env=self.env)
        try:
            owner.stdin.write(text)
            owner.stdin.close()
            poll("xclip to own the clipboard", lambda: self.clipboard() == text)
            os.kill(owner.pid, signal.SIGSTOP)
            log(f"xclip (pid {owner.pid}) owns the clipboard and is stopped")
            yield owner
        finally:
            owner.kill()  # SIGKILL ends a stopped process too
            owner.wait()

    @contextlib.contextmanager
    def keyboard_layout(self, layout):
        """The display's keyboard layout for the block; the one before it afterwards."""
        query = self.run("setxkbmap", "-query").stdout.decode()
        before = dict(line.split(":", 1) for line in query.splitlines() if ":" in line)
        self.run("setxkbmap", layout)
        try:
            yield
        finally:
            self.run("setxkbmap", before.get("layout", "us").strip())


# How AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer begin a report.
SANITIZER_MARKERS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
REPORT_LINES = 60


def sanitizer_report(log_path):
    """The first sanitizer report in a program's log, from its first line on, or ""."""
    try:
        with open(log_path, errors="replace") as output:
            lines = output.read().splitlines()
    except OSError:
        return ""
    for number, line in enumerate(lines):
        if any(marker in line for marker in SANITIZER_MARKERS):
            return "\n".join(lines[number:number + REPORT_LINES])
    return ""


def end_process(name, process):
    """Ends a child of ours: SIGTERM, then SIGKILL if it ignores it."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            log(f"{name} ignored SIGTERM; killing it")
            process.kill()
            process.wait()


def processes():
    """{pid: (parent pid, command name, environment)} of the processes we may look into."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read()
            with open(f"/proc/{entry}/environ", "rb") as environ:
                environment = environ.read().split(b"\0")
        except OSError:  # ended, or not ours to read
            continue
        name, _, rest = fields.partition(b" (")[2].rpartition(b") ")
        state, parent = rest.split()[:2]
        if state != b"Z":  # a zombie has ended, whoever reaps it
            found[int(entry)] = (int(parent), name.decode(errors="replace"), environment)
    return found


def marked_processes(variable, value, table=None):
    """The processes whose environment sets variable to value, but for this one."""
    mark = f"{variable}={value}".encode()
    return [pid for pid, (_, _, environment) in (table or processes()).items()
            if mark in environment and pid != os.getpid()]


def end_marked(variable, value, keep_descendants_of=()):
    """Ends every process whose environment sets variable to value, but for those
    below the processes keep_descendants_of (themselves included); returns
    "name (pid)" of each."""
    table = processes()

    def kept(pid):
        seen = set()
        while pid in table and pid not in seen:
            if pid in keep_descendants_of:
                return True
            seen.add(pid)
            pid = table[pid][0]
        return False

    marked = [pid for pid in marked_processes(variable, value, table) if not kept(pid)]
    for pid in marked:
        with contextlib.suppress(ProcessLookupError):
            os.kill(pid, signal.SIGTERM)
    end = time.monotonic() + 3
    while marked and time.monotonic() < end and not processes().keys().isdisjoint(marked):
        time.sleep(POLL_SECONDS)
    for pid in marked:
        with contextlib.suppress(ProcessLookupError):
            os.kill(pid, signal.SIGKILL)
    return [f"{table[pid][1]} ({pid})" for pid in marked]


_guard = {}
_guard_lock = threading.Lock()


def guard_run():
    """Once per process: marks the environment of everything the run starts, and starts
    a guard, outside the run's process tree, that ends whatever still carries the mark
    once the run has ended, by any signal (CTest's SIGKILL at its time limit too)."""
    with _guard_lock:
        if "pipe" not in _guard:
            _start_guard()


def _start_guard():
    token = f"{os.getpid()}-{time.time_ns()}"
    read_end, write_end = os.pipe()
    try:
        subprocess.run([sys.executable, os.path.abspath(__file__), "--guard", token,
                        str(read_end)], pass_fds=(read_end,), stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=STEP_DEADLINE)
    finally:
        os.close(read_end)
    # The write end stays open, unshared, until this process ends.
    _guard["pipe"] = write_end
    os.environ[RUN_VARIABLE] = token


def guard(token, pipe):
    """The guard: leaves the run's process tree at once, waits until the run's end of
    the pipe closes, then ends what carries the run's mark."""
    if os.fork():
        os._exit(0)
    os.setsid()
    while os.read(pipe, 64):
        pass
    end_marked(RUN_VARIABLE, token)


# libX11 and the parts of Xlib.h asked for here.
_GRAB_SUCCESS = 0
_GRAB_MODE_ASYNC = 1
_IS_VIEWABLE = 2
_XA_ATOM = 4
_BUTTON_MASKS = {f"button {n}": 1 << (7 + n) for n in range(1, 6)}
_MODIFIER_MASKS = {"Shift": 1, "Control": 4, "Alt": 8, "Super": 64}


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_loaded = {}
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


@_ERROR_HANDLER
def _ignore_x_error(_display, _event):
    # A window that goes while it is asked about (Xlib's own handler ends the process).
    return 0


def _xlib():
    with _guard_lock:
        if "xlib" not in _loaded:
            _loaded["xlib"] = _load_xlib()
    return _loaded["xlib"]


def _load_xlib():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XInitThreads()
    xlib.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    xlib.XSetErrorHandler.restype = ctypes.c_void_p
    xlib.XSetErrorHandler(_ignore_x_error)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
        [ctypes.POINTER(ctypes.c_ulong)] * 2 + \
        [ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
    xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                          ctypes.POINTER(_WindowAttributes)]
    xlib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                ctypes.POINTER(ctypes.c_char_p)]
    xlib.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    xlib.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                   ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xlib.XUngrabPointer.argtypes = xlib.XUngrabKeyboard.argtypes = [ctypes.c_void_p,
                                                                     ctypes.c_ulong]
    xlib.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
        [ctypes.POINTER(ctypes.c_ulong)] * 2 + [ctypes.POINTER(ctypes.c_int)] * 4 + \
        [ctypes.POINTER(ctypes.c_uint)]
    xlib.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char * 32]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong))]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


class XConnection:
    """A connection of our own to the display, for what no tool asks the server: its
    top-level windows with their attributes, grabs, and buttons and keys held down."""

    def __init__(self, display):
        self.display = display

    def __enter__(self):
        self.x = _xlib()
        self.connection = self.x.XOpenDisplay(self.display.encode())
        if not self.connection:
            raise Failure(f"the display {self.display} takes no connection")
        self.root = self.x.XDefaultRootWindow(self.connection)
        return self

    def __exit__(self, *_):
        self.x.XCloseDisplay(self.connection)

    def shown_top_level_windows(self):
        """(id, title, override-redirect) of each top-level window that is viewable."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.connection, self.root, ctypes.byref(root),
                                 ctypes.byref(parent), ctypes.byref(children),
                                 ctypes.byref(count)):
            return []
        windows = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        shown = []
        for window in windows:
            attributes = _WindowAttributes()
            if not self.x.XGetWindowAttributes(self.connection, window,
                                               ctypes.byref(attributes)) or \
                    attributes.map_state != _IS_VIEWABLE:
                continue
            name = ctypes.c_char_p()
            title = ""
            if self.x.XFetchName(self.connection, window, ctypes.byref(name)) and name.value:
                title = name.value.decode(errors="replace")
                self.x.XFree(name)
            shown.append((window, title, bool(attributes.override_redirect)))
        return shown

    def docks(self):
        """The top-level windows shown that are docks, as a window manager's tray is."""
        return [window for window, _, _ in self.shown_top_level_windows()
                if self.atom("_NET_WM_WINDOW_TYPE_DOCK") in self.atoms(window,
                                                                       "_NET_WM_WINDOW_TYPE")]

    def atom(self, name):
        return self.x.XInternAtom(self.connection, name.encode(), 0)

    def atoms(self, window, name):
        """The atoms of a window's property of that name."""
        actual_type, actual_format = ctypes.c_ulong(), ctypes.c_int()
        count, remaining = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ulong)()
        if self.x.XGetWindowProperty(self.connection, window, self.atom(name), 0, 64, 0,
                                     _XA_ATOM, ctypes.byref(actual_type),
                                     ctypes.byref(actual_format), ctypes.byref(count),
                                     ctypes.byref(remaining), ctypes.byref(data)) != 0:
            return []
        found = [data[i] for i in range(count.value)] if actual_format.value == 32 else []
        if data:
            self.x.XFree(data)
        return found

    def grabs_and_held_input(self):
        found = []
        grabbed = self.x.XGrabPointer(self.connection, self.root, 0, 0, _GRAB_MODE_ASYNC,
                                      _GRAB_MODE_ASYNC, 0, 0, 0)
        if grabbed == _GRAB_SUCCESS:
            self.x.XUngrabPointer(self.connection, 0)
        else:
            found.append("a grab of the pointer")
        grabbed = self.x.XGrabKeyboard(self.connection, self.root, 0, _GRAB_MODE_ASYNC,
                                       _GRAB_MODE_ASYNC, 0)
        if grabbed == _GRAB_SUCCESS:
            self.x.XUngrabKeyboard(self.connection, 0)
        else:
            found.append("a grab of the keyboard")
        windows = [ctypes.c_ulong() for _ in range(2)]
        places = [ctypes.c_int() for _ in range(4)]
        mask = ctypes.c_uint()
        self.x.XQueryPointer(self.connection, self.root, *map(ctypes.byref, windows),
                             *map(ctypes.byref, places), ctypes.byref(mask))
        found += [f"{name} held down" for name, bit in {**_BUTTON_MASKS, **_MODIFIER_MASKS}.items()
                  if mask.value & bit]
        keys = (ctypes.c_char * 32)()
        self.x.XQueryKeymap(self.connection, keys)
        held = [index * 8 + bit for index, byte in enumerate(keys.raw) for bit in range(8)
                if byte & (1 << bit)]
        if held:
            found.append(f"keys held down (key codes {held})")
        self.x.XSync(self.connection, 0)
        return found


if __name__ == "__main__" and sys.argv[1:2] == ["--guard"]:
    guard(sys.argv[2], int(sys.argv[3]))
