#!/usr/bin/env python3
"""CPU time of an idle Vorlen.exe under Wine against a baseline program that
only runs a 500 ms window timer, both started in one Wine session (a fresh
prefix on a private Xvfb display, as the end-to-end tests make) and measured
over the same seconds. Prints both and their ratio.

    python3 tests/bench/idle_cpu.py --exe build/win64/Vorlen.exe --probe build/win64/probe.exe \
        --baseline build/win64/tests/bench/timer_baseline.exe [--seconds 60]

CPU time is what the kernel counts for every thread of each program's Wine
process (/proc/<pid>/task/*/schedstat, in nanoseconds); the wineserver that
both share is not counted for either.
"""

import argparse
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

import harness  # noqa: E402
import identity  # noqa: E402


def cpu_ns(pids):
    """CPU time so far of every thread of the given processes."""
    total = 0
    for pid in pids:
        for stat in Path(f"/proc/{pid}/task").glob("*/schedstat"):
            try:
                total += int(stat.read_text().split()[0])
            except (OSError, ValueError, IndexError):
                pass  # a thread that ended meanwhile
    return total


def pids_of(session, exe_name):
    found = [pid for pid, cmd in session.wine_processes() if exe_name.lower() in cmd.lower()]
    if not found:
        raise harness.Failure(f"no Wine process runs {exe_name}")
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", required=True, help="Vorlen.exe")
    ap.add_argument("--probe", required=True, help="probe.exe (tests/e2e/probe)")
    ap.add_argument("--baseline", required=True, help="timer_baseline.exe (tests/bench)")
    ap.add_argument("--seconds", type=float, default=60.0, help="idle time measured")
    args = ap.parse_args()

    harness.ensure_template(lambda m: print(m, flush=True))
    session = harness.Session("idle_cpu", args.probe, args.exe, harness.REPO / "build" / "bench" / "idle_cpu")
    try:
        session.start()
        # Idle-time All Wipe on, so that the tick counts; ten minutes keep
        # the cover from opening during the run.
        vorlen = session.start_vorlen({"Option": {"AllWipe": 1, "AllWipeTimer": 10}})
        baseline = session.run_windows(Path(args.baseline).resolve(), name="timer_baseline")
        harness.wait_until(lambda: session.find_window(title=identity.TITLE, visible=True), 30,
                           "Vorlen's blade")
        harness.wait_until(lambda: session.find_window(title="Vorlen timer baseline"), 30, "the baseline's window")
        for app in (vorlen, baseline):
            app.check_running()
        # Start-up work (the tray icon, first paints) is over before measuring.
        time.sleep(5)
        programs = {"Vorlen.exe": pids_of(session, "Vorlen.exe"),
                    "timer_baseline.exe": pids_of(session, "timer_baseline.exe")}
        before = {name: cpu_ns(pids) for name, pids in programs.items()}
        t0 = time.monotonic()
        time.sleep(args.seconds)
        elapsed = time.monotonic() - t0
        used = {name: cpu_ns(pids) - before[name] for name, pids in programs.items()}
        for app in (vorlen, baseline):
            app.check_running()
    finally:
        session.stop()

    v, b = used["Vorlen.exe"] / 1e6, used["timer_baseline.exe"] / 1e6
    print(f"idle for {elapsed:.1f} s under Wine:")
    print(f"  Vorlen.exe          {v:9.1f} ms CPU")
    print(f"  timer_baseline.exe  {b:9.1f} ms CPU")
    print(f"  ratio               {v / b:9.2f}  (goal: 1.1 or below)" if b > 0 else "  ratio: baseline used no CPU")
    return 0


if __name__ == "__main__":
    sys.exit(main())
