"""One scenario's world: a copy of the prefix template, an X display, a
persistent wineserver and the programs started in it."""

import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from .checks import Failure, wait_until
from .constants import ARTIFACTS, REPO
from .desktop import DesktopViews
from .display import XDisplay
from .input_driving import InputDriving
from .prefix import JAPANESE_LOCALE, PrefixEdits, ensure_template, wine_env
from .probe import ProbeServer
from .programs import App


class Session(PrefixEdits, XDisplay, DesktopViews, InputDriving):
    """One scenario's world: a copy of the prefix template, an Xvfb display,
    a persistent wineserver and the programs started in it. What it does with
    the prefix, the X display, the desktop and the input comes from its bases."""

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
