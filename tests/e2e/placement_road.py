#!/usr/bin/python3
"""Drives the real Cellforge program on a private X display, as a user would.

Only keys and clicks (xdotool) go in; results come back only through the
clipboard (xclip), window titles (xdotool), screenshots (ImageMagick) and the
accessibility tree (pyatspi), as a screen reader would read it.

Every process started here is ended by its process id when the run ends,
whether it passes or fails.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

MAIN_TITLE = "Cellforge"
UNITS_TITLE = "Create Units"
# The error box carries the application title, derived from the program file's name.
ERROR_TITLE = "cellforge"
BAD_POSITION_MESSAGE = "'abc' är ett ogiltigt heltalsvärde."
EXPECTED_UNITS = (
    b"[UNITS]\r\n"
    b"0=MULTI2,1TNK,256,1000,64,Guard,None\r\n"
    b"1=MULTI2,1TNK,256,1001,64,Guard,None\r\n"
    b"2=MULTI2,1TNK,256,1002,64,Guard,None\r\n"
)

POLL_SECONDS = 0.05
STEP_DEADLINE = 20.0
# Below CTest's own time bound, so that the clean-up still runs.
RUN_DEADLINE = 200

REQUIRED_TOOLS = [
    "Xvfb", "jwm", "xdotool", "xclip", "import", "dbus-launch", "dbus-send",
    "/usr/libexec/at-spi-bus-launcher",
]


class Failure(Exception):
    pass


# The restored main window's client area is this wide (the menu bar adds to its height).
RESTORED_CLIENT_WIDTH = 466


def log(message):
    print(f"[{time.monotonic() - STARTED:6.2f}s] {message}", flush=True)


STARTED = time.monotonic()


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

    def __init__(self, shots):
        self.shots = shots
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

    def run(self, *argv, check=True):
        try:
            result = subprocess.run(argv, env=self.env, capture_output=True,
                                    timeout=STEP_DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(argv)} hung for {STEP_DEADLINE:.0f} s") from None
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed: {result.stderr.decode(errors='replace')}")
        return result

    # --- bring-up --------------------------------------------------------

    def start_display(self):
        for number in range(60 + os.getpid() % 200, 600):
            if os.path.exists(f"/tmp/.X{number}-lock") or \
                    os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            server = self.start("xvfb", ["Xvfb", f":{number}", "-screen", "0", "1280x1024x24",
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

    def start_window_manager(self):
        wm = self.start("jwm", ["jwm"])
        # Before jwm maps its tray, the root is the only visible window at the top.
        poll("jwm to map its tray", lambda: wm.poll() is None and len(self.run(
            "xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", "",
            check=False).stdout.split()) >= 2)
        log("jwm is up")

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

    def start_program(self, program):
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.program = self.start("cellforge", [program], env=env)
        return self.program

    def poll(self, what, attempt):
        """poll(), failing at once if the program ends while it waits."""
        def attempt_while_running():
            if self.program and self.program.poll() is not None:
                raise Failure(f"the program ended with status {self.program.returncode} "
                              f"while waiting for {what}")
            return attempt()

        return poll(what, attempt_while_running)

    def program_output(self):
        try:
            with open(os.path.join(self.shots, "cellforge.log"), errors="replace") as output:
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

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "40", *keys)

    def type(self, text):
        assert text.isascii(), "xdotool types only ASCII reliably"
        self.run("xdotool", "type", "--delay", "40", text)

    def size(self, window):
        """(width, height) of a window's client area."""
        fields = dict(line.partition("=")[::2] for line in self.run(
            "xdotool", "getwindowgeometry", "--shell", window).stdout.decode().splitlines())
        return int(fields["WIDTH"]), int(fields["HEIGHT"])

    def maximized(self, window):
        state = self.run("xprop", "-id", window, "_NET_WM_STATE", check=False).stdout.decode()
        return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state

    def wait_state(self, window, maximized):
        """Waits until the window manager holds the window maximized, or restored."""
        self.poll("the main window to be " + ("maximized" if maximized else "restored"),
                  lambda: self.maximized(window) == maximized)

    def click_centre(self, window):
        width, height = self.size(window)
        self.run("xdotool", "mousemove", "--window", window, str(width // 2), str(height // 2),
                 "click", "1")

    def clipboard(self):
        result = self.run("xclip", "-o", "-selection", "clipboard", check=False)
        return result.stdout if result.returncode == 0 else None

    def shot(self, label, window=None, path=None):
        self.shot_number += 1
        path = path or os.path.join(self.shots, f"{self.shot_number:02d}-{label}.png")
        if window:
            self.run("import", "-window", window, "-frame", path)
        else:
            self.run("import", "-window", "root", path)
        log(f"screenshot {path}")

    def alerts(self):
        """The alerts in the accessibility tree, as a screen reader finds them."""
        # A fresh reader each time: nothing cached from an earlier look.
        result = self.run(sys.executable, os.path.abspath(__file__), "--list-alerts",
                          check=False)
        if result.returncode != 0:
            return None
        return json.loads(result.stdout)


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


def list_alerts():
    """Prints every alert of every application on the accessibility bus, with its labels."""
    import pyatspi

    def walk(node, depth, found):
        if node is None or depth > 12:
            return
        if node.getRole() == pyatspi.ROLE_ALERT:
            labels = []
            collect_labels(node, 0, labels)
            found.append({"name": node.name, "labels": labels})
        for child in node:
            walk(child, depth + 1, found)

    def collect_labels(node, depth, labels):
        if node is None or depth > 8:
            return
        if node.getRole() == pyatspi.ROLE_LABEL:
            labels.append(node.name)
        for child in node:
            collect_labels(child, depth + 1, labels)

    found = []
    for application in pyatspi.Registry.getDesktop(0):
        walk(application, 0, found)
    json.dump(found, sys.stdout)


def drive(desktop, program, docs_shot):
    desktop.start_display()
    desktop.start_window_manager()
    desktop.start_buses()
    cellforge = desktop.start_program(program)

    main = desktop.wait_showing(MAIN_TITLE)
    log("main window is active")
    desktop.shot("start")

    # Create > Units by its access keys.
    desktop.key("alt+c", "u")
    dialog = desktop.wait_showing(UNITS_TITLE)
    log("units dialog is active")
    desktop.shot("units-dialog-opened")

    # The player from the "&Player" menu: it opens on MULTI1, one down is MULTI2.
    desktop.key("alt+p")
    desktop.shot("player-menu")
    desktop.key("Down", "Return")
    # Tab order: player, type, health, first, last, spacing, Ok, Cancel, direction, order.
    # Tabbing into a field selects its text, so typing replaces the opening value.
    desktop.key("Tab")
    desktop.type("1TNK")
    desktop.key("Tab", "Tab")
    desktop.type("1000")
    desktop.key("Tab")
    desktop.type("1002")
    desktop.key("Tab", "Tab", "Tab", "Tab")
    desktop.type("64")
    desktop.key("Tab")
    desktop.type("Guard")
    desktop.shot("units-dialog-filled", window=dialog)
    desktop.key("Return")

    main = desktop.wait_showing(MAIN_TITLE)
    log("back in the main window after Ok")
    # It left maximized, so it comes back maximized.
    desktop.wait_state(main, maximized=True)
    desktop.key("ctrl+Tab")
    desktop.click_centre(main)
    desktop.key("ctrl+a", "ctrl+c")
    last = [None]

    def units_copied():
        last[0] = desktop.clipboard()
        return last[0] == EXPECTED_UNITS

    try:
        desktop.poll("the clipboard to hold the units lines", units_copied)
    except Failure as failure:
        raise Failure(f"{failure}\n  expected {EXPECTED_UNITS!r}\n  got      {last[0]!r}") \
            from None
    log("clipboard holds the three units lines")
    desktop.shot("units-copied", window=main)

    if docs_shot:
        desktop.key("alt+F10")  # jwm: restore from maximized
        desktop.poll("the main window to be restored", lambda: desktop.size(main)[0] < 1000)
        desktop.click_centre(main)  # below the lines: ends the selection, reads better
        time.sleep(0.5)  # a picture for people, not a check: let the frame settle
        desktop.shot("main-window", window=main, path=docs_shot)

    # A first position that is no integer: the error box, then the dialog again.
    left_maximized = desktop.maximized(main)
    desktop.key("alt+c", "u")
    dialog = desktop.wait_showing(UNITS_TITLE)
    # The order kept from the last opening still has the focus; Tab wraps to the player.
    desktop.key("alt+p", "Down", "Return", "Tab", "Tab")
    desktop.type("1TNK")
    desktop.key("Tab", "Tab")
    desktop.type("abc")
    desktop.key("Tab")
    desktop.type("1002")
    desktop.shot("units-dialog-bad-first", window=dialog)
    desktop.key("Return")
    desktop.wait_showing(ERROR_TITLE, behind=[UNITS_TITLE])
    log("error box is active")
    desktop.shot("error-box")
    last = [None]

    def alert_read():
        last[0] = desktop.alerts()
        return any(alert["name"] == ERROR_TITLE and BAD_POSITION_MESSAGE in alert["labels"]
                   for alert in last[0] or [])

    try:
        desktop.poll("a screen reader to find the error box", alert_read)
    except Failure as failure:
        raise Failure(f"{failure}\n  expected an alert {ERROR_TITLE!r} with label "
                      f"{BAD_POSITION_MESSAGE!r}\n  found {last[0]!r}") from None
    log("screen reader reads the error box")
    desktop.key("Return")
    desktop.wait_showing(UNITS_TITLE)
    log("the units dialog is showing again after OK")
    desktop.shot("after-error")

    # Alt+F4 in a dialog goes back to the main window; Ctrl+Q there ends the program.
    desktop.key("alt+F4")
    main = desktop.wait_showing(MAIN_TITLE)
    log("Alt+F4 in the dialog returned to the main window")
    desktop.wait_state(main, maximized=left_maximized)
    if not left_maximized:
        width = desktop.size(main)[0]
        if width != RESTORED_CLIENT_WIDTH:
            raise Failure(f"the restored main window came back {width} pixels wide")
    desktop.shot("after-close-dialog")
    desktop.key("ctrl+q")
    poll("the program to end", lambda: cellforge.poll() is not None)
    if cellforge.returncode != 0:
        raise Failure(f"the program ended with status {cellforge.returncode}")
    log("Ctrl+Q ended the program with status 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", help="the cellforge program to drive")
    parser.add_argument("--shots", help="folder for screenshots and logs")
    parser.add_argument("--docs-shot", help="also save a picture of the main window here")
    parser.add_argument("--list-alerts", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.list_alerts:
        list_alerts()
        return 0
    if not args.program or not args.shots:
        parser.error("--program and --shots are required")

    missing = [tool for tool in REQUIRED_TOOLS if not shutil.which(tool)]
    if missing:
        print(f"missing tools: {' '.join(missing)} (script/bootstrap installs them)")
        return 1
    os.makedirs(args.shots, exist_ok=True)

    def stop(signum, _frame):
        raise Failure(f"stopped by signal {signum}")

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(signum, stop)
    signal.alarm(RUN_DEADLINE)

    desktop = Desktop(args.shots)
    try:
        drive(desktop, args.program, args.docs_shot)
    except Failure as failure:
        log(f"FAILED: {failure}")
        output = desktop.program_output()
        if output:
            print(f"--- the program's output ---\n{output}", flush=True)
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
