#!/usr/bin/python3
"""Runs the user-level rows (rows.py) against the real program.

Each worker owns a private X desktop (Xvfb, jwm, D-Bus, the accessibility
bus); each row starts the program afresh on it. One PASS or FAIL line per
row, then a summary; the exit status is 1 when any row failed. A failed row
leaves its screenshot and the program's output in the shots folder.

Besides the rows, seeded random walks (walk.py): a fixed set of seeds runs
with the rows; --walk-seed replays one, --walk-seconds walks with fresh
random seeds for that long.
"""

import argparse
import collections
import fnmatch
import glob
import math
import os
import random
import shutil
import signal
import sys
import threading
import time
import traceback

import clipboard_rows  # noqa: F401 (registers its rows)
import desktop as desktop_module
import dialog_key_rows  # noqa: F401 (registers its rows)
import editor_rows  # noqa: F401 (registers its rows)
import font_dialog_rows  # noqa: F401 (registers its rows)
import map_hint_rows  # noqa: F401 (registers its rows)
import modal_rows  # noqa: F401 (registers its rows)
import platform_rows  # noqa: F401 (registers its rows)
import window_rows  # noqa: F401 (registers its rows)
import rows as rows_module
import walk
from desktop import Desktop, Failure, guard_run, log, sanitizer_report, set_log_sink

# The suite's own time limit: bring-up, then this much for each row a display runs (rows
# take 1-15 s, sanitized ones longer). CTest's limit, set far above, is only a backstop.
BRING_UP_ALLOWANCE = 120
ROW_ALLOWANCE = 15
# A display whose desktop cannot be brought up this many times running is given up.
BRING_UP_ATTEMPTS = 3
# Set when the suite is stopped: the workers take no further rows.
STOPPING = threading.Event()


def run_row(desktop, row, program, options):
    """Runs one row on a desktop; returns (passed, seconds, log lines)."""
    lines = []
    set_log_sink(lines)
    began = time.monotonic()
    failure_shot = os.path.join(desktop.shots, f"{row.name}-failure.png")
    if os.path.exists(failure_shot):  # from an earlier run: it would tell of that one
        os.remove(failure_shot)
    try:
        desktop.start_program(program, log_name=row.name)
        row.function(rows_module.Session(desktop, options))
        passed = True
    except Exception as failure:  # noqa: BLE001 (a row's own fault fails only that row)
        what = failure if isinstance(failure, Failure) else \
            "".join(traceback.format_exception(failure)).rstrip()
        lines.append(f"FAILED: {what}")
        output = desktop.program_output()
        if output:
            lines.append(f"--- the program's output ---\n{output}")
        try:
            desktop.shot(row.name, path=failure_shot)
        except Exception as error:  # noqa: BLE001 (the display may be what failed)
            lines.append(f"no failure screenshot: {error}")
        passed = False
    finally:
        desktop.stop_program()
        ended = desktop.end_own_processes()
        if ended:
            log(f"ended what the row started: {', '.join(ended)}")
        set_log_sink(None)
    # A sanitized program reports on its way out too, after the row's last check.
    report = sanitizer_report(desktop.program_log)
    if report:
        lines.append(f"FAILED: the program's sanitizers reported:\n{report}")
        passed = False
    if passed:
        try:
            os.remove(desktop.program_log)
        except OSError:
            pass
    return passed, time.monotonic() - began, lines


class RowSource:
    """Hands the workers the selected rows, then, until walk_until, walks with fresh
    random seeds."""

    def __init__(self, rows, walk_until, walk_steps):
        self.pending = collections.deque(rows)
        self.walk_until = walk_until
        self.walk_steps = walk_steps
        self.handed_out = []
        self.lock = threading.Lock()

    def next(self):
        with self.lock:
            if self.pending:
                row = self.pending.popleft()
            elif self.walk_until and time.monotonic() < self.walk_until:
                row = walk.walk_row(random.SystemRandom().randrange(1, 10**9), self.walk_steps)
            else:
                return None
            self.handed_out.append(row)
            return row

    def give_back(self, row):
        """A row that a worker could not run, for another one."""
        with self.lock:
            self.handed_out.remove(row)
            self.pending.appendleft(row)


class Worker:
    """One display: a desktop brought up afresh whenever a row finds the last one not as
    a fresh one would be, and the rows it takes one after the other."""

    def __init__(self, number, source, results, program, options, print_lock):
        self.number = number
        self.source = source
        self.results = results
        self.program = program
        self.options = options
        self.print_lock = print_lock
        self.desktop = None
        self.lock = threading.Lock()  # between the worker and a stop of the suite

    def say(self, *lines):
        with self.print_lock:
            for line in lines:
                print(line, flush=True)

    def bring_up(self):
        """A fresh desktop, or None when BRING_UP_ATTEMPTS running failed."""
        for attempt in range(1, BRING_UP_ATTEMPTS + 1):
            with self.lock:
                if STOPPING.is_set():
                    return None
                self.desktop = Desktop(self.options.shots, name=f"display-{self.number}")
            try:
                self.desktop.start_desktop()
                return self.desktop
            except Failure as failure:
                self.say(f"display {self.number}: the desktop did not come up "
                         f"(attempt {attempt} of {BRING_UP_ATTEMPTS}): {failure}")
                self.stop_desktop()
        return None

    def stop_desktop(self):
        with self.lock:
            desktop, self.desktop = self.desktop, None
        if desktop:
            desktop.stop_all()

    def run(self):
        previous = None
        try:
            while not STOPPING.is_set():
                row = self.source.next()
                if row is None:
                    return
                notes = []
                if self.desktop:
                    found = self.desktop.left_over()
                    if found:
                        notes.append(f"left over on its display by {previous}: "
                                     f"{'; '.join(found)}; it ran on a fresh desktop")
                        self.stop_desktop()
                if not self.desktop and not self.bring_up():
                    self.source.give_back(row)
                    if not STOPPING.is_set():
                        self.say(f"display {self.number}: given up")
                    return
                self.desktop.park_pointer()
                passed, seconds, lines = run_row(self.desktop, row, self.program, self.options)
                self.results[row.name] = passed
                self.say(f"{'PASS' if passed else 'FAIL'} {row.name} ({seconds:.1f} s)",
                         *(f"    {line}" for line in notes + ([] if passed else lines)))
                previous = row.name
                if not passed:  # whatever it left half done, the next row runs on a fresh desktop
                    self.stop_desktop()
        except Failure as failure:
            self.say(f"display {self.number}: {failure}")
        finally:
            self.stop_desktop()


def default_displays():
    """One display for each CPU this process may run on (not every CPU of the machine),
    up to 4."""
    return max(1, min(4, len(os.sched_getaffinity(0))))


def run_deadline(rows, displays, walk_seconds):
    return BRING_UP_ALLOWANCE + math.ceil(rows / displays) * ROW_ALLOWANCE + int(walk_seconds)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the cellforge program to drive")
    parser.add_argument("--shots", required=True, help="folder for failure screenshots and logs")
    parser.add_argument("--desktop-entry",
                        help="the program's desktop entry, which its windows must name "
                             "(default: the one desktop file in the build tree's data/)")
    parser.add_argument("--only", nargs="+", metavar="NAME",
                        help="run only the rows these names or shell patterns match")
    parser.add_argument("--workers", type=int, default=default_displays(),
                        help="private displays run side by side (default: one for each CPU "
                             "the suite may use, up to 4)")
    parser.add_argument("--list", action="store_true", help="list the rows and stop")
    parser.add_argument("--docs-shot", help="the readme row also saves its picture here")
    parser.add_argument("--docs-map-shot",
                        help="the map hint's sections-held row also saves its picture here")
    parser.add_argument("--walk-seed", type=int, action="append", metavar="N",
                        help="run the walk of this seed (alone, or with the --only rows)")
    parser.add_argument("--walk-steps", type=int, metavar="K",
                        help=f"steps of each walk (default {walk.CI_STEPS}, {walk.HAND_STEPS} "
                             f"with --walk-seconds)")
    parser.add_argument("--walk-seconds", type=float, metavar="S",
                        help="walk with fresh random seeds for that long (after the --only "
                             "rows, if any)")
    options = parser.parse_args()

    steps = options.walk_steps or walk.CI_STEPS
    walks = [walk.walk_row(seed, steps) for seed in options.walk_seed or ()]
    selected = rows_module.ROWS + [walk.walk_row(seed, steps) for seed in walk.CI_SEEDS]
    if (walks or options.walk_seconds) and not options.only:
        selected = []
    if options.only:
        unmatched = [pattern for pattern in options.only
                     if not any(fnmatch.fnmatchcase(row.name, pattern) for row in selected)]
        if unmatched:
            parser.error(f"no rows match: {' '.join(unmatched)}")
        selected = [row for row in selected
                    if any(fnmatch.fnmatchcase(row.name, pattern) for pattern in options.only)]
    selected += walks
    if options.list:
        for row in selected:
            print(row.name)
        return 0

    missing = [tool for tool in desktop_module.REQUIRED_TOOLS if not shutil.which(tool)]
    if missing:
        print(f"missing tools: {' '.join(missing)} (script/bootstrap installs them)")
        return 1
    os.makedirs(options.shots, exist_ok=True)
    program = os.path.abspath(options.program)
    if not options.desktop_entry:
        entries = glob.glob(os.path.join(os.path.dirname(program), os.pardir, "data", "*.desktop"))
        options.desktop_entry = entries[0] if len(entries) == 1 else None

    displays = options.workers if options.walk_seconds else min(options.workers, len(selected))
    displays = max(1, displays)
    deadline = run_deadline(len(selected), displays, options.walk_seconds or 0)

    def stop(signum, _frame):
        raise Failure(f"stopped by {signal.Signals(signum).name}")

    def out_of_time(_signum, _frame):
        raise Failure(f"its own limit ran out: {deadline} s for {len(selected)} rows on "
                      f"{displays} displays")

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, stop)
    signal.signal(signal.SIGALRM, out_of_time)
    # Everything started from here on is ended when the suite ends, however it ends.
    guard_run()
    signal.alarm(deadline)

    began = time.monotonic()
    source = RowSource(selected, options.walk_seconds and began + options.walk_seconds,
                       options.walk_steps or walk.HAND_STEPS)
    results = {}
    print_lock = threading.Lock()
    workers = [Worker(n, source, results, program, options, print_lock)
               for n in range(1, displays + 1)]
    threads = [threading.Thread(target=worker.run, daemon=True) for worker in workers]
    try:
        for thread in threads:
            thread.start()
        for thread in threads:
            while thread.is_alive():
                thread.join(timeout=0.5)
    except Failure as failure:
        print(f"suite stopped: {failure}", flush=True)
        STOPPING.set()
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, signal.SIG_IGN)  # let the clean-up finish
        for worker in workers:  # the rows that run fail; nothing of theirs stays
            worker.stop_desktop()
    finally:
        signal.alarm(0)
        for thread in threads:
            thread.join(timeout=15)

    listed = source.handed_out + list(source.pending)
    failed = [row.name for row in listed if results.get(row.name) is not True]
    print(f"{len(listed) - len(failed)} of {len(listed)} rows passed in "
          f"{time.monotonic() - began:.0f} s on {len(threads)} displays (limit {deadline} s)"
          + (f"; failed or not run: {' '.join(failed)}" if failed else ""), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
