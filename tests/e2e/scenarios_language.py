"""The display language: Vorlen started with an English display language shows
its tray menu and settings dialog in English, and with Language=ja in
Vorlen.ini it shows the Japanese ones all the same. Each dialog is kept as a
picture cut from the screen (settings-dialog-en.png, settings-dialog-ja.png)."""

import subprocess

from harness import ENGLISH_LOCALE, check, scenario, wait_until
from scenarios_dialog import wait_blade
from scenarios_tray import close_menu, open_menu, query, wait_icon

ENGLISH_MENU = ["Settings", "Help", "About Vorlen", "", "Exit"]
JAPANESE_MENU = ["設定", "HELP", "バージョン情報", "", "終了"]
ENGLISH_DIALOG = ("Vorlen Settings", ["Wiper blade", "Edges (any number)", "No icon in the notification area",
                                      "Exit Vorlen", "Help", "OK", "Cancel"])
JAPANESE_DIALOG = ("各種設定", ["ワイパーブレードの設定", "配置（複数選択可）", "タスクトレイに入れない",
                                "Vorlenの終了", "HELP", "OK", "CANCEL"])


def menu_and_dialog(s, settings, menu_items, dialog, picture):
    app = s.start_vorlen(settings, locale=ENGLISH_LOCALE)
    blade = wait_blade(s, app)
    pid = blade["pid"]
    at = wait_icon(s, app)

    menu = open_menu(s, at, 3, pid)
    items = query(s, f"menu {menu['hwnd']}")["items"]
    check(items == menu_items, f"the tray menu holds {items}, not {menu_items}")
    # The first item opens the settings dialog.
    s.key("Down", "Return")
    close_menu(s, pid, "Return")
    title, texts = dialog
    found = wait_until(lambda: app.check_running() or s.find_window(title=title, pid=pid, visible=True), 10,
                       f"the settings dialog '{title}' to open", describe=s.describe_windows)
    shown = [c["text"] for c in s.children(found["hwnd"])]
    missing = [t for t in texts if t not in shown]
    check(not missing, f"the dialog lacks {missing}: it shows {shown}")

    l, t, r, b = found["rect"]
    whole = s.screenshot(f"{picture}-screen")
    subprocess.run(["convert", str(whole), "-crop", f"{r - l}x{b - t}+{l}+{t}", "+repage",
                    str(s.artifacts / f"{picture}.png")], check=True, timeout=30)

    s.close_window(found["hwnd"])
    wait_until(lambda: not s.find_window(title=title, visible=True), 10, "the settings dialog to close")
    app.check_running()


@scenario(timeout=90)
def language_english_shows_the_english_menu_and_dialog(s):
    menu_and_dialog(s, {"Option": {"NoTray": 0}}, ENGLISH_MENU, ENGLISH_DIALOG, "settings-dialog-en")


@scenario(timeout=90)
def language_ja_under_english_shows_the_japanese_menu_and_dialog(s):
    menu_and_dialog(s, {"Option": {"NoTray": 0, "Language": "ja"}}, JAPANESE_MENU, JAPANESE_DIALOG,
                    "settings-dialog-ja")
