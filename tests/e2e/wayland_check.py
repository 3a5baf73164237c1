#!/usr/bin/python3
"""Starts the program under a headless Wayland compositor and checks its first picture.

weston runs with its headless back end and the pixman renderer; --debug lets
weston-screenshooter take pictures. The program must show its main window
maximized (the editor's white spans the screen's width) and print nothing
(no warnings of the Wayland platform plug-in). Every process started here is
ended by its process id.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from desktop import Failure, poll

SOCKET = "cellforge-e2e"
SCREEN = (1280, 1024)
# A maximized main window's editor covers nearly the whole width of the screen.
MIN_WHITE_SHARE = 0.9


def white_share_of_middle_row(png):
    row = subprocess.run(["convert", png, "-crop", f"{SCREEN[0]}x1+0+{SCREEN[1] // 2}",
                          "+repage", "-depth", "8", "rgb:-"], capture_output=True,
                         check=True).stdout
    white = sum(1 for i in range(0, len(row), 3) if row[i:i + 3] == b"\xff\xff\xff")
    return white / (len(row) // 3)


def check(program, shots):
    runtime = tempfile.mkdtemp(prefix="cellforge-wayland-")
    os.chmod(runtime, 0o700)
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(XDG_RUNTIME_DIR=runtime, HOME=runtime)
    started = []
    try:
        with open(os.path.join(shots, "weston.log"), "wb") as log:
            started.append(subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                 f"--socket={SOCKET}", f"--width={SCREEN[0]}", f"--height={SCREEN[1]}",
                 "--idle-time=0"], env=env, stdout=log, stderr=subprocess.STDOUT))
        poll("weston's socket", lambda: os.path.exists(os.path.join(runtime, SOCKET)))
        env["WAYLAND_DISPLAY"] = SOCKET
        program_log = os.path.join(shots, "cellforge-wayland.log")
        with open(program_log, "wb") as log:
            cellforge = subprocess.Popen([program], env=dict(env, QT_QPA_PLATFORM="wayland"),
                                         stdout=log, stderr=subprocess.STDOUT)
        started.append(cellforge)
        picture = os.path.join(runtime, "picture.png")
        share = [0.0]

        def maximized_window_shown():
            if cellforge.poll() is not None:
                raise Failure(f"the program ended with status {cellforge.returncode}")
            for old in os.listdir(runtime):
                if old.startswith("wayland-screenshot"):
                    os.remove(os.path.join(runtime, old))
            subprocess.run(["weston-screenshooter"], env=env, cwd=runtime, check=True,
                           capture_output=True, timeout=10)
            taken = [n for n in os.listdir(runtime) if n.startswith("wayland-screenshot")]
            if not taken:
                return False
            shutil.move(os.path.join(runtime, taken[0]), picture)
            share[0] = white_share_of_middle_row(picture)
            return share[0] >= MIN_WHITE_SHARE

        try:
            poll("the maximized main window", maximized_window_shown)
        except Failure as error:
            raise Failure(f"{error}; white across the middle: {share[0]:.0%}") from None
        finally:
            if os.path.exists(picture):
                shutil.copy(picture, os.path.join(shots, "wayland-main-window.png"))
        with open(program_log, errors="replace") as output:
            warnings = output.read().strip()
        if warnings:
            raise Failure(f"the program printed:\n{warnings}")
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(runtime, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    missing = [tool for tool in ("weston", "weston-screenshooter", "convert")
               if not shutil.which(tool)]
    if missing:
        print(f"missing tools: {' '.join(missing)} (script/bootstrap installs them)")
        return 1
    os.makedirs(args.shots, exist_ok=True)
    try:
        check(os.path.abspath(args.program), args.shots)
    except (Failure, subprocess.SubprocessError, OSError) as error:
        print(f"FAIL wayland: {error}", flush=True)
        return 1
    print("PASS wayland: the maximized main window shows, without warnings", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
