#!/usr/bin/python3
"""Prints what a screen reader finds of the program on the accessibility bus, as JSON.

Run as a fresh process for every look, so that nothing is cached from an
earlier one: one object per accessible node of the applications whose name
is given (all applications without one), with its name, role, states,
description and place on the screen; below a node that is not showing,
nothing.
"""

import json
import sys

import pyatspi

MAX_DEPTH = 14
# All of a field, which takes at most 255 characters, and enough of a label to check; an
# editor may hold millions of lines.
TEXT_PREFIX = 255
# The rows name roles as at-spi2-core 2.46 (Debian 12) does; 2.56 (Debian 13)
# calls the push button "button", and nothing else differently.
ROLE_NAMES = {"button": "push button"}


def role_name(node):
    name = node.getRoleName()
    return ROLE_NAMES.get(name, name)


def describe(node, path):
    states = sorted(pyatspi.stateToString(state) for state in node.getState().getStates())
    entry = {"path": path, "name": node.name, "role": role_name(node), "states": states,
             "description": node.description}
    if entry["role"] in ("text", "label"):
        try:
            text = node.queryText()
            entry["text"] = text.getText(0, min(text.characterCount, TEXT_PREFIX))
            if text.getNSelections() > 0:
                entry["selection"] = list(text.getSelection(0))
        except NotImplementedError:
            pass
    try:
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        entry["extents"] = [extents.x, extents.y, extents.width, extents.height]
    except NotImplementedError:
        pass
    return entry


def walk(node, path, found):
    if node is None or len(path) > MAX_DEPTH:
        return
    entry = describe(node, path)
    found.append(entry)
    # What is not on the screen (a closed menu, a page behind its tab) is not read further.
    if "showing" not in entry["states"]:
        return
    for index, child in enumerate(node):
        walk(child, path + [index], found)


def main():
    wanted = sys.argv[1] if len(sys.argv) > 1 else None
    found = []
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and (wanted is None or application.name == wanted):
            walk(application, [], found)
    json.dump(found, sys.stdout)


if __name__ == "__main__":
    main()
