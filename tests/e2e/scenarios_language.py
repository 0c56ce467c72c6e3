"""The display language: Vorlen started with an English display language shows
its settings dialog and About line in English, and with Language=ja in
Vorlen.ini the Japanese ones all the same. Each dialog is kept as a picture
cut from the screen (settings-dialog-en.png, settings-dialog-ja.png), and so
is the tray menu (tray-menu.png).

In English the dialog is also gone through by keyboard: the focus starts on
OK, access keys tick the boxes that govern fields, and Tab goes once round
every control in its top-to-bottom order.

Under Wine another process cannot read a menu's items (the menu lives in its
own process), so the menu's captions in both languages are checked in process
(tests/win32/tray_icon_test.cpp); here the menu's items lead to the dialog and
the About box of the language."""

import subprocess

from harness import ENGLISH_LOCALE, check, holds, scenario, wait_until
from scenarios_dialog import wait_blade
from scenarios_tray import ABOUT_TITLE, close_menu, open_menu, wait_icon

ENGLISH = {
    "dialog": "Vorlen Settings",
    # Window texts as they are held, with the access keys' ampersands.
    "controls": ["Blade", "Show at these edges", "&No icon in the notification area", "E&xit Vorlen", "&Help",
                 "OK", "Cancel"],
    "credits": "A blade that cuts through windows to show the desktop. (C) The Vorlen developers",
    "tab_round": True,
}
JAPANESE = {
    "dialog": "各種設定",
    "controls": ["ワイパーブレードの設定", "配置（複数選択可）", "タスクトレイに入れない", "Vorlenの終了", "HELP", "OK",
                 "CANCEL"],
    "credits": "窓を切り抜いてデスクトップを覗くワイパー  (C) The Vorlen developers",
}


def cut_out(s, window, name):
    """The window's part of a screenshot, saved as name.png in the artifacts."""
    l, t, r, b = window["rect"]
    whole = s.screenshot(f"{name}-screen")
    subprocess.run(["convert", str(whole), "-crop", f"{r - l}x{b - t}+{l}+{t}", "+repage",
                    str(s.artifacts / f"{name}.png")], check=True, timeout=30)


def texts_of(s, window):
    return [c["text"] for c in s.children(window["hwnd"])]


def tab_stops(s, dialog):
    """The English dialog's controls that Tab reaches, in the order it should:
    its controls as listed, less labels, separators, the group box and the
    spin arrows, but with the colour swatch (the picture after "&Color:")."""
    stops, after_color = [], False
    for c in s.children(dialog["hwnd"]):
        cls = c["class"].lower()
        if cls == "static":
            if after_color:
                stops.append(c)
            after_color = c["text"] == "&Color:"
            continue
        after_color = False
        if cls in ("edit", "combobox") or (cls == "button" and c["text"] != "Show at these edges"):
            stops.append(c)
    return stops


def tab_round(s, dialog):
    """The focus starts on OK. The boxes that govern fields are ticked by
    their access keys (Auto-hide, Right-click, Step, All Wipe with a hot key,
    All Wipe after), so that every field is enabled and on Tab's way; the
    last of them keeps the focus. From there Tab goes once round every
    control in order, each step waiting for the focus to land."""
    focus = lambda: s.thread_info(dialog["hwnd"]).get("focus")
    stops = tab_stops(s, dialog)
    names = [c["text"] or c["class"] for c in stops]
    hwnd_of = {c["text"]: c["hwnd"] for c in stops}
    wait_until(lambda: focus() == hwnd_of["OK"], 10, "the focus to start on OK", describe=focus)
    for key in "akpif":
        s.key(f"alt+{key}")
    wait_until(lambda: focus() == hwnd_of["All Wipe a&fter"], 10, "Alt+F to reach its box", describe=focus)
    at = names.index("All Wipe a&fter")
    for step in range(1, len(stops) + 1):
        i = (at + step) % len(stops)
        s.key("Tab")
        wait_until(lambda: focus() == stops[i]["hwnd"], 10, f"Tab {step} to reach {names[i]!r}",
                   describe=lambda: f"the focus is on {focus()}; the stops are {names}")
    holds(lambda: focus() == stops[at]["hwnd"], 1, "the focus to stay where the round ended", describe=focus)


def menu_dialog_and_about(s, settings, language, picture):
    app = s.start_vorlen(settings, locale=ENGLISH_LOCALE)
    blade = wait_blade(s, app)
    pid = blade["pid"]
    at = wait_icon(s, app)

    # The first item opens the settings dialog.
    menu = open_menu(s, at, 3, pid)
    cut_out(s, menu, f"tray-menu-{picture}")
    s.key("Down", "Return")
    close_menu(s, pid, "Return")
    title = language["dialog"]
    dialog = wait_until(lambda: app.check_running() or s.find_window(title=title, pid=pid, visible=True), 10,
                        f"the settings dialog '{title}' to open", describe=s.describe_windows)
    shown = texts_of(s, dialog)
    missing = [t for t in language["controls"] if t not in shown]
    check(not missing, f"the dialog lacks {missing}: it shows {shown}")
    cut_out(s, dialog, picture)
    if language.get("tab_round"):
        tab_round(s, dialog)
    s.close_window(dialog["hwnd"])
    wait_until(lambda: not s.find_window(title=title, visible=True), 10, "the settings dialog to close")

    # "About", two up from the bottom past the separator: the system's About
    # box with Vorlen's line under the system's.
    open_menu(s, at, 3, pid)
    s.key("Up", "Up", "Return")
    about = wait_until(lambda: next((w for w in s.windows(pid=pid, visible=True) if ABOUT_TITLE in w["title"]), None),
                       10, "the About box", describe=s.describe_windows)
    wait_until(lambda: (lambda t: t if language["credits"] in t else None)(texts_of(s, about)), 10,
                       f"the About box to show {language['credits']!r}")
    s.key("Return")
    wait_until(lambda: s.window(about["hwnd"]) is None, 10, "the About box to close")
    app.check_running()


@scenario(timeout=90)
def language_english_shows_the_english_dialog_and_about_line(s):
    menu_dialog_and_about(s, {"Option": {"NoTray": 0}}, ENGLISH, "settings-dialog-en")


@scenario(timeout=90)
def language_ja_under_english_shows_the_japanese_dialog_and_about_line(s):
    menu_dialog_and_about(s, {"Option": {"NoTray": 0, "Language": "ja"}}, JAPANESE, "settings-dialog-ja")
