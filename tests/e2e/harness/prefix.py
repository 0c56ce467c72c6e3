"""The Wine prefix: the template every session copies (made once, remade when
Wine or the recipe changes), and a session's own edits of its copy before its
wineserver starts."""

import contextlib
import fcntl
import os
import shutil
import subprocess
import time
from pathlib import Path

from .checks import Failure
from .constants import DESKTOP_RGB, E2E_BUILD, REPO, SCREEN_H, SCREEN_W

TEMPLATE = E2E_BUILD / "prefix-template"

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


class PrefixEdits:
    """A Session's edits of its copy of the template (self.prefix)."""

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
