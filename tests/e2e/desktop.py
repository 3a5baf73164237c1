"""A private X desktop for driving the real Cellforge program as a user would.

Only keys and clicks (xdotool) go in; results come back only through the
clipboard (xclip), window titles and geometry (xdotool, xprop, xwininfo),
screenshots (ImageMagick) and the accessibility tree (atspi_probe.py, read as
a screen reader reads it).

Every process started here is ended by its process id when the desktop stops.
"""

import contextlib
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

POLL_SECONDS = 0.05
STEP_DEADLINE = 10.0
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")
# pyatspi is Debian's, not that of whichever Python runs the suite.
SYSTEM_PYTHON = "/usr/bin/python3"

REQUIRED_TOOLS = [
    "Xvfb", "jwm", "xdotool", "xclip", "import", "convert", "xprop", "xwininfo", "dbus-launch",
    "dbus-send", "/usr/libexec/at-spi-bus-launcher", "setxkbmap",
]


class Failure(Exception):
    pass


_log_state = threading.local()
STARTED = time.monotonic()


def log(message):
    """Logs into the running row's own log when there is one, else to stdout."""
    line = f"[{time.monotonic() - STARTED:6.2f}s] {message}"
    sink = getattr(_log_state, "sink", None)
    if sink is not None:
        sink.append(line)
    else:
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

    def __init__(self, shots, display_offset=0, screen=(1280, 1024)):
        self.shots = shots
        self.display_offset = display_offset
        # The screen's width and height in pixels.
        self.screen = screen
        # Screen pixels to one of the program's own, as a screen reader gives
        # places and sizes: QT_SCALE_FACTOR's (Qt 6.4.2 does not scale them).
        self.scale = 1
        # (name, Popen) for our children, (name, pid) for daemons that detach; in order of start.
        self.started = []
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                     "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER", "XAUTHORITY"):
            self.env.pop(name, None)
        self.runtime = tempfile.mkdtemp(prefix="cellforge-e2e-")
        os.chmod(self.runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.env["HOME"] = self.runtime
        self.shot_number = 0
        self.program = None
        self.program_log = os.path.join(shots, "cellforge.log")
        # What a screen reader lists the program by: its file's name.
        self.program_name = "cellforge"

    # --- processes -------------------------------------------------------

    def start(self, name, argv, env=None):
        with open(os.path.join(self.shots, f"{name}.log"), "wb") as logfile:
            try:
                process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                           stdout=logfile, stderr=subprocess.STDOUT)
            except OSError as error:
                raise Failure(f"cannot start {name}: {error}") from None
        self.started.append((name, process))
        return process

    def stop_all(self):
        began = time.monotonic()
        for name, process in reversed(self.started):
            if isinstance(process, int):
                end_pid(name, process)
            elif process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    log(f"{name} ignored SIGTERM; killing it")
                    process.kill()
                    process.wait()
        self.started.clear()
        log(f"stopped everything in {time.monotonic() - began:.2f} s")
        shutil.rmtree(self.runtime, ignore_errors=True)

    def run(self, *argv, check=True, deadline=STEP_DEADLINE):
        try:
            result = subprocess.run(argv, env=self.env, capture_output=True, timeout=deadline)
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(argv)} hung for {deadline:.0f} s") from None
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed: {result.stderr.decode(errors='replace')}")
        return result

    # --- bring-up --------------------------------------------------------

    def start_display(self):
        for number in range(60 + (os.getpid() + 7 * self.display_offset) % 300, 600):
            if os.path.exists(f"/tmp/.X{number}-lock") or \
                    os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            width, height = self.screen
            server = self.start("xvfb", ["Xvfb", f":{number}", "-screen", "0",
                                         f"{width}x{height}x24",
                                         "-nolisten", "tcp"])
            self.env["DISPLAY"] = f":{number}"

            def ready():
                if server.poll() is not None:
                    return "exited"
                probe = self.run("xdotool", "getdisplaygeometry", check=False)
                return "up" if probe.returncode == 0 else None

            if poll(f"Xvfb on :{number}", ready) == "up":
                log(f"Xvfb is up on :{number}")
                return
            self.started.remove(("xvfb", server))  # lost a race for the number
        raise Failure("no free X display number")

    def start_window_manager(self, config=None):
        """jwm, with its system configuration or with the configuration file given."""
        wm = self.start("jwm", ["jwm", *(["-f", config] if config else [])])
        # Before jwm maps its tray, the root is the only visible window at the top.
        poll("jwm to map its tray", lambda: wm.poll() is None and len(self.run(
            "xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", "",
            check=False).stdout.split()) >= 2)
        log("jwm is up")

    def restart_window_manager(self, config=None):
        """A new jwm in place of the running one; it takes on the windows that show."""
        for entry in [entry for entry in self.started if entry[0] == "jwm"]:
            self.started.remove(entry)
            entry[1].terminate()
            entry[1].wait(timeout=STEP_DEADLINE)
        self.start_window_manager(config)

    def start_buses(self):
        launch = self.run("dbus-launch", "--sh-syntax")
        for line in launch.stdout.decode().splitlines():
            key, _, value = line.partition("=")
            value = value.rstrip(";").strip("'")
            if key == "DBUS_SESSION_BUS_ADDRESS":
                self.env[key] = value
            elif key == "DBUS_SESSION_BUS_PID":
                self.started.append(("dbus-daemon", int(value)))
        if "DBUS_SESSION_BUS_ADDRESS" not in self.env:
            raise Failure(f"dbus-launch gave no address: {launch.stdout!r}")
        self.start("at-spi-bus-launcher",
                   ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

        def a11y_bus_named():
            reply = self.run("dbus-send", "--session", "--print-reply",
                             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus",
                             check=False)
            return b"boolean true" in reply.stdout

        poll("the accessibility bus", a11y_bus_named)
        log("D-Bus session and accessibility bus are up")

    def start_program(self, program, log_name="cellforge", extra_env=None):
        """Starts the program; extra_env: further environment variables, such as
        QT_SCALE_FACTOR."""
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.update(extra_env or {})
        self.program_log = os.path.join(self.shots, f"{log_name}.log")
        self.program_name = os.path.basename(program)
        self.program = self.start(log_name, [program], env=env)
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

    # Milliseconds between two keys that xdotool sends.
    key_delay = "40"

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
        width, height = self.size(window)
        self.run("xdotool", "mousemove", "--window", window, str(width // 2), str(height // 2),
                 "click", "1")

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
        self.run("xdotool", "mousemove", str(x), str(y), "click", button)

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


def running(pid):
    # A daemon that detached is reaped by init, if at all: a zombie counts as ended.
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def end_pid(name, pid):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    for _ in range(60):
        if not running(pid):
            return
        time.sleep(POLL_SECONDS)
    log(f"{name} ignored SIGTERM; killing it")
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


