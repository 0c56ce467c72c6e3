"""The tray icon: it stands in the taskbar's notification area, either button
opens its menu, "終了" ends Vorlen, NoTray hides it and "/s" brings it back,
and it comes back when the shell has lost it and announces a new taskbar. The
first start, with no settings file, tells in a balloon over it where the blade
is and how it is used, and writes the file; the next start says nothing.

The icon is drawn inside the taskbar, not as a window of its own, so it is
found on screenshots by the marker colour that only the tray picture holds."""

import json

import identity
from harness import SCREEN_W, Image, check, scenario, wait_until
from scenarios_blade import close_vorlen, wait_blade
from scenarios_cover import balloon_text, stays

TRAY_RGB = (255, 0, 200)
TRAY_PIXELS = 20  # the 16x16 picture has about twice as many marker pixels
MENU_CLASS = "#32768"
TRAY_ID = 1
ABOUT_TITLE = identity.ABOUT_TITLE


def marker_box(img):
    """[l, t, r, b] (inclusive) around the tray marker's pixels, or None."""
    pattern, xs, ys = bytes(TRAY_RGB), [], []
    i = img.pixels.find(pattern)
    while i != -1:
        if i % 3 == 0:
            xs.append(i // 3 % img.width)
            ys.append(i // 3 // img.width)
        i = img.pixels.find(pattern, i + 1)
    return [min(xs), min(ys), max(xs), max(ys)] if len(xs) >= TRAY_PIXELS else None


def wait_icon(s, app, name="icon"):
    """Wait until the tray icon is drawn; return the centre of its marker."""
    def shown(img):
        app.check_running()
        return marker_box(img) is not None
    box = marker_box(s.wait_screen(shown, 15, "the tray icon to be drawn", name=name))
    return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2


def wait_no_icon(s, name="no-icon"):
    s.wait_screen(lambda img: marker_box(img) is None, 15, "the tray icon to be gone", name=name)


def settled_screen(s, name):
    """A screenshot taken once two in a row came out the same."""
    last = {}

    def same():
        img = Image(s.screenshot(name))
        previous, last["img"] = last.get("img"), img
        return img if previous is not None and previous.pixels == img.pixels else None
    return wait_until(same, 15, "the screen to settle", interval=0.3)


def visible_menu(s, pid):
    return s.find_window(cls=MENU_CLASS, visible=True, pid=pid)


def shown_menu(s, pid):
    """The menu once it is visible and has its place: the system shows it
    before it sizes it, and a busy machine can catch it in between."""
    menu = visible_menu(s, pid)
    if menu is None:
        return None
    l, t, r, b = menu["rect"]
    return menu if r > l and b > t else None


def open_menu(s, at, button, pid):
    """Press `button` on the icon: the menu opens while it is held and stays
    open when it is released. Returns the menu window."""
    s.move(*at)
    s.mouse_down(button)
    menu = wait_until(lambda: shown_menu(s, pid), 10, f"the tray menu to open on button {button}",
                      describe=s.describe_windows)
    s.mouse_up(button)
    check(visible_menu(s, pid), f"the menu closed when button {button} was released")
    return menu


def click_menu_open(s, at, pid):
    """A quick click on the icon, released before the menu is up. Wine grabs
    the X pointer for a menu only when no button is held on another program's
    window, and clicks elsewhere reach the menu only with that grab."""
    s.move(*at)
    s.xdo("mousedown", 1, "mouseup", 1)
    return wait_until(lambda: shown_menu(s, pid), 10, "the tray menu to open on a click",
                      describe=s.describe_windows)


def close_menu(s, pid, how):
    wait_until(lambda: not visible_menu(s, pid), 10, f"the menu to close on {how}", describe=s.describe_windows)


def query(s, command):
    return json.loads(s.probe.query(command)[0])


@scenario(timeout=90)
def tray_icon_and_menu(s):
    app = s.start_vorlen({"Option": {"NoTray": 0}})
    blade = wait_blade(s, app)
    pid = blade["pid"]
    at = wait_icon(s, app)

    tray = s.wait_window(cls="Shell_TrayWnd", visible=True)
    l, t, r, b = tray["rect"]
    check(l <= at[0] < r and t <= at[1] < b, f"the icon at {at} is not in the taskbar {tray['rect']}")
    check(at[0] >= l + (r - l) * 3 // 4, f"the icon at {at} is not at the taskbar's right end {tray['rect']}")

    # A click elsewhere closes it and does nothing else.
    click_menu_open(s, at, pid)
    s.click(SCREEN_W // 2, 300)
    close_menu(s, pid, "a click elsewhere")
    app.check_running()

    # Buttons alternate, so that no two presses make a double click.
    for button, name in ((3, "right"), (1, "left")):
        menu = open_menu(s, at, button, pid)
        ml, mt, mr, mb = menu["rect"]
        # At the cursor, turned to the side where it fits on the screen.
        check(ml <= at[0] <= mr and mt <= at[1] <= mb, f"menu {menu['rect']} is not at the cursor {at}")
        img = Image(s.screenshot(f"menu-{name}"))
        check(img.pixel((ml + mr) // 2, (mt + mb) // 2) != img.pixel(10, 10),
              f"nothing drawn where the menu is: {img.path}")
        s.key("Escape")
        close_menu(s, pid, "Esc")

    # "バージョン情報", two up from the bottom past the separator: the system's
    # About box, titled with the version.
    open_menu(s, at, 3, pid)
    s.key("Up", "Up", "Return")
    about = wait_until(lambda: next((w for w in s.windows(pid=pid, visible=True)
                                     if ABOUT_TITLE in w["title"]), None), 10, "the About box",
                       describe=s.describe_windows)
    s.screenshot("about")
    s.key("Return")
    wait_until(lambda: s.window(about["hwnd"]) is None, 10, "the About box to close")

    # "終了", the last item.
    menu = open_menu(s, at, 1, pid)
    ml, mt, mr, mb = menu["rect"]
    s.click((ml + mr) // 2, mb - 9)
    check(app.wait_exit(10, "Vorlen to end after 終了") == 0, f"Vorlen exited with {app.popen.returncode}")
    wait_no_icon(s, "after-exit")


NO_TRAY = {"Option": {"NoTray": 1}}


@scenario(timeout=120)
def tray_notray_and_switch(s):
    for i, (args, shown) in enumerate((((), False), (("-s",), False), (("/s",), True), (("/S",), True))):
        app = s.start_vorlen(NO_TRAY, name=f"vorlen-{i}", args=args)
        blade = wait_blade(s, app)
        if shown:
            wait_icon(s, app, name=f"shown-{i}")
        else:
            img = settled_screen(s, f"hidden-{i}")
            check(marker_box(img) is None, f"NoTray=1 with {args}: the icon shows: {img.path}")
        close_vorlen(s, app, blade)
        wait_no_icon(s, f"closed-{i}")
        ini = (app.folder / "Vorlen.ini").read_text(encoding="utf-8", errors="replace")
        check("NoTray=1" in ini, f"the settings file lost NoTray=1 after {args}: {ini!r}")


@scenario(timeout=90)
def tray_icon_returns_with_a_new_taskbar(s):
    app = s.start_vorlen({"Option": {"NoTray": 0}})
    blade = wait_blade(s, app)
    at = wait_icon(s, app)
    notify = s.find_window(cls=identity.TRAY_CLASS, pid=blade["pid"])
    check(notify, "Vorlen has no notification window")

    # The shell forgets the icon, as when the taskbar is made anew; Vorlen adds
    # it again when the new taskbar is announced.
    check(query(s, f"tray-delete {notify['hwnd']} {TRAY_ID}")["ok"], "the shell did not know Vorlen's icon")
    wait_no_icon(s, "forgotten")
    check(query(s, "broadcast TaskbarCreated")["ok"], "could not broadcast TaskbarCreated")
    at = wait_icon(s, app, name="returned")

    # Announced while the icon is still there: it stays, and no error shows.
    check(query(s, "broadcast TaskbarCreated")["ok"], "could not broadcast TaskbarCreated")
    img = settled_screen(s, "announced-again")
    check(marker_box(img) is not None, f"the icon went away: {img.path}")
    boxes = [w for w in s.windows(pid=blade["pid"], visible=True) if w["class"] == "#32770"]
    check(not boxes, f"Vorlen shows a message box: {boxes}")

    # The icon added again still reaches Vorlen.
    open_menu(s, at, 1, blade["pid"])
    s.key("Escape")
    close_menu(s, blade["pid"], "Esc")


GUIDE = ("ワイパーは画面の左端にある細い帯です。内側へドラッグすると、ウィンドウが切り抜かれてデスクトップが"
         "見えます。Esc キーで元に戻ります。設定画面は Ctrl キーを押しながらワイパーを右クリックすると開きます。")


@scenario(timeout=120)
def tray_first_start_tells_where_the_blade_is_once(s):
    app = s.start_vorlen(None)
    blade = wait_blade(s, app)
    text = wait_until(lambda: balloon_text(s, "ワイパーは画面の左端"), 15, "the balloon with the first start's guide",
                      describe=lambda: [(w["class"], w["rect"]) for w in s.windows(visible=True)])
    check(text == GUIDE, f"the balloon says {text!r}")
    s.screenshot("guide")
    ini = app.folder / "Vorlen.ini"
    check(ini.is_file() and "BladeWidth=6" in ini.read_text(encoding="utf-8", errors="replace"),
          "the first start wrote no settings file")
    close_vorlen(s, app, blade)
    wait_until(lambda: not balloon_text(s, "ワイパー"), 10, "the balloon to go with the icon")

    # The next start in the same folder finds the file: no guide. The shell
    # shows a balloon about two seconds after it is asked for one.
    again = s.run_windows(app.folder / "Vorlen.exe", cwd=app.folder, name="again", env=s.vorlen_env())
    again.folder = app.folder
    blade = wait_blade(s, again)
    wait_icon(s, again, name="again")
    stays(lambda: not balloon_text(s, "ワイパー"), 8, "no balloon at the second start")
    close_vorlen(s, again, blade)
