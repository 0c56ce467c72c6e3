"""What a Windows user downloads (scripts/package.sh writes it to dist/, or the
folder run_e2e.py's --dist names): the per-user installer installed, started,
upgraded and removed silently with Wine's msiexec, and the portable zips
unpacked and run."""

import re
import subprocess
import uuid
import zipfile
from pathlib import Path

from harness import REPO, check, scenario, wait_until
from scenarios_blade import BLADE_TITLE, wait_blade
from scenarios_wipe import PROBE_RECT, PROBE_TITLE, cut_by, drag_blade, regions, wait_regions

RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
APPROVED_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
UNINSTALL_KEYS = [r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                  r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"]
# What the installer and the zips hold beside Vorlen.exe: every help page the build has.
HELP_PAGES = sorted(p.name for p in (REPO / "help").glob("*.html"))
SHIPPED = sorted(["Vorlen.exe", "README.txt", "LICENSE", *HELP_PAGES])
# The settings a user has: they must stay when the program is removed.
USER_SETTINGS = {"Setting": {"Pos": 0, "Offset": 0}, "Option": {"BladeWidth": 6}}
# Word Count of the summary information: the package needs no elevation.
NO_ELEVATION = 8


# ---------------------------------------------------------------- the packages

def package(s, kind):
    """The one package of that kind (win64.zip, win32.zip, x64.msi) in the dist folder."""
    found = sorted(Path(s.dist).glob(f"Vorlen-*-{kind}"))
    check(len(found) == 1, f"wanted one Vorlen-*-{kind} in {s.dist}, found {[p.name for p in found]}: "
                           "run scripts/package.sh first")
    return found[0]


def version_of(path):
    return re.fullmatch(r"Vorlen-(.+)-(?:win64|win32|x64)\.(?:zip|msi)", path.name).group(1)


def older_package(s, msi):
    """A copy of the installer that says it is version 1.0.0.0: another
    product and package code, the same upgrade code."""
    old = s.tmp / "Vorlen-1.0.0.0-x64.msi"
    old.write_bytes(msi.read_bytes())
    for name, value in (("ProductVersion", "1.0.0.0"), ("ProductCode", f"{{{str(uuid.uuid4()).upper()}}}")):
        subprocess.run(["msibuild", str(old), "-q",
                        f"UPDATE `Property` SET `Value` = '{value}' WHERE `Property` = '{name}'"],
                       check=True, timeout=60, capture_output=True)
    subprocess.run(["msibuild", str(old), "-s", "Installation Database", "The Vorlen developers", "x64;1033",
                    f"{{{str(uuid.uuid4()).upper()}}}"], check=True, timeout=60, capture_output=True)
    return old


def msi_table(s, msi, table):
    """The rows of one of the package's tables, as lists of fields. msiinfo
    writes a table's binary fields as files where it runs: in the session's folder."""
    out = subprocess.run(["msiinfo", "export", str(msi), table], capture_output=True, text=True, check=True,
                         timeout=60, cwd=s.tmp).stdout
    return [line.split("\t") for line in out.splitlines()[3:]]


def check_uninstaller_icon_and_size(s, msi):
    """Windows shows the entry's icon from ARPPRODUCTICON and its size from the
    files the package installs; Wine's msi writes neither into the entry, so
    the package is read for them."""
    properties = dict(row[:2] for row in msi_table(s, msi, "Property"))
    icons = [row[0] for row in msi_table(s, msi, "Icon")]
    check(properties.get("ARPPRODUCTICON") in icons,
          f"ARPPRODUCTICON {properties.get('ARPPRODUCTICON')!r} is none of the package's icons {icons}")
    sizes = {row[2]: int(row[3]) for row in msi_table(s, msi, "File")}
    check(sorted(sizes) == SHIPPED and all(sizes.values()), f"the package's files and sizes: {sizes}")


def summary_word_count(msi):
    out = subprocess.run(["msiinfo", "suminfo", str(msi)], capture_output=True, text=True, check=True,
                         timeout=60).stdout
    return int(re.search(r"^Source: (\d+)", out, re.M).group(1))


# ---------------------------------------------------------------- Wine side

def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def run_to_end(s, program, args, name, timeout=120):
    app = s.run_windows(program, args, name=name)
    code = app.wait_exit(timeout, f"{name} to finish")
    return code, app.stdout_text()


def msiexec(s, name, *args):
    """Runs msiexec silently with a verbose log among the artifacts; returns its exit code."""
    log = s.artifact(f"{name}.log")
    code, _ = run_to_end(s, "msiexec", [*args, "/qn", "/l*v", windows_path(log)], name)
    return code


def install(s, msi, name, *properties):
    check(msiexec(s, name, "/i", windows_path(msi), *properties) == 0,
          f"msiexec /i {msi.name} {' '.join(properties)} failed: see {name}.log")


def reg_query(s, *args):
    """(exit code, output) of Wine's reg query."""
    return run_to_end(s, "reg", ["query", *args], f"reg-{len(s.apps)}", timeout=60)


def reg_value(s, key, value):
    """The data of a registry value as reg query prints it, or None."""
    code, out = reg_query(s, key, "/v", value)
    if code != 0:
        return None
    for line in out.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[0].lower() == value.lower() and parts[1].startswith("REG_"):
            return parts[2] if len(parts) == 3 else ""
    return None


def uninstall_entries(s):
    """The uninstaller entries that name Vorlen, each as {value name: data}."""
    entries = {}
    for root in UNINSTALL_KEYS:
        _, out = reg_query(s, root, "/s")
        current = None
        for line in out.splitlines():
            if line.startswith("HKEY_"):
                current = entries.setdefault(line.strip(), {})
            elif current is not None and "REG_" in line:
                parts = line.strip().split(None, 2)
                current[parts[0]] = parts[2] if len(parts) == 3 else ""
    return [values for values in entries.values() if values.get("DisplayName") == "Vorlen"]


def user_folder(s, *parts):
    """A folder of the prefix's one user (AppData/Local, AppData/Roaming, ...)."""
    users = [u for u in (s.prefix / "drive_c" / "users").iterdir() if u.name.lower() != "public"]
    check(len(users) == 1, f"wanted one user in the prefix, found {[u.name for u in users]}")
    return users[0].joinpath(*parts)


def install_folder(s):
    return user_folder(s, "AppData", "Local", "Programs", "Vorlen")


def shortcut(s):
    return user_folder(s, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs", "Vorlen.lnk")


def check_installed(s, version, autostart):
    folder = install_folder(s)
    # The user's settings may stand beside the program's files.
    files = sorted(p.name for p in folder.iterdir() if p.name != "Vorlen.ini") if folder.is_dir() else []
    check(files == SHIPPED, f"installed files {files}, wanted {SHIPPED} in {folder}")
    check(shortcut(s).is_file(), f"no Start-menu shortcut at {shortcut(s)}")
    link = shortcut(s).read_bytes()
    check(b"Vorlen.exe" in link or "Vorlen.exe".encode("utf-16-le") in link,
          f"the Start-menu shortcut does not name Vorlen.exe: {link[:200]!r}")
    run = reg_value(s, RUN_KEY, "Vorlen")
    exe = "C:\\users\\" + folder.parents[3].name + "\\AppData\\Local\\Programs\\Vorlen\\Vorlen.exe"
    if autostart:
        check(run is not None and run.strip('"').lower() == exe.lower(),
              f"the Run value is {run!r}, wanted \"{exe}\"")
    else:
        check(run is None, f"a Run value {run!r} without start at sign-in")
    entries = uninstall_entries(s)
    check(len(entries) == 1, f"wanted one uninstaller entry for Vorlen, found {entries}")
    entry = entries[0]
    check(entry.get("DisplayVersion") == version, f"the uninstaller entry's version is {entry.get('DisplayVersion')!r}"
                                                  f", wanted {version}")


def check_removed(s):
    folder = install_folder(s)
    left = sorted(p.name for p in folder.iterdir()) if folder.is_dir() else []
    check(not set(left) & set(SHIPPED), f"files left after removal: {left}")
    check(not shortcut(s).exists(), "the Start-menu shortcut is left after removal")
    check(reg_value(s, RUN_KEY, "Vorlen") is None, "the Run value is left after removal")
    check(not uninstall_entries(s), "the uninstaller entry is left after removal")
    code, out = reg_query(s, r"HKCU\Software\Vorlen", "/s")
    check(code != 0, f"the installer's registry key is left after removal:\n{out}")
    return left


def start_installed(s, name="installed"):
    folder = install_folder(s)
    app = s.run_windows(folder / "Vorlen.exe", cwd=folder, name=name)
    app.folder = folder
    return app, wait_blade(s, app)


def check_start_at_sign_in_shown_on(s, app, blade):
    """The tray menu's start at sign-in shows the installer's choice: it is
    checked, so a click turns it off, the way the startup apps list does (the
    installer's Run value stays, marked off); a second click turns it on again."""
    from scenarios_startup import choose_start_at_sign_in
    from scenarios_tray import open_menu, wait_icon
    at = wait_icon(s, app)
    run = reg_value(s, RUN_KEY, "Vorlen")
    for name, mark in (("off", "03"), ("on", "02")):
        open_menu(s, at, 3, blade["pid"])
        choose_start_at_sign_in(s, blade["pid"])
        wait_until(lambda: (reg_value(s, APPROVED_KEY, "Vorlen") or "").startswith(mark), 20,
                   f"the startup apps list's mark to say {name} ({mark}...)")
        check(reg_value(s, RUN_KEY, "Vorlen") == run, f"the installer's Run value changed when turned {name}")


# ---------------------------------------------------------------- scenarios

@scenario(timeout=420)
def package_install_start_and_remove_while_cutting(s):
    msi = package(s, "x64.msi")
    check(summary_word_count(msi) & NO_ELEVATION, f"{msi.name} does not say it needs no elevation")
    check_uninstaller_icon_and_size(s, msi)
    install(s, msi, "install")
    check_installed(s, version_of(msi), autostart=True)

    # The user's settings beside the installed program.
    s.write_ini(install_folder(s) / "Vorlen.ini", USER_SETTINGS)
    probe = s.probe_window(PROBE_TITLE, ellipse=True, rect=PROBE_RECT)
    app, blade = start_installed(s)
    check_start_at_sign_in_shown_on(s, app, blade)
    before = regions(s)
    bl = drag_blade(s, blade, 300)
    wait_regions(s, cut_by(s, before, blade["hwnd"], bl), f"the probe window cut left of x = {bl}")
    check(regions(s)[probe.hwnd] != before[probe.hwnd], "the drag cut nothing of the probe window")

    # Removal while Vorlen runs with a window cut: it ends Vorlen as its own exit does.
    check(msiexec(s, "remove", "/x", windows_path(msi)) == 0, "msiexec /x failed: see remove.log")
    app.wait_exit(30, "the removal to end the installed Vorlen")
    wait_regions(s, {probe.hwnd: before[probe.hwnd]}, "the probe window's region back after the removal")
    left = check_removed(s)
    check(left == ["Vorlen.ini"], f"wanted only the user's Vorlen.ini left, found {left}")


@scenario(timeout=420)
def package_upgrade_without_autostart_and_remove_settings(s):
    msi = package(s, "x64.msi")
    old = older_package(s, msi)
    install(s, old, "install-old", "AUTOSTART=0")
    check_installed(s, "1.0.0.0", autostart=False)
    s.write_ini(install_folder(s) / "Vorlen.ini", USER_SETTINGS)

    # The newer package replaces the older one: one entry, the new version;
    # without AUTOSTART it keeps the older one's choice.
    install(s, msi, "upgrade")
    check_installed(s, version_of(msi), autostart=False)
    app, blade = start_installed(s)
    s.close_window(blade["hwnd"])
    app.wait_exit(10, "the installed Vorlen to end")

    # Asked to, the removal takes the user's settings and the folder too.
    check(msiexec(s, "remove", "/x", windows_path(msi), "REMOVESETTINGS=1") == 0,
          "msiexec /x REMOVESETTINGS=1 failed: see remove.log")
    check_removed(s)
    check(not install_folder(s).exists(), f"{install_folder(s)} is left after removal with REMOVESETTINGS=1")


@scenario(timeout=120)
def package_zips_hold_the_program_and_run(s):
    for kind in ("win64.zip", "win32.zip"):
        with zipfile.ZipFile(package(s, kind)) as z:
            names = z.namelist()
            check(names == SHIPPED, f"{kind} holds {names}, wanted {SHIPPED} in this order")
            check(z.read("README.txt").startswith(b"\xef\xbb\xbf"), f"{kind}: README.txt is not marked UTF-8")
            check(b"\r\n" in z.read("README.txt"), f"{kind}: README.txt has no CRLF line ends")

    folder = s.tmp / "unpacked"
    with zipfile.ZipFile(package(s, "win64.zip")) as z:
        z.extractall(folder)
    s.write_ini(folder / "Vorlen.ini", USER_SETTINGS)
    app = s.run_windows(folder / "Vorlen.exe", cwd=folder, name="unpacked")
    blade = wait_blade(s, app)
    check(blade["title"] == BLADE_TITLE, f"blade title {blade['title']!r}")
    s.close_window(blade["hwnd"])
    check(app.wait_exit(10, "Vorlen from the zip to end") == 0, "Vorlen from the zip did not exit cleanly")
