#!/usr/bin/env python3
"""Run the end-to-end scenarios (tests/e2e/scenarios_*.py), each in a fresh
Wine session, and end with the line "N passed, N failed".

    python3 tests/e2e/run_e2e.py --exe build/win64/Vorlen.exe --probe build/win64/probe.exe [-k filter]
"""

import argparse
import contextlib
import importlib
import shutil
import signal
import subprocess
import sys
import time
import traceback
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import harness  # noqa: E402


def load_scenarios():
    for path in sorted(HERE.glob("scenarios_*.py")):
        importlib.import_module(path.stem)
    return harness.SCENARIOS


def _on_alarm(signum, frame):
    raise harness.ScenarioTimeout()


def _on_term(signum, frame):
    # Turn SIGTERM into an exception so the finally blocks stop Xvfb and Wine.
    raise KeyboardInterrupt()


def run_one(fn, args):
    """Returns (passed, reason)."""
    artifacts = harness.ARTIFACTS / fn.__name__
    shutil.rmtree(artifacts, ignore_errors=True)
    def new_session():
        return harness.Session(fn.__name__, args.probe, args.exe, artifacts, dist=args.dist,
                               dpi=args.dpi or fn.dpi, monitors=fn.monitors)

    session = new_session()
    reason = trace = None
    signal.signal(signal.SIGALRM, _on_alarm)
    signal.alarm(fn.timeout)
    try:
        try:
            try:
                session.start()
            except harness.Failure as e:
                # The session itself (the X server, Wine's desktop) did not come
                # up, before anything of the scenario ran: one fresh one more.
                session.log(f"the session did not start ({e}); a fresh one")
                session.stop()
                session = new_session()
                session.start()
            fn(session)
        finally:
            signal.alarm(0)
    except harness.ScenarioTimeout:
        reason, trace = f"timed out after {fn.timeout}s", traceback.format_exc()
    except harness.Failure as e:
        reason, trace = str(e), traceback.format_exc()
    except Exception as e:  # a broken scenario is reported like a failed one
        reason, trace = f"{type(e).__name__}: {e}", traceback.format_exc()
    except BaseException:  # Ctrl-C or SIGTERM: clean up, then stop the run
        session.stop()
        raise
    if reason:
        session.log(f"FAILED: {reason}\n{trace}")
        # What the screen and the window list looked like when it failed.
        with contextlib.suppress(BaseException):
            signal.alarm(20)
            if session.display:
                session.screenshot("failure")
            if session.probe:
                (artifacts / "failure-windows.txt").write_text(
                    "\n".join(session.probe.query("list", timeout=5)) + "\n")
        signal.alarm(0)
    problems = session.stop()
    if problems and not reason:
        reason = "cleanup: " + "; ".join(problems)
    return reason is None, reason


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", required=True, help="Vorlen.exe to test")
    ap.add_argument("--probe", required=True, help="probe.exe (tests/e2e/probe)")
    ap.add_argument("--dist", default=str(harness.REPO / "dist"),
                    help="the folder of the packages scripts/package.sh writes (default: dist/)")
    ap.add_argument("-k", dest="filter", default="", help="run scenarios whose name contains this")
    ap.add_argument("--list", action="store_true", help="list the scenarios and exit")
    ap.add_argument("--dpi", type=int, default=None,
                    help="run every scenario at this display DPI (default: each scenario's own, mostly 96)")
    args = ap.parse_args()

    scenarios = [f for name, f in load_scenarios().items() if args.filter in name]
    if args.list:
        for f in scenarios:
            print(f.__name__)
        return 0
    if not Path(args.probe).is_file():
        print(f"probe not found: {args.probe}", file=sys.stderr)
        return 2
    if not scenarios:
        print(f"no scenario matches '{args.filter}'", file=sys.stderr)
        return 2

    signal.signal(signal.SIGTERM, _on_term)
    started = time.monotonic()
    setup_error = None
    missing = harness.missing_tools()
    if missing:
        setup_error = f"missing {', '.join(missing)} (scripts/install-deps.sh installs them)"
    else:
        try:
            harness.ensure_template(lambda m: print(m, flush=True))
        except (harness.Failure, OSError, subprocess.SubprocessError) as e:
            setup_error = f"no Wine prefix template: {e}"
    passed = failed = 0
    for fn in scenarios:
        t0 = time.monotonic()
        ok, reason = (False, setup_error) if setup_error else run_one(fn, args)
        took = time.monotonic() - t0
        if ok:
            passed += 1
            print(f"PASS {fn.__name__} ({took:.1f}s)", flush=True)
        else:
            failed += 1
            print(f"FAIL {fn.__name__} ({took:.1f}s): {reason}", flush=True)
            if not setup_error:
                print(f"     artifacts: {harness.ARTIFACTS / fn.__name__}", flush=True)
    print(f"e2e took {time.monotonic() - started:.1f}s", flush=True)
    print(f"{passed} passed, {failed} failed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        print("interrupted", file=sys.stderr)
        sys.exit(130)
