"""End-to-end harness: runs Windows programs in a throw-away Wine prefix on a
private Xvfb display, looks at the desktop through our probe program, drives
mouse and keyboard through xdotool, and takes screenshots.

Python standard library only. A scenario is a function taking a Session,
registered with @scenario; run_e2e.py runs each one in a fresh Session.
"""

import contextlib
import fcntl
import json
import os
import queue
import shutil
import signal
import subprocess
import tempfile
import threading
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
E2E_BUILD = REPO / "build" / "e2e"
TEMPLATE = E2E_BUILD / "prefix-template"
ARTIFACTS = E2E_BUILD / "artifacts"

SCREEN_W, SCREEN_H = 1024, 768
DESKTOP_RGB = (0, 128, 128)

# Bump when the recipe in _make_template changes, so cached templates are remade.
TEMPLATE_RECIPE = 2
STAMP_NAME = "e2e-template.stamp"

FONT_SOURCES = [
    Path("/usr/share/wine/fonts"),
    Path("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"),
    Path("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"),
]

# (key under HKCU as written in user.reg, value name, value as written in user.reg)
USER_SETTINGS = [
    (r"Software\Wine\Explorer", "Desktop", '"Default"'),
    (r"Software\Wine\Explorer\Desktops", "Default", f'"{SCREEN_W}x{SCREEN_H}"'),
    (r"Control Panel\Colors", "Background", '"{} {} {}"'.format(*DESKTOP_RGB)),
    (r"Control Panel\Desktop", "DragFullWindows", '"1"'),
    # A crashing program must just end, not wait behind a dialog nobody answers.
    (r"Software\Wine\WineDbg", "ShowCrashDialog", "dword:00000000"),
]


# Programs the harness runs; scripts/install-deps.sh installs them.
TOOLS = ["wine", "wineserver", "wineboot", "Xvfb", "xdpyinfo", "xwininfo", "xdotool", "import", "convert",
         "Xorg", "xrandr"]


# ---------------------------------------------------------------- several monitors
#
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


def missing_tools():
    return [t for t in TOOLS if not shutil.which(t)]


class Failure(AssertionError):
    """A scenario check failed; the message is the reason shown to the user."""


class ScenarioTimeout(BaseException):
    """Raised by the runner's alarm. BaseException so no helper swallows it."""


def check(condition, message):
    if not condition:
        raise Failure(message)


class WindowNotSeen(LookupError):
    """A window a test looks at is not in the probe's listing (gone, or not
    there yet): a wait takes it as "not yet", a state that must last as its end."""


def holds(predicate, duration, what, interval=0.1, describe=None):
    """Check predicate again and again for duration seconds: a state that
    must last. Raise Failure naming `what` the first time it does not hold."""
    since = time.monotonic()
    deadline = since + duration
    while True:
        try:
            held, unseen = predicate(), ""
        except WindowNotSeen as e:
            held, unseen = False, f"; {e}"
        if not held:
            detail = ""
            if describe is not None:
                with contextlib.suppress(Exception):
                    detail = f" (seen: {describe()})"
            raise Failure(f"{what} did not last: it ended after {time.monotonic() - since:.1f}s{unseen}{detail}")
        if time.monotonic() >= deadline:
            return
        time.sleep(interval)


def wait_until(predicate, timeout, what, interval=0.1, describe=None):
    """Poll predicate until it returns something truthy and return that.

    On timeout raise Failure naming `what`; `describe()` may add the state
    last seen, which is usually what one needs to understand the failure.
    """
    deadline = time.monotonic() + timeout
    while True:
        try:
            value, unseen = predicate(), ""
        except WindowNotSeen as e:
            value, unseen = None, f"; in the last try {e}"
        if value:
            return value
        if time.monotonic() >= deadline:
            detail = ""
            if describe is not None:
                with contextlib.suppress(Exception):
                    detail = f" (last seen: {describe()})"
            raise Failure(f"timed out after {timeout:g}s waiting for {what}{unseen}{detail}")
        time.sleep(interval)


# ---------------------------------------------------------------- Wine prefix


# The display languages Vorlen is run with: only locales the system has
# generated count (scripts/generate-locales.sh makes these two).
JAPANESE_LOCALE = "ja_JP.UTF-8"
ENGLISH_LOCALE = "en_US.UTF-8"


def wine_env(prefix, display=None):
    env = dict(os.environ)
    env.update(
        WINEPREFIX=str(prefix),
        WINEDEBUG="-all",
        # No Mono/Gecko: their install prompts would stall prefix creation.
        # No menu builder: a shortcut an installer makes must not become a
        # menu entry in the real home folder.
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
        LC_ALL="C.UTF-8",
    )
    env.pop("WAYLAND_DISPLAY", None)
    if display is None:
        env.pop("DISPLAY", None)
    else:
        env["DISPLAY"] = f":{display}"
    return env


def wine_version():
    return subprocess.run(["wine", "--version"], capture_output=True, text=True,
                          env=wine_env("/nonexistent"), check=True, timeout=30).stdout.strip()


def read_user_reg(path):
    """Parse a Wine user.reg into {key lowercased: {value name lowercased: raw value}}."""
    keys, current = {}, None
    for line in Path(path).read_text(encoding="utf-8", errors="replace").splitlines():
        if line.startswith("["):
            name = line[1:line.index("]")].replace("\\\\", "\\")
            current = keys.setdefault(name.lower(), {})
        elif current is not None and line.startswith('"') and "=" in line:
            name, _, value = line.partition('"=')
            current[name[1:].lower()] = value
    return keys


def _run_logged(cmd, env, log, timeout, cwd=None):
    started = time.monotonic()
    r = subprocess.run(cmd, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                       errors="replace", timeout=timeout)
    log(f"{' '.join(map(str, cmd))} -> {r.returncode} in {time.monotonic() - started:.1f}s"
        + (f"\n{r.stdout.rstrip()}" if r.stdout.strip() else ""))
    if r.returncode != 0:
        raise Failure(f"{cmd[0]} {cmd[1] if len(cmd) > 1 else ''} failed with {r.returncode}")
    return r


def _make_template(prefix, log):
    env = wine_env(prefix)
    _run_logged(["wineboot", "-i"], env, log, timeout=180)
    _run_logged(["wineserver", "-w"], env, log, timeout=120)

    reg = prefix / "drive_c" / "e2e-settings.reg"
    lines = ["REGEDIT4", ""]
    for key, name, value in USER_SETTINGS:
        lines += [f"[HKEY_CURRENT_USER\\{key}]", f'"{name}"={value}', ""]
    reg.write_text("\r\n".join(lines), encoding="ascii")
    _run_logged(["wine", "regedit", "/S", r"C:\e2e-settings.reg"], env, log, timeout=60)
    _run_logged(["wineserver", "-w"], env, log, timeout=60)
    reg.unlink()

    stored = read_user_reg(prefix / "user.reg")
    for key, name, value in USER_SETTINGS:
        got = stored.get(key.lower(), {}).get(name.lower())
        if got != value:
            raise Failure(f"prefix template: HKCU\\{key} {name} is {got!r}, wanted {value!r}")

    fonts = prefix / "drive_c" / "windows" / "Fonts"
    fonts.mkdir(parents=True, exist_ok=True)
    for src in FONT_SOURCES:
        files = sorted(src.iterdir()) if src.is_dir() else [src]
        if not files or not all(f.is_file() for f in files):
            raise Failure(f"prefix template: fonts missing at {src}")
        for f in files:
            shutil.copy2(f, fonts / f.name)
    # The settings dialog asks for "ＭＳ Ｐゴシック"; the script maps it and its
    # kin to the IPA fonts, as scripts/run.sh does for its prefix.
    _run_logged([str(REPO / "scripts" / "wine-japanese-fonts.sh"), str(prefix)], env, log, timeout=120)
    wanted = '"\\xff2d\\xff33 \\xff30\\x30b4\\x30b7\\x30c3\\x30af"="IPAPGothic"'
    if wanted not in (prefix / "system.reg").read_text(encoding="utf-8", errors="replace"):
        raise Failure("prefix template: the dialog's font is not mapped to IPAPGothic")

    # wineboot links the user's Desktop, Documents... to $HOME; tests must not
    # see or write the real home folder.
    for link in (prefix / "drive_c" / "users").glob("*/*"):
        if link.is_symlink():
            link.unlink()
            link.mkdir()


def ensure_template(log=print):
    """Return the cached prefix template, making it first if it is missing or
    was made by another Wine version or recipe."""
    E2E_BUILD.mkdir(parents=True, exist_ok=True)
    key = f"{wine_version()} recipe {TEMPLATE_RECIPE}\n"
    stamp = TEMPLATE / STAMP_NAME
    with open(E2E_BUILD / "prefix-template.lock", "w") as lock:
        # Two runners at once must not both build it.
        fcntl.flock(lock, fcntl.LOCK_EX)
        if stamp.is_file() and stamp.read_text() == key:
            return TEMPLATE
        started = time.monotonic()
        log(f"making Wine prefix template for {key.strip()} ...")
        work = E2E_BUILD / "prefix-template.new"
        shutil.rmtree(work, ignore_errors=True)
        try:
            _make_template(work, log)
        except BaseException:
            with contextlib.suppress(Exception):
                subprocess.run(["wineserver", "-k"], env=wine_env(work), timeout=30)
            shutil.rmtree(work, ignore_errors=True)
            raise
        (work / STAMP_NAME).write_text(key)
        shutil.rmtree(TEMPLATE, ignore_errors=True)
        work.rename(TEMPLATE)
        log(f"prefix template ready in {time.monotonic() - started:.1f}s")
        return TEMPLATE


# ---------------------------------------------------------------- images


class Image:
    """An RGB raster read through ImageMagick as binary PPM. origin: where
    the point (0, 0) of the coordinates pixel() takes lies in the image."""

    def __init__(self, path, origin=(0, 0)):
        self.origin = origin
        data = subprocess.run(["convert", str(path), "-depth", "8", "ppm:-"],
                              capture_output=True, check=True, timeout=30).stdout
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maxval; '#' comments are not written by IM
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure(f"{path}: unexpected image format {fields}")
        self.path = Path(path)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def pixel(self, x, y):
        x, y = x + self.origin[0], y + self.origin[1]
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise Failure(f"pixel ({x},{y}) outside the {self.width}x{self.height} image")
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


def pixel(path, x, y):
    return Image(path).pixel(x, y)


# ---------------------------------------------------------------- processes


class App:
    """A Windows program started in the session (one `wine` process)."""

    def __init__(self, name, popen, stdout_path, folder=None):
        self.name = name
        self.popen = popen
        self.stdout_path = stdout_path
        self.folder = folder   # a per-app copy folder, if the harness made one
        self.hwnd = None       # main window, when known; stop() closes it politely

    @property
    def running(self):
        return self.popen.poll() is None

    def check_running(self):
        """For wait predicates: a program that died will not show what we wait for."""
        if not self.running:
            raise Failure(f"{self.name} exited with code {self.popen.returncode}")

    def stdout_text(self):
        return self.stdout_path.read_text(encoding="utf-8", errors="replace")

    def wait_exit(self, timeout=10, what=None):
        wait_until(lambda: not self.running, timeout, what or f"{self.name} to exit")
        return self.popen.returncode


class ProbeServer:
    """A long-lived `probe serve`: a query costs milliseconds instead of a
    Wine process start, and it keeps the virtual desktop alive all along."""

    def __init__(self, session):
        with open(session.artifacts / "probe-serve.err", "wb") as err:
            self.proc = subprocess.Popen(
                ["wine", str(session.probe_exe), "serve"], env=session.env, cwd=session.tmp,
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err)
        self.lines = queue.Queue()
        self.broken = None
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.proc.stdout:
            self.lines.put(raw.decode("utf-8", errors="replace").rstrip("\r\n"))
        self.lines.put(None)

    def query(self, command, timeout=15):
        if self.broken:
            raise Failure(self.broken)
        try:
            self.proc.stdin.write(command.encode() + b"\n")
            self.proc.stdin.flush()
        except OSError as e:
            self.broken = f"probe server is gone ({e})"
            raise Failure(self.broken) from None
        out, deadline = [], time.monotonic() + timeout
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                self.broken = f"probe did not answer '{command}' within {timeout}s"
                raise Failure(self.broken) from None
            if line is None:
                self.broken = f"probe server ended while answering '{command}'"
                raise Failure(self.broken)
            if line == ".":
                if out == ['{"error": "unknown command"}']:
                    raise Failure(f"probe does not know '{command}': rebuild it from tests/e2e/probe/probe.cpp")
                return out
            out.append(line)

    def close(self):
        with contextlib.suppress(Exception):
            self.proc.stdin.write(b"quit\n")
            self.proc.stdin.close()


# ---------------------------------------------------------------- session


class Session:
    """One scenario's world: a copy of the prefix template, an Xvfb display,
    a persistent wineserver and the programs started in it."""

    def __init__(self, name, probe_exe, vorlen_exe=None, artifacts=None, dist=None, dpi=None, monitors=None):
        self.name = name
        # None: one Xvfb screen under Wine's virtual desktop; else the X.Org
        # dummy's outputs, the first the primary, and Wine without its desktop.
        self.monitors = monitors
        # Where Windows' (0, 0), the primary's top-left corner, lies in X's root.
        self.origin = (0, 0)
        self.dist = Path(dist) if dist else REPO / "dist"  # the packages to install
        # The display's DPI for this session's programs (Wine reads it from the
        # registry when a program starts); None keeps the template's 96.
        self.dpi = dpi
        self.probe_exe = Path(probe_exe).resolve()
        self.vorlen_exe = Path(vorlen_exe).resolve() if vorlen_exe else None
        self.artifacts = Path(artifacts or ARTIFACTS / name)
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self._log = open(self.artifacts / "harness.log", "a", encoding="utf-8")
        self._t0 = time.monotonic()
        self.tmp = self.prefix = self.display = self.x_server = self.env = None
        self.probe = None
        self.apps = []
        self._server_started = False

    def log(self, message):
        self._log.write(f"[{time.monotonic() - self._t0:7.2f}] {message}\n")
        self._log.flush()

    def artifact(self, name):
        return self.artifacts / name

    # -- lifecycle

    def start(self):
        template = ensure_template(self.log)
        self.tmp = Path(tempfile.mkdtemp(prefix="vorlen-e2e-"))
        self.prefix = self.tmp / "prefix"
        subprocess.run(["cp", "-al", str(template), str(self.prefix)], check=True, timeout=60)
        # Wine rewrites the registry files; they must not be links into the template.
        for reg in self.prefix.glob("*.reg"):
            data = reg.read_bytes()
            reg.unlink()
            reg.write_bytes(data)
        if self.dpi:
            self._set_dpi(self.dpi)
        if self.monitors:
            self._without_virtual_desktop()
            self._start_xorg()
        else:
            self._start_xvfb()
        self.env = wine_env(self.prefix, self.display)
        # Persistent, so short-lived Wine processes don't each pay a server start.
        subprocess.run(["wineserver", "-p"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=30)
        self._server_started = True
        self.probe = ProbeServer(self)
        self.probe.query("list", timeout=60)  # makes Wine start the desktop
        if self.monitors:
            self.wait_monitors()
        else:
            wait_until(self._desktop_mapped, 30, "the Wine virtual desktop to cover the X screen",
                       describe=lambda: self._x_children())
        self.log(f"session up on :{self.display}, prefix {self.prefix}")
        return self

    def _set_dpi(self, dpi):
        """HKCU\\Control Panel\\Desktop LogPixels, written into the prefix's
        user.reg before its wineserver starts: every program of the session,
        the desktop included, starts at this DPI."""
        user_reg = self.prefix / "user.reg"
        lines = [line for line in user_reg.read_text(encoding="utf-8").splitlines(keepends=True)
                 if not line.startswith('"LogPixels"=')]
        header = next((i for i, line in enumerate(lines) if line.startswith("[Control Panel\\\\Desktop]")), None)
        if header is None:
            raise Failure("prefix: user.reg has no [Control Panel\\Desktop] key")
        at = header + 1
        while at < len(lines) and lines[at].startswith("#"):
            at += 1
        lines.insert(at, f'"LogPixels"=dword:{dpi:08x}\n')
        user_reg.write_text("".join(lines), encoding="utf-8")
        if read_user_reg(user_reg).get("control panel\\desktop", {}).get("logpixels") != f"dword:{dpi:08x}":
            raise Failure(f"prefix: LogPixels {dpi} did not reach user.reg")
        self.log(f"display DPI {dpi}")

    def _edit_user_reg(self, key, drop=(), add=()):
        """Before the wineserver starts: in user.reg's key (as written there),
        drop the lines that start with one of `drop` and add the lines `add`."""
        user_reg = self.prefix / "user.reg"
        lines = [line for line in user_reg.read_text(encoding="utf-8").splitlines(keepends=True)
                 if not line.startswith(tuple(drop))]
        header = next((i for i, line in enumerate(lines) if line.startswith(f"[{key}]")), None)
        if header is None:
            lines += [f"\n[{key}] 0\n"]
            header = len(lines) - 1
        at = header + 1
        while at < len(lines) and lines[at].startswith("#"):
            at += 1
        lines[at:at] = [f"{line}\n" for line in add]
        user_reg.write_text("".join(lines), encoding="utf-8")

    def _without_virtual_desktop(self):
        """Wine shows each program's windows as X windows of their own, on every
        monitor. No window manager runs: Wine places and stacks them itself
        (unmanaged), so that top-most windows stay on top and every window is
        where Windows has it."""
        self._edit_user_reg("Software\\\\Wine\\\\Explorer", drop=['"Desktop"='])
        self._edit_user_reg("Software\\\\Wine\\\\X11 Driver", drop=['"Managed"='], add=['"Managed"="N"'])
        stored = read_user_reg(self.prefix / "user.reg")
        if "desktop" in stored.get("software\\wine\\explorer", {}) or \
                stored.get("software\\wine\\x11 driver", {}).get("managed") != '"N"':
            raise Failure("prefix: the virtual desktop is still on, or Managed is not N")
        self.log(f"no virtual desktop; monitors {self.monitors}")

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

    def stop(self):
        """Close everything. Returns a list of cleanup problems (empty when clean)."""
        problems = []
        try:
            if self.probe and self.apps:
                for app in self.apps:
                    if app.running and app.hwnd:
                        with contextlib.suppress(Failure):
                            self.probe.query(f"close {app.hwnd}", timeout=5)
                with contextlib.suppress(Failure):
                    wait_until(lambda: not any(a.running for a in self.apps if a.hwnd), 3,
                               "programs to close")
            if self.probe:
                self.probe.close()
            if self._server_started:
                subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=30)
                try:
                    subprocess.run(["wineserver", "-w"], env=self.env, timeout=30)
                except subprocess.TimeoutExpired:
                    problems.append("wineserver did not exit after wineserver -k")
            for proc in [a.popen for a in self.apps] + ([self.probe.proc] if self.probe else []):
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    problems.append(f"{proc.args[1]} still running after wineserver -k")
                    proc.kill()
                    proc.wait()
            if self.prefix:
                self._remove_server_dir()
                left = self.wine_processes()
                if left:
                    problems.append(f"processes left behind: {left}")
                    for pid, _ in left:
                        with contextlib.suppress(ProcessLookupError):
                            os.kill(pid, signal.SIGKILL)
            for app in self.apps:
                if app.folder and (app.folder / "Vorlen.ini").is_file():
                    shutil.copy2(app.folder / "Vorlen.ini", self.artifacts / f"{app.name}.ini")
        finally:
            if self.x_server:
                self.x_server.terminate()
                try:
                    self.x_server.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.x_server.kill()
                    self.x_server.wait()
            if self.tmp:
                shutil.rmtree(self.tmp, ignore_errors=True)
            self.log("session stopped" + (f" with problems: {problems}" if problems else ""))
            self._log.close()
        return problems

    def _remove_server_dir(self):
        # Debian's Wine keeps the server's socket folder under /tmp, named by
        # the prefix's "wineserver" file and the prefix's device and inode.
        with contextlib.suppress(OSError):
            st = self.prefix.stat()
            name = (self.prefix / "wineserver").read_text().strip()
            server_dir = Path(tempfile.gettempdir()) / name / f"server-{st.st_dev:x}-{st.st_ino:x}"
            if name and server_dir.is_dir():
                shutil.rmtree(server_dir)

    def wine_processes(self):
        """(pid, command line) of every live process of this session's prefix."""
        found, want = [], f"WINEPREFIX={self.prefix}".encode()
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                if want not in (entry / "environ").read_bytes().split(b"\0"):
                    continue
                cmd = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode(errors="replace")
                if (entry / "stat").read_text().split(") ")[-1].startswith("Z"):
                    continue  # already dead, only not reaped by its parent yet
            except OSError:
                continue
            found.append((int(entry.name), cmd.strip()))
        return found

    # -- programs

    def run_windows(self, program, args=(), cwd=None, name=None, env=None):
        """Start `wine program args...`; its output goes to the artifacts.
        env: the environment in place of the session's."""
        name = name or Path(program).stem
        out = self.artifacts / f"{name}.out"
        with open(out, "wb") as stdout, open(self.artifacts / f"{name}.err", "wb") as stderr:
            popen = subprocess.Popen(["wine", str(program), *map(str, args)], env=env or self.env,
                                     cwd=str(cwd or self.tmp), stdin=subprocess.DEVNULL,
                                     stdout=stdout, stderr=stderr)
        self.log(f"started {name}: wine {program} {' '.join(map(str, args))} (pid {popen.pid})")
        app = App(name, popen, out)
        self.apps.append(app)
        return app

    def probe_window(self, title, ellipse=False, rect=None, hang_after_ms=None, name=None, hotkey=None):
        """Show a probe test window; returns its App with .hwnd set.
        hotkey=(modifiers, virtual key) makes it hold that global hot key."""
        args = ["window", "--title", title]
        if hotkey:
            args += ["--hotkey", ",".join(map(str, hotkey))]
        if ellipse:
            args.append("--ellipse")
        if rect:
            args += ["--rect", ",".join(map(str, rect))]
        if hang_after_ms is not None:
            args += ["--hang-after-ms", hang_after_ms]
        app = self.run_windows(self.probe_exe, args,
                               name=name or f"probe-window-{len(self.apps)}")

        def shown():
            text = app.stdout_text().strip()
            if text:
                return int(text.split()[0])
            if not app.running:
                raise Failure(f"probe window '{title}' exited with {app.popen.returncode} before showing")
            return None

        app.hwnd = wait_until(shown, 20, f"probe window '{title}' to show")
        return app

    def write_ini(self, path, settings):
        """settings: {section: {key: value}} written as an INI file with CRLF endings."""
        lines = []
        for section, values in settings.items():
            lines.append(f"[{section}]")
            lines += [f"{k}={v}" for k, v in values.items()]
            lines.append("")
        Path(path).write_bytes("\r\n".join(lines).encode("utf-8"))

    def vorlen_env(self, locale=JAPANESE_LOCALE):
        """The session's environment with Vorlen's locale."""
        return dict(self.env, LC_ALL=locale, LANG=locale)

    def start_vorlen(self, settings=None, name="vorlen", args=(), files=None, locale=JAPANESE_LOCALE):
        """Copy Vorlen.exe into its own folder with the given Vorlen.ini beside it, and start it
        with the command-line arguments args. files: {file name: bytes} also put beside it.
        locale: Vorlen's alone; under Wine a program takes its display language from it, and
        the scenarios read Vorlen's Japanese texts unless they ask for another."""
        if not self.vorlen_exe or not self.vorlen_exe.is_file():
            raise Failure(f"Vorlen.exe not found at {self.vorlen_exe}")
        folder = self.tmp / name
        folder.mkdir()
        shutil.copy2(self.vorlen_exe, folder / "Vorlen.exe")
        for dll in self.vorlen_exe.parent.glob("*.dll"):
            shutil.copy2(dll, folder / dll.name)
        if settings is not None:
            self.write_ini(folder / "Vorlen.ini", settings)
            shutil.copy2(folder / "Vorlen.ini", self.artifacts / f"{name}.given.ini")
        for file_name, data in (files or {}).items():
            (folder / file_name).write_bytes(data)
        app = self.run_windows(folder / "Vorlen.exe", args, cwd=folder, name=name,
                               env=self.vorlen_env(locale))
        app.folder = folder
        return app

    # -- looking at the desktop

    def probe_list(self):
        """Every top-level window as a dict, in z-order, top first."""
        return [json.loads(line) for line in self.probe.query("list")]

    def windows(self, title=None, cls=None, pid=None, visible=None):
        return [w for w in self.probe_list()
                if (title is None or w["title"] == title)
                and (cls is None or w["class"] == cls)
                and (pid is None or w["pid"] == pid)
                and (visible is None or w["visible"] == visible)]

    def find_window(self, title=None, cls=None, pid=None, visible=None):
        found = self.windows(title, cls, pid, visible)
        return found[0] if found else None

    def wait_window(self, timeout=15, **match):
        """Wait until a window matching title/cls/pid/visible exists; return it."""
        return wait_until(lambda: self.find_window(**match), timeout, f"a window with {match}",
                          describe=self.describe_windows)

    def describe_windows(self):
        return "; ".join(f"{w['title']!r} {w['class']} {w['rect']}"
                         + (" topmost" if w["topmost"] else "")
                         for w in self.probe_list() if w["visible"]) or "no visible window"

    def close_window(self, hwnd):
        check(json.loads(self.probe.query(f"close {hwnd}")[0])["ok"], f"could not post WM_CLOSE to {hwnd}")

    def window_text(self, hwnd):
        """The text the window answers to WM_GETTEXT (tooltips keep theirs only there)."""
        return json.loads(self.probe.query(f"text {hwnd}")[0])["text"]

    def children(self, hwnd):
        """The window's child windows as dicts: hwnd, class, text."""
        return [json.loads(line) for line in self.probe.query(f"children {hwnd}")]

    def show(self, hwnd, state):
        """Minimises ("minimised") or restores ("restored") a window, as its caption's buttons do."""
        check(json.loads(self.probe.query(f"show {hwnd} {state}")[0])["ok"], f"could not make {hwnd} {state}")

    def foreground(self, hwnd):
        return json.loads(self.probe.query(f"foreground {hwnd}")[0])["ok"]

    def window(self, hwnd):
        """The window as a dict, or None when it is not in the listing."""
        return next((w for w in self.probe_list() if w["hwnd"] == hwnd), None)

    def seen(self, hwnd):
        """The window as a dict; WindowNotSeen when it is not in the listing,
        which a wait takes as "not yet" and names if it times out."""
        w = self.window(hwnd)
        if w is None:
            raise WindowNotSeen(f"window {hwnd} was not in the listing")
        return w

    def x_geometry(self, xid):
        """[l, t, r, b] of an X window as the X server has it now, or None."""
        r = subprocess.run(["xwininfo", "-id", str(xid), "-display", f":{self.display}"],
                           capture_output=True, text=True, timeout=10)
        if r.returncode != 0:
            return None
        v = {}
        for line in r.stdout.splitlines():
            name, _, value = line.strip().partition(":")
            if name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                v[name] = int(value)
        if len(v) < 4:
            return None
        x, y = v["Absolute upper-left X"] - self.origin[0], v["Absolute upper-left Y"] - self.origin[1]
        return [x, y, x + v["Width"], y + v["Height"]]

    def x_stack(self):
        """The hwnds of the shown windows of the Wine desktop in the order the
        X server stacks them now, top first: what the screen shows."""
        # Without the virtual desktop, the windows are the root's children.
        desk = "root" if self.monitors else \
            next((line.split()[0] for line in self._x_children().splitlines() if "Wine desktop" in line), None)
        if desk is None:
            return []
        shown = {v["x11_window"]: v["hwnd"] for v in self.probe_list() if v["visible"] and v["x11_window"]}
        out = subprocess.run(["xwininfo", *(["-root"] if desk == "root" else ["-id", desk]), "-children",
                              "-display", f":{self.display}"],
                             capture_output=True, text=True, timeout=10).stdout
        # xwininfo names the children from the top of the stack down.
        stack = [int(line.split()[0], 16) for line in out.splitlines() if line.strip().startswith("0x")]
        return [shown[x] for x in stack if x in shown]

    def x_on_top(self, hwnd):
        """Whether hwnd's X window is stacked above every other shown window of
        the Wine desktop, as the X server has it now."""
        return self.x_stack()[:1] == [hwnd]

    def wait_x_caught_up(self, hwnd, timeout=5):
        """Wait until the window's rect has held still for one poll and the X
        server has its X window at that same place."""
        seen = {}

        def caught_up():
            w = self.window(hwnd)
            if w is None or not w["x11_window"]:
                return True
            same = seen.get("rect") == w["rect"]
            seen["rect"] = w["rect"]
            return same and self.x_geometry(w["x11_window"]) == w["rect"]

        wait_until(caught_up, timeout, f"the X server to catch up with window {hwnd}", interval=0.05,
                   describe=lambda: seen)

    def thread_info(self, hwnd):
        """GUI state of the thread owning hwnd: in_move_size, active, focus, capture,
        move_size, foreground (hwnds as integers; {"error": ...} if hwnd is gone)."""
        return json.loads(self.probe.query(f"thread {hwnd}")[0])

    def cursor(self):
        return json.loads(self.probe.query("cursor")[0])

    def screenshot(self, name):
        """Save the whole X screen as a PNG: a bare name goes to the artifacts.
        Returns the path."""
        path = self.artifacts / (name if str(name).endswith(".png") else f"{name}.png")
        subprocess.run(["import", "-window", "root", "-display", f":{self.display}", str(path)],
                       check=True, timeout=30, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def image(self, name):
        """A screenshot (saved as name.png) whose pixel() takes Windows' screen coordinates."""
        return Image(self.screenshot(name), self.origin)

    def wait_screen(self, image_ok, timeout, what, name="screen"):
        """Take screenshots (saved as name.png) until image_ok(Image) holds; return that Image."""
        def shot():
            img = self.image(name)
            return img if image_ok(img) else None
        return wait_until(shot, timeout, what, interval=0.2)

    # -- input

    _BUTTONS = {1: "left", 2: "middle", 3: "right"}

    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10,
                       env=dict(os.environ, DISPLAY=f":{self.display}"))

    def move(self, x, y, timeout=5):
        """Move the pointer (in Windows' screen coordinates) and wait until Windows sees it there."""
        self.xdo("mousemove", x + self.origin[0], y + self.origin[1])

        def there():
            c = self.cursor()
            return (c["x"], c["y"]) == (x, y)

        wait_until(there, timeout, f"the cursor to reach ({x},{y})", interval=0.02, describe=self.cursor)

    def _button(self, action, button, pressed, timeout):
        self.xdo(action, button)
        field = self._BUTTONS[button]
        wait_until(lambda: self.cursor()[field] == pressed, timeout,
                   f"button {button} {'down' if pressed else 'up'}", interval=0.02, describe=self.cursor)

    def mouse_down(self, button=1, timeout=5):
        self._button("mousedown", button, True, timeout)

    def mouse_up(self, button=1, timeout=5):
        self._button("mouseup", button, False, timeout)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.mouse_down(button)
        self.mouse_up(button)

    def drag(self, start, end, steps=10, button=1, move_loop_of=None):
        """Press at start, move to end in steps, release; every step waits
        until Windows has the pointer there.

        move_loop_of=hwnd is for dragging a window that moves under the
        pointer (a caption, the blade): the steps wait until the press has
        put it into the system move loop, each step until the X server has
        the window where Windows has it, and the release until the loop ended.
        Wine maps a pointer event through the window's position, so an event
        sent while the X server still has the old position lands one step off.
        """
        (x0, y0), (x1, y1) = start, end
        self.move(x0, y0)
        self.mouse_down(button)
        try:
            if move_loop_of:
                wait_until(lambda: self.thread_info(move_loop_of).get("move_size") == move_loop_of, 5,
                           f"window {move_loop_of} to enter its move loop",
                           describe=lambda: self.thread_info(move_loop_of))
            for i in range(1, steps + 1):
                self.move(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))
                if move_loop_of:
                    self.wait_x_caught_up(move_loop_of)
        except BaseException:
            with contextlib.suppress(Exception):
                self.xdo("mouseup", button)
            raise
        self.mouse_up(button)
        if move_loop_of:
            wait_until(lambda: not self.thread_info(move_loop_of).get("in_move_size"), 5,
                       f"window {move_loop_of} to leave its move loop")

    # X key names whose state the probe reports, so holding them can wait for Windows.
    _MODIFIERS = {"shift": "shift", "shift_l": "shift", "shift_r": "shift",
                  "ctrl": "ctrl", "control_l": "ctrl", "control_r": "ctrl",
                  "alt": "alt", "alt_l": "alt", "alt_r": "alt"}

    def key(self, *keys):
        """Type keys (xdotool names, e.g. "Escape", "ctrl+a")."""
        self.xdo("key", *keys)

    def key_down(self, key, timeout=5):
        self.xdo("keydown", key)
        self._wait_modifier(key, True, timeout)

    def key_up(self, key, timeout=5):
        self.xdo("keyup", key)
        self._wait_modifier(key, False, timeout)

    def _wait_modifier(self, key, pressed, timeout):
        field = self._MODIFIERS.get(key.lower())
        if field:
            wait_until(lambda: self.cursor()[field] == pressed, timeout,
                       f"{key} {'down' if pressed else 'up'}", interval=0.02, describe=self.cursor)


# ---------------------------------------------------------------- scenarios

SCENARIOS = {}


def scenario(fn=None, *, timeout=60, dpi=None, monitors=None):
    """Register a scenario: a function taking a started Session; dpi: the
    display's DPI in its session (None: 96); monitors: the Monitors of the
    X.Org dummy display, the primary first (None: one Xvfb screen)."""
    def register(f):
        if f.__name__ in SCENARIOS:
            raise ValueError(f"scenario {f.__name__} defined twice")
        f.timeout = timeout
        f.dpi = dpi
        f.monitors = monitors
        SCENARIOS[f.__name__] = f
        return f
    return register(fn) if fn else register
