"""User-level rows of how the desktop knows the program: the windows' WM_CLASS
names the desktop entry's StartupWMClass, so that a desktop shows them with
the entry's name and icon (the Wayland app id is checked by wayland_check.py)."""

import configparser

from desktop import log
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
