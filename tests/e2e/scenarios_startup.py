"""The tray menu's start at sign-in, in Japanese and in English: the second
item, under the settings, writes the quoted path of this very copy as the
user's Run value and takes it away again, and its check mark says which.

Under Wine another process cannot read a menu's items, so the check mark is
seen on screen: the menu with it differs from the menu without it, and the
menu without it looks again as it did at first. The captions of both
languages and the mark's state are checked in process
(tests/win32/ui/tray_icon_test.cpp)."""

from harness import ENGLISH_LOCALE, JAPANESE_LOCALE, Image, check, holds, scenario, wait_until
from scenarios_blade import wait_blade
from scenarios_package import RUN_KEY, reg_value, windows_path
from scenarios_tray import close_menu, open_menu, wait_icon


def menu_pixels(s, menu, name):
    """The menu's own pixels on a screenshot."""
    img = Image(s.screenshot(name))
    l, t, r, b = menu["rect"]
    return b"".join(img.pixels[3 * (y * img.width + l):3 * (y * img.width + r)] for y in range(t, b))


def shown_menu_pixels(s, at, pid, name):
    """The menu opened on the icon, once it has been drawn the same twice."""
    menu = open_menu(s, at, 3, pid)
    last = {}

    def settled():
        pixels = menu_pixels(s, menu, name)
        previous, last["pixels"] = last.get("pixels"), pixels
        return pixels if previous == pixels else None
    return wait_until(settled, 10, "the menu to be drawn")


def choose_start_at_sign_in(s, pid):
    """The second item, by keys: the first Down selects the first item."""
    s.key("Down", "Down", "Return")
    close_menu(s, pid, "Return")


def start_at_sign_in_both_ways(s, locale):
    app = s.start_vorlen({"Option": {"NoTray": 0}}, locale=locale)
    pid = wait_blade(s, app)["pid"]
    at = wait_icon(s, app)
    exe = windows_path(app.folder / "Vorlen.exe")
    check(reg_value(s, RUN_KEY, "Vorlen") is None, "a Run value before the test")

    unchecked = shown_menu_pixels(s, at, pid, "menu-unchecked")
    choose_start_at_sign_in(s, pid)
    wanted = f'"{exe}"'.lower()
    wait_until(lambda: (reg_value(s, RUN_KEY, "Vorlen") or "").lower() == wanted, 20,
               f"the Run value to name {exe}")
    holds(lambda: (reg_value(s, RUN_KEY, "Vorlen") or "").lower() == wanted, 2, "the Run value to stay", interval=0.5)

    checked = shown_menu_pixels(s, at, pid, "menu-checked")
    check(checked != unchecked, "the menu looks the same with start at sign-in on: no check mark")
    choose_start_at_sign_in(s, pid)
    wait_until(lambda: reg_value(s, RUN_KEY, "Vorlen") is None, 20, "the Run value to go")
    holds(lambda: reg_value(s, RUN_KEY, "Vorlen") is None, 2, "the Run value to stay away", interval=0.5)

    again = shown_menu_pixels(s, at, pid, "menu-unchecked-again")
    check(again == unchecked, "the menu with start at sign-in off again does not look as it did at first")
    s.key("Escape")
    close_menu(s, pid, "Esc")
    app.check_running()


@scenario(timeout=150)
def startup_item_writes_and_removes_the_run_value(s):
    start_at_sign_in_both_ways(s, JAPANESE_LOCALE)


@scenario(timeout=150)
def startup_item_in_english(s):
    start_at_sign_in_both_ways(s, ENGLISH_LOCALE)
