#!/usr/bin/env python3
"""CPU time of an idle Vorlen.exe under Wine against a baseline program that
only runs a 500 ms window timer, both started in one Wine session (a fresh
prefix on a private Xvfb display, as the end-to-end tests make). Prints both,
their ratio and each one's resident memory.

    python3 tests/bench/idle_cpu.py --exe build/win64/Vorlen.exe --probe build/win64/probe.exe \
        --baseline build/win64/tests/bench/timer_baseline.exe [--seconds 60]

CPU time is what the kernel counts for every thread of each program's Wine
process (/proc/<pid>/task/*/schedstat, in nanoseconds); the wineserver that
both share is not counted for either.

The two are measured in turns of ten seconds, the other one stopped (SIGSTOP)
meanwhile, and which goes first alternates from round to round. Measured side
by side, two copies of one program differ by up to a third from run to run:
a tick that wakes an idle processor costs more than one that follows another
program's, and which program's timer comes first is chance. In turns each
pays its own wake-ups, and the copies agreed within five hundredths.

On a virtual machine a wake-up also costs more the more memory the program
holds resident, though it touches none of it: a timer program that holds
40 MB more costs nearly twice as much here. The resident memory printed
beside the ratio tells that part.
"""

import argparse
import os
import signal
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


def resident_kb(pids):
    """Resident memory of the processes now, in kB (VmRSS)."""
    total = 0
    for pid in pids:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                total += int(line.split()[1])
    return total


def signal_all(pids, sig):
    for pid in pids:
        os.kill(pid, sig)


def measure_in_turns(programs, seconds, turn=10.0):
    """CPU time of each program over `seconds` of its own turns, in ns."""
    used = dict.fromkeys(programs, 0)
    names = list(programs)
    rounds = max(1, round(seconds / turn))
    for r in range(rounds):
        for name in names if r % 2 == 0 else reversed(names):
            others = [pid for other in names if other != name for pid in programs[other]]
            signal_all(others, signal.SIGSTOP)
            try:
                time.sleep(0.5)  # the stopped program's last tick has been served
                before = cpu_ns(programs[name])
                time.sleep(seconds / rounds)
                used[name] += cpu_ns(programs[name]) - before
            finally:
                signal_all(others, signal.SIGCONT)
    return used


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
    ap.add_argument("--seconds", type=float, default=60.0, help="idle time measured for each program")
    args = ap.parse_args()

    harness.ensure_template(lambda m: print(m, flush=True))
    session = harness.Session("idle_cpu", args.probe, args.exe, harness.REPO / "build" / "bench" / "idle_cpu")
    try:
        session.start()
        # Idle-time All Wipe on, so that the tick counts; ten minutes keep
        # the cover from opening during the run.
        vorlen = session.start_vorlen({"Option": {"AllWipe": 1, "AllWipeTimer": 10}})
        # Both under one locale: Wine loads the fonts and tables of the locale
        # it runs a program in, and the session's locale is not Vorlen's.
        baseline = session.run_windows(Path(args.baseline).resolve(), name="timer_baseline",
                                       env=session.vorlen_env())
        harness.wait_until(lambda: session.find_window(title=identity.TITLE, visible=True), 30,
                           "Vorlen's blade")
        harness.wait_until(lambda: session.find_window(title="Vorlen timer baseline"), 30, "the baseline's window")
        for app in (vorlen, baseline):
            app.check_running()
        # Start-up work (the tray icon, first paints) is over before measuring.
        time.sleep(5)
        programs = {"Vorlen.exe": pids_of(session, "Vorlen.exe"),
                    "timer_baseline.exe": pids_of(session, "timer_baseline.exe")}
        resident = {name: resident_kb(pids) for name, pids in programs.items()}
        used = measure_in_turns(programs, args.seconds)
        for app in (vorlen, baseline):
            app.check_running()
    finally:
        session.stop()

    v, b = used["Vorlen.exe"] / 1e6, used["timer_baseline.exe"] / 1e6
    print(f"idle for {args.seconds:.0f} s each under Wine, in turns:")
    for name, ms in (("Vorlen.exe", v), ("timer_baseline.exe", b)):
        print(f"  {name:18s}  {ms:9.1f} ms CPU  {resident[name] / 1024:6.1f} MB resident")
    print(f"  ratio               {v / b:9.2f}  (goal: 1.1 or below)" if b > 0 else "  ratio: baseline used no CPU")
    return 0


if __name__ == "__main__":
    sys.exit(main())
