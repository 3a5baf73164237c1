"""User-level rows of how the desktop knows the program: the windows' WM_CLASS
names the desktop entry's StartupWMClass, so that a desktop shows them with
the entry's name and icon (the Wayland app id is checked by wayland_check.py);
and what the program does when its X server goes away."""

import configparser
import subprocess
import time

import clipboard_rows
from desktop import STEP_DEADLINE, Desktop, Failure, log, poll, sanitizer_report
from rows import WINDOWS, expect, row


def desktop_entry(path):
    """The [Desktop Entry] group of the desktop file at path, as a dict."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str  # keys are case-sensitive
    with open(path, encoding="utf-8") as file:
        entry.read_file(file)
    return dict(entry["Desktop Entry"])


def wm_class(d, window):
    """The (instance, class) pair of a window's WM_CLASS."""
    value = d.run("xprop", "-id", window, "WM_CLASS").stdout.decode()
    return tuple(part.strip().strip('"') for part in value.partition("=")[2].split(","))


@row("desktop.wm-class-names-the-entry")
def wm_class_names_the_entry(s):
    expect(s.options.desktop_entry, "no desktop entry to compare with: give --desktop-entry")
    expected = desktop_entry(s.options.desktop_entry).get("StartupWMClass")
    expect(expected, f"{s.options.desktop_entry} names no StartupWMClass")
    shown = {"the main window": s.main()}
    shown["the units dialog"] = s.open(WINDOWS["units"], "keys")
    for what, window in shown.items():
        classes = wm_class(s.d, window)
        expect(len(classes) == 2 and classes[1] == expected,
               f"{what}'s WM_CLASS is {classes}, whose class is not the desktop entry's "
               f"StartupWMClass {expected!r}")
        log(f"{what}'s WM_CLASS is {classes}")


@row("x-server-gone.during-a-paste")
def x_server_gone_during_a_paste(s):
    """The X server ends while a middle click waits for a silent owner of the selection:
    the program ends at once with the toolkit's status 1 and its one line, and (built with
    the sanitizers) without a report. On a display of its own, which the row ends."""
    private = Desktop(s.d.shots, name="x-server-gone")
    owner = None
    try:
        private.start_display()
        private.start_buses()
        # Stacks unwound in full (under AddressSanitizer), so that the suppression of what
        # fontconfig keeps for Qt's font database reaches Qt's frame (tests/sanitizers).
        private.env["ASAN_OPTIONS"] = ":".join(
            option for option in (private.env.get("ASAN_OPTIONS"), "fast_unwind_on_malloc=0")
            if option)
        program = private.start_program(s.options.program, log_name="x-server-gone-program")
        editor = private.wait_node("text", "Structures")
        owner = subprocess.Popen([clipboard_rows.owner_program(s), "primary", "silent", "sel"],
                                 env=private.env, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL)
        expect(owner.stdout.readline().strip() == b"owning",
               "clipboard_owner did not take the selection")
        private.click_node(editor, "2")
        time.sleep(0.3)  # within the second that the paste waits
        server = next(process for name, process in private.started if name == "xvfb")
        server.terminate()
        server.wait(STEP_DEADLINE)
        log("the X server ended during the paste")
        poll("the program to end", lambda: program.poll() is not None)
        output = private.program_output()
        report = sanitizer_report(private.program_log)
        if report:
            raise Failure(f"the program's sanitizers reported as the X server went:\n{report}")
        expect(program.returncode == 1 and "The X11 connection broke" in output,
               f"the program ended with status {program.returncode}, saying {output!r}")
    finally:
        if owner:
            owner.kill()
            owner.wait()
        private.stop_all()
