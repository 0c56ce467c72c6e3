"""The session's X display: one Xvfb screen under Wine's virtual desktop, or
several monitors from X.Org's dummy video driver."""

import json
import subprocess
from pathlib import Path

from .checks import Failure, wait_until
from .constants import SCREEN_H, SCREEN_W

# Xvfb shows one screen, and Wine's virtual desktop one monitor. Several
# monitors come from X.Org's dummy video driver, whose outputs RandR switches
# on side by side; Wine without its virtual desktop reports each output as a
# monitor. X's root starts at the top-left of all outputs, Windows' screen
# coordinates at the primary's: `Session.origin` is where the primary lies in
# X's root.


def _output_modes(query, output):
    """The mode lines xrandr --query lists under an output."""
    lines, inside = [], False
    for line in query.splitlines():
        if not line.startswith(" "):
            inside = line.split()[:1] == [output]
        elif inside:
            lines.append(line.strip())
    return lines


class Monitor:
    """One dummy output: its size and its place beside the primary ("right-of",
    "left-of", "above", "below"; None for the primary itself)."""

    def __init__(self, width, height, place=None):
        self.width, self.height, self.place = width, height, place

    def __repr__(self):
        return f"{self.width}x{self.height}" + (f" {self.place} the primary" if self.place else "")


XORG_CONFIG = """Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam {video_ram}
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual {width} {height}
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
"""


def xorg_config(monitors):
    """A dummy screen large enough for the monitors side by side in any of
    the places: RandR shrinks the root to the outputs it shows."""
    width = -(-sum(m.width for m in monitors) // 8) * 8
    height = -(-sum(m.height for m in monitors) // 8) * 8
    return XORG_CONFIG.format(width=width, height=height, video_ram=-(-width * height * 4 // 1024) + 4096)


class XDisplay:
    """A Session's X server (self.x_server on display self.display) and, with
    several monitors, its outputs."""

    def _start_xvfb(self):
        self._start_x_server("Xvfb", lambda n: ["Xvfb", f":{n}", "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                                                "-nolisten", "tcp"])

    def _start_xorg(self):
        config = self.tmp / "xorg.conf"
        config.write_text(xorg_config(self.monitors))
        empty = self.tmp / "xorg.conf.d"
        empty.mkdir()
        self._start_x_server("Xorg", lambda n: [
            "Xorg", f":{n}", "-config", str(config), "-configdir", str(empty), "-noreset", "-nolisten", "tcp",
            "-logfile", str(self.artifacts / "xorg.log")])
        self._switch_outputs(self.monitors)

    def xrandr(self, *args):
        r = subprocess.run(["xrandr", "-display", f":{self.display}", *map(str, args)],
                           capture_output=True, text=True, timeout=30)
        self.log(f"xrandr {' '.join(map(str, args))} -> {r.returncode}"
                 + (f"\n{(r.stdout + r.stderr).rstrip()}" if (r.stdout + r.stderr).strip() else ""))
        if r.returncode != 0:
            raise Failure(f"xrandr {' '.join(map(str, args))} failed: {r.stderr.strip()}")
        return r.stdout

    def _switch_outputs(self, monitors):
        primary = monitors[0]
        self.xrandr("--output", "DUMMY0", "--mode", f"{primary.width}x{primary.height}", "--primary")
        for i, m in enumerate(monitors[1:], start=1):
            self.set_output(i, m)

    def set_output(self, index, monitor):
        """Switches the dummy output DUMMY<index> on at the monitor's size and
        place (None: off), and has an X client ask for the monitors, after
        which Wine takes in the change."""
        out = f"DUMMY{index}"
        if monitor is None:
            self.xrandr("--output", out, "--off")
        else:
            mode = f"{monitor.width}x{monitor.height}"
            modes = self.xrandr("--query")
            if not any(line.split()[:1] == [mode] for line in _output_modes(modes, out)):
                self.xrandr("--addmode", out, mode)
            self.xrandr("--output", out, "--mode", mode, f"--{monitor.place}", "DUMMY0")
        self.origin = self._primary_origin(self.xrandr("--listmonitors"))

    @staticmethod
    def _primary_origin(listing):
        # " 0: +*DUMMY0 1024/271x768/203+800+0  DUMMY0": the star marks the primary.
        for line in listing.splitlines():
            fields = line.split()
            if len(fields) >= 3 and fields[1].startswith("+*"):
                x, y = fields[2].split("+")[1:3]
                return int(x), int(y)
        raise Failure(f"no primary monitor in: {listing}")

    def expected_monitors(self, monitors=None):
        """The monitors' rectangles as Windows has them, primary first."""
        monitors = monitors or self.monitors
        p = monitors[0]
        rects = [[0, 0, p.width, p.height]]
        for m in monitors[1:]:
            if m is None:
                continue
            x, y = {"right-of": (p.width, 0), "left-of": (-m.width, 0),
                    "above": (0, -m.height), "below": (0, p.height)}[m.place]
            rects.append([x, y, x + m.width, y + m.height])
        return rects

    def monitor_list(self):
        """The monitors Windows reports: dicts with rect, work, primary, dpi."""
        return [json.loads(line) for line in self.probe.query("monitors")]

    def wait_monitors(self, monitors=None, timeout=20):
        """Wait until Windows reports exactly these monitors (default: the session's)."""
        want = self.expected_monitors(monitors)

        def reported():
            seen = self.monitor_list()
            primary = [m["rect"] for m in seen if m["primary"]]
            return seen if primary == want[:1] and sorted(m["rect"] for m in seen) == sorted(want) else None

        got = wait_until(reported, timeout, f"Windows to report the monitors {want}",
                         describe=self.monitor_list)
        self.log(f"monitors: {got}")
        return got

    def _start_x_server(self, name, command):
        for n in range(90, 400):
            if Path(f"/tmp/.X11-unix/X{n}").exists() or Path(f"/tmp/.X{n}-lock").exists():
                continue
            with open(self.artifacts / f"{name.lower()}.log", "ab") as log:
                proc = subprocess.Popen(command(n), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=log, start_new_session=True)

            def answered(n=n, proc=proc):
                if proc.poll() is not None:
                    return "exited"
                r = subprocess.run(["xdpyinfo", "-display", f":{n}"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, timeout=10)
                return "up" if r.returncode == 0 else None

            self.x_server = proc  # from here on stop() ends it, whatever happens
            state = wait_until(answered, 30, f"{name} on :{n} to answer")
            lock = Path(f"/tmp/.X{n}-lock")
            ours = lock.is_file() and lock.read_text().strip() == str(proc.pid)
            if state == "up" and ours:
                self.display = n
                return
            # Another runner took this display number at the same moment.
            proc.kill()
            proc.wait(timeout=10)
            self.x_server = None
        raise Failure("no free X display number")

    def _x_children(self):
        return subprocess.run(["xwininfo", "-root", "-children", "-display", f":{self.display}"],
                              capture_output=True, text=True, timeout=10).stdout

    def _desktop_mapped(self):
        return any("Wine desktop" in line and f"{SCREEN_W}x{SCREEN_H}+0+0" in line
                   for line in self._x_children().splitlines())
