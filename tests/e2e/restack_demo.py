#!/usr/bin/env python3
"""Shows a fault of Wine's display with the smallest program that has it
(restack/restack.cpp): a top-most window that had the keyboard cuts a strip
out of the window below, hides (the system activates the window below),
shows again activated and first in the system's z-order, and gives the
window below its whole region back; yet the X server now and then stacks the
window below over it, and the pointer's presses on the top-most window go
to the window below. The demo runs it in fresh sessions at 96 and 144 DPI
and counts the runs in which X disagrees with the system.

    python3 tests/e2e/restack_demo.py --restack build/win64/restack.exe --probe build/win64/probe.exe [--runs 5]

The fault comes and goes with the timing of the X server and the programs:
here about one run in five or six, at 96 DPI as at 144 (2 of 14 runs);
Vorlen's drag, Esc and restore with a window over the blade's edge at 144
DPI hit it in most runs. It is Wine's: on Windows a top-most window stands
above every other.
"""

import argparse
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402


def x_stack(s):
    """Titles of the desktop window's X children, top first."""
    root = next(line.split()[0] for line in s._x_children().splitlines() if "Wine desktop" in line)
    out = subprocess.run(["xwininfo", "-children", "-id", root, "-display", f":{s.display}"],
                         capture_output=True, text=True, timeout=10).stdout
    return [line.split('"')[1] for line in out.splitlines() if line.count('"') >= 2 and "Restack" in line]


def one_run(args, dpi, n):
    s = harness.Session(f"restack-{dpi}-{n}", args.probe, dpi=dpi)
    try:
        s.start()
        s.run_windows(args.restack, ["below"], name="below")
        s.wait_window(title="Restack below", visible=True)
        strip = s.run_windows(args.restack, ["strip"], name="strip")
        harness.wait_until(lambda: "shown" in strip.stdout_text(), 15, "the strip to show again")
        win32 = [w["title"] for w in s.probe_list() if w["title"].startswith("Restack") and w["visible"]]

        # The stacking once it has stayed the same for half a second: what the user clicks on.
        seen = []

        def settled():
            seen.append(x_stack(s))
            last = seen[-6:]
            return last[-1] if len(last) == 6 and len(last[-1]) == 2 and all(x == last[-1] for x in last) else None

        return win32, harness.wait_until(settled, 10, "the X stacking to settle", interval=0.1)
    finally:
        s.stop()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--restack", required=True)
    ap.add_argument("--probe", required=True)
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()
    args.restack = Path(args.restack).resolve()
    for dpi in (96, 144):
        wrong = 0
        for n in range(args.runs):
            win32, stack = one_run(args, dpi, n)
            disagree = win32[:1] != stack[:1]
            wrong += disagree
            print(f"{dpi} DPI run {n}: system z-order {win32}, X stacking {stack}"
                  + ("  <- X disagrees" if disagree else ""))
        print(f"{dpi} DPI: X stacked the window below over the top-most strip in {wrong} of {args.runs} runs")


if __name__ == "__main__":
    main()
