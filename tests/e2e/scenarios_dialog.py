"""The settings dialog: opened with Ctrl and a right click on the blade (its
screenshot, dialog.png, shows the Japanese texts), OK saving Vorlen.ini and
applying the blade at once, CANCEL changing nothing, the exit button ending
Vorlen, a Vorlen.ini that cannot be written, the tray warning, a second
settings command while the dialog is open, numbers held to their limits
(typed and confirmed with Enter, or read from Vorlen.ini) and a key typed in
full width."""

import identity
from harness import SCREEN_H, SCREEN_W, Image, check, scenario, wait_until

BLADE_TITLE = identity.TITLE
BLADE_CLASS = identity.BLADE_CLASS
DIALOG_TITLE = "各種設定"
DIALOG_CLASS = identity.SETTINGS_DIALOG_CLASS
# The dialog is laid out in units of its font: under Wine's stand-in for it
# (a line 13 pixels high) its 259 units of height come to 421 pixels, a pixel
# short of the design's 422.
CLIENT_W, CLIENT_H = 315, 421

# Places in the dialog's client area (96 DPI), from its layout.
BLADE_WIDTH_EDIT = (41, 96)
OFFSET_EDIT = (175, 96)
POS_LEFT = (8 + 23 + 6, 28 + 22 + 6)
POS_RIGHT = (8 + 93 + 6, 28 + 18 + 10)
POS_BOTTOM = (8 + 233 + 6, 28 + 18 + 8)
NO_TRAY = (16 + 6, 358 + 6)
ALL_WIPE_KEY_EDIT = (280 + 8, 277 + 10)
EXIT_BUTTON = (16 + 44, 392 + 12)
OK_BUTTON = (188 + 29, 393 + 12)
CANCEL_BUTTON = (252 + 29, 393 + 12)
HEADING = (15, 6, 134, 12)  # the navy heading "ワイパーブレードの設定"

GIVEN = {
    "Setting": {"Pos": 0, "WPos": 1, "Offset": 0},
    "Option": {"BladeWidth": 6},
    "HotKey": {"DefKey": 81},
}


def wait_blade(s, app, rect=None, timeout=20):
    def ready():
        app.check_running()
        w = s.find_window(title=BLADE_TITLE, cls=BLADE_CLASS, visible=True)
        if w and (rect is None or w["rect"] == list(rect)):
            app.hwnd = w["hwnd"]
            return w
        return None

    what = "the blade to show" + (f" at {list(rect)}" if rect else "")
    return wait_until(ready, timeout, what, describe=s.describe_windows)


def open_dialog(s, app, blade):
    """Ctrl with a right click on the blade; returns the dialog's window."""
    x = (blade["rect"][0] + blade["rect"][2]) // 2
    s.key_down("ctrl")
    try:
        s.click(max(x, 0), SCREEN_H // 2, button=3)
    finally:
        s.key_up("ctrl")
    return wait_until(lambda: app.check_running() or s.find_window(title=DIALOG_TITLE, visible=True), 10,
                      "the settings dialog to open", describe=s.describe_windows)


def client_origin(dialog):
    """The dialog's client area in screen pixels: its frame is as wide on the
    left, the right and the bottom, and the caption takes the rest above."""
    l, t, r, b = dialog["rect"]
    frame = (r - l - CLIENT_W) // 2
    return l + frame, b - frame - CLIENT_H


def click_in(s, dialog, place):
    x0, y0 = client_origin(dialog)
    s.click(x0 + place[0], y0 + place[1])


def retype(s, dialog, field, text):
    """Clicks into a field, empties it and types text."""
    click_in(s, dialog, field)
    s.key("End", *["BackSpace"] * 4, *text)


def wait_dialog_gone(s, app):
    wait_until(lambda: not s.find_window(title=DIALOG_TITLE, visible=True), 10, "the settings dialog to close",
               describe=s.describe_windows)


def ini_lines(app):
    return (app.folder / "Vorlen.ini").read_bytes().decode("utf-8", errors="replace").splitlines()


def wait_saved(app, before):
    """Waits until Vorlen.ini differs from `before` and holds the last key
    that a save writes; returns its lines."""
    def saved():
        if (app.folder / "Vorlen.ini").read_bytes() == before:
            return None
        lines = ini_lines(app)
        return lines if any(line.startswith("DefKey2=") for line in lines) else None
    return wait_until(saved, 10, "Vorlen.ini to be saved")


def heading_glyph_heights(img, dialog):
    """Heights of the glyphs of the navy heading, left to right. Missing
    glyphs would be drawn as boxes of one height; the long-vowel marks of
    "ワイパーブレード" are flat bars."""
    x0, y0 = client_origin(dialog)
    hx, hy, hw, hh = HEADING

    def navy(x, y):
        r, g, b = img.pixel(x, y)
        return b >= 90 and r <= 90 and g <= 90 and b - r >= 50

    heights, rows = [], []
    for x in range(x0 + hx, x0 + hx + hw + 20):
        column = [y for y in range(y0 + hy - 3, y0 + hy + hh + 3) if navy(x, y)]
        if column:
            rows += column
        elif rows:
            heights.append(max(rows) - min(rows) + 1)
            rows = []
    return heights


@scenario(timeout=90)
def dialog_opens_with_ctrl_right_click(s):
    app = s.start_vorlen(GIVEN)
    blade = wait_blade(s, app)
    dialog = open_dialog(s, app, blade)
    check(dialog["pid"] == blade["pid"], "the dialog belongs to another process")
    check(dialog["class"] == DIALOG_CLASS, f"other programs see the dialog as {dialog['class']}, not {DIALOG_CLASS}")
    l, t, r, b = dialog["rect"]
    check(abs((l + r) // 2 - SCREEN_W // 2) <= 1 and abs((t + b) // 2 - SCREEN_H // 2) <= 1,
          f"the dialog {dialog['rect']} is not centred on the {SCREEN_W}x{SCREEN_H} screen")
    check(r - l >= CLIENT_W and b - t >= CLIENT_H, f"the dialog {dialog['rect']} is smaller than its client area")

    def heading_readable(img):
        heights = heading_glyph_heights(img, dialog)
        return len(heights) >= 8 and min(heights) <= 4 and max(heights) >= 9

    img = s.wait_screen(heading_readable, 10, "the heading to be drawn in real Japanese glyphs", name="dialog")
    check(img.pixel(5, 5) != (0, 0, 0), f"the screenshot {img.path} is black")

    click_in(s, dialog, CANCEL_BUTTON)
    wait_dialog_gone(s, app)
    check(app.running, "Vorlen ended with the dialog")


@scenario(timeout=90)
def dialog_ok_saves_and_applies_at_once(s):
    app = s.start_vorlen(GIVEN)
    given = (app.folder / "Vorlen.ini").read_bytes()
    blade = wait_blade(s, app, (-3, 0, 3, SCREEN_H))
    dialog = open_dialog(s, app, blade)

    retype(s, dialog, BLADE_WIDTH_EDIT, "12")
    retype(s, dialog, OFFSET_EDIT, "30")
    for box in (POS_LEFT, POS_RIGHT, POS_BOTTOM):  # left off, right and bottom on
        click_in(s, dialog, box)
    s.screenshot("dialog-changed")
    click_in(s, dialog, OK_BUTTON)
    wait_dialog_gone(s, app)

    # The blade's centre line stands 30 pixels in, 12 pixels thick.
    wait_blade(s, app, (24, 0, 36, SCREEN_H), timeout=5)
    lines = wait_saved(app, given)
    for line in ("WPos=10", "Offset=30", "BladeWidth=12", "Pos=0", "DefKey=81", "DefKey2=87"):
        check(line in lines, f"Vorlen.ini lacks {line!r}: {lines}")
    check(lines.index("[Setting]") < lines.index("[Option]") < lines.index("[HotKey]"),
          f"sections out of order: {lines}")


@scenario(timeout=90)
def dialog_cancel_keeps_file_and_blade(s):
    app = s.start_vorlen(GIVEN)
    home = [-3, 0, 3, SCREEN_H]
    before = (app.folder / "Vorlen.ini").read_bytes()
    dialog = open_dialog(s, app, wait_blade(s, app, home))
    retype(s, dialog, BLADE_WIDTH_EDIT, "15")
    click_in(s, dialog, POS_BOTTOM)
    click_in(s, dialog, CANCEL_BUTTON)
    wait_dialog_gone(s, app)

    # Opening the dialog again goes through the blade's own handler, so all
    # that the cancelled run did is done by then.
    dialog = open_dialog(s, app, wait_blade(s, app))
    check((app.folder / "Vorlen.ini").read_bytes() == before, "CANCEL changed Vorlen.ini")
    blade = s.find_window(title=BLADE_TITLE, cls=BLADE_CLASS)
    check(blade["rect"] == home, f"CANCEL moved the blade to {blade['rect']}")

    # The dialog shows the stored settings again, not the cancelled ones.
    s.screenshot("reopened")
    click_in(s, dialog, OK_BUTTON)
    wait_dialog_gone(s, app)
    lines = wait_saved(app, before)
    check("BladeWidth=6" in lines and "WPos=1" in lines, f"the cancelled changes came back: {lines}")
    wait_blade(s, app, home, timeout=5)


@scenario(timeout=90)
def dialog_exit_button_ends_vorlen(s):
    app = s.start_vorlen(GIVEN)
    before = (app.folder / "Vorlen.ini").read_bytes()
    dialog = open_dialog(s, app, wait_blade(s, app))
    retype(s, dialog, BLADE_WIDTH_EDIT, "9")
    click_in(s, dialog, EXIT_BUTTON)
    check(app.wait_exit(10, "Vorlen to end after its exit button") == 0,
          f"Vorlen exited with code {app.popen.returncode}")
    check((app.folder / "Vorlen.ini").read_bytes() == before, "the exit button saved the settings")


@scenario(timeout=90)
def dialog_unwritable_ini_reports_and_runs_on(s):
    # A folder in the file's place: every system refuses to write it as a file.
    app = s.start_vorlen(None)
    # The first start writes the file; a folder takes its place then.
    ini = app.folder / "Vorlen.ini"
    wait_until(ini.is_file, 20, "the first start's settings file")
    ini.unlink()
    ini.mkdir()
    blade = wait_blade(s, app, (-3, 0, 3, SCREEN_H))
    dialog = open_dialog(s, app, blade)
    retype(s, dialog, BLADE_WIDTH_EDIT, "12")
    click_in(s, dialog, OK_BUTTON)

    error = wait_until(lambda: app.check_running() or s.find_window(title=BLADE_TITLE, cls="#32770", visible=True),
                       10, "the error message box", describe=s.describe_windows)
    s.screenshot("write-error")
    # The save failed, so the blade is not placed anew.
    blade = s.find_window(title=BLADE_TITLE, cls=BLADE_CLASS)
    check(blade["rect"] == [-3, 0, 3, SCREEN_H], f"the blade was placed anew: {blade['rect']}")
    s.close_window(error["hwnd"])
    wait_until(lambda: not s.find_window(cls="#32770", visible=True), 10, "the message box to close",
               describe=s.describe_windows)
    check((app.folder / "Vorlen.ini").is_dir(), "the folder in the file's place is gone")

    # Vorlen runs on: the dialog opens again, and putting the blade home
    # before it uses the width that the settings in memory took.
    dialog = open_dialog(s, app, wait_blade(s, app))
    wait_blade(s, app, (-6, 0, 6, SCREEN_H), timeout=5)
    click_in(s, dialog, CANCEL_BUTTON)
    wait_dialog_gone(s, app)
    check(app.running, "Vorlen ended")


@scenario(timeout=90)
def dialog_second_command_brings_it_forward(s):
    app = s.start_vorlen(GIVEN)
    dialog = open_dialog(s, app, wait_blade(s, app))
    other = s.probe_window("Another program", rect=(100, 100, 500, 400))
    check(s.foreground(other.hwnd), "could not bring another window to the front")
    wait_until(lambda: s.thread_info(dialog["hwnd"])["foreground"] == other.hwnd, 5,
               "the other window to be in front")

    # A second start hands the settings command to the running Vorlen.
    second = s.run_windows(app.folder / "Vorlen.exe", cwd=app.folder, name="second-start", env=s.vorlen_env())
    check(second.wait_exit(15, "the second start to hand over and end") == 0, "the second start failed")
    wait_until(lambda: s.thread_info(dialog["hwnd"])["foreground"] == dialog["hwnd"], 10,
               "the open dialog to come to the front", describe=lambda: s.thread_info(dialog["hwnd"]))
    dialogs = s.windows(title=DIALOG_TITLE, visible=True)
    check([d["hwnd"] for d in dialogs] == [dialog["hwnd"]], f"dialogs open: {dialogs}")

    click_in(s, dialog, CANCEL_BUTTON)
    wait_dialog_gone(s, app)
    s.close_window(other.hwnd)
    other.wait_exit(10)


@scenario(timeout=90)
def dialog_no_tray_warns(s):
    app = s.start_vorlen(GIVEN)
    dialog = open_dialog(s, app, wait_blade(s, app))
    click_in(s, dialog, NO_TRAY)
    warning = wait_until(lambda: app.check_running() or s.find_window(title="警告", cls="#32770", visible=True),
                         10, "the warning about the tray icon", describe=s.describe_windows)
    check(warning["pid"] == dialog["pid"], "the warning is not Vorlen's")
    s.screenshot("no-tray-warning")
    s.close_window(warning["hwnd"])
    wait_until(lambda: not s.find_window(title="警告", visible=True), 10, "the warning to close")
    click_in(s, dialog, CANCEL_BUTTON)
    wait_dialog_gone(s, app)


@scenario(timeout=90)
def dialog_enter_stores_a_typed_value_within_its_limits(s):
    app = s.start_vorlen(GIVEN)
    given = (app.folder / "Vorlen.ini").read_bytes()
    dialog = open_dialog(s, app, wait_blade(s, app, (-3, 0, 3, SCREEN_H)))
    # Enter accepts the dialog while the focus is still in the field, before
    # leaving the field would have clamped what was typed.
    retype(s, dialog, OFFSET_EDIT, "99999")
    s.key("Return")
    wait_dialog_gone(s, app)

    lines = wait_saved(app, given)
    check("Offset=99" in lines, f"the offset was not stored as its limit 99: {lines}")
    wait_blade(s, app, (96, 0, 102, SCREEN_H), timeout=5)


@scenario(timeout=90)
def dialog_file_values_beyond_the_limits_are_held_to_them(s):
    given = {
        "Setting": {"Pos": 0, "WPos": 1, "Offset": 5000},
        "Option": {"BladeWidth": 100000},
        "HotKey": {"DefKey": 81},
    }
    app = s.start_vorlen(given)
    before = (app.folder / "Vorlen.ini").read_bytes()
    # Not a blade over the whole screen, nor one lost beyond it: 20 pixels
    # thick, its centre line 99 pixels in.
    blade = wait_blade(s, app, (89, 0, 109, SCREEN_H))
    check((app.folder / "Vorlen.ini").read_bytes() == before, "starting changed Vorlen.ini")

    dialog = open_dialog(s, app, blade)
    click_in(s, dialog, CANCEL_BUTTON)
    wait_dialog_gone(s, app)
    check((app.folder / "Vorlen.ini").read_bytes() == before, "a cancelled dialog changed Vorlen.ini")

    # Accepted, the dialog stores what it showed: the limits.
    dialog = open_dialog(s, app, wait_blade(s, app))
    click_in(s, dialog, OK_BUTTON)
    wait_dialog_gone(s, app)
    lines = wait_saved(app, before)
    for line in ("Offset=99", "BladeWidth=20"):
        check(line in lines, f"Vorlen.ini lacks {line!r}: {lines}")


@scenario(timeout=90)
def dialog_key_typed_full_width_is_its_ascii_key(s):
    app = s.start_vorlen({**GIVEN, "HotKey": {"HotKey": 1, "DefKey": 65, "DefKey2": 87}})
    given = (app.folder / "Vorlen.ini").read_bytes()
    dialog = open_dialog(s, app, wait_blade(s, app))
    key_edit = next((c["hwnd"] for c in s.children(dialog["hwnd"]) if c["class"] == "Edit" and c["text"] == "A"),
                    None)
    check(key_edit, f"no key edit showing A among {s.children(dialog['hwnd'])}")

    def shows(text):
        wait_until(lambda: s.window_text(key_edit) == text, 5, f"the key edit to show {text!r}",
                   describe=lambda: s.window_text(key_edit))

    click_in(s, dialog, ALL_WIPE_KEY_EDIT)
    s.key("End", "BackSpace", "BackSpace")
    shows("")

    # xdotool types a keysym the keyboard lacks by mapping a spare keycode for
    # the moment of the press; a busy Wine may read the press after the
    # mapping is gone, and the key is lost. So a lost key is typed again.
    def typed(keysym, before, after):
        def done():
            text = s.window_text(key_edit)
            if text == before:
                s.key(keysym)
                text = s.window_text(key_edit)
            return text == after
        wait_until(done, 10, f"{keysym} to make the key edit show {after!r}", interval=0.5,
                   describe=lambda: s.window_text(key_edit))

    typed("UFF31", "", "Q")  # Ｑ, as an input method for Japanese gives it
    s.key("U3042", "UFF0B")  # あ and ＋ can be no key: refused
    typed("UFF57", "Q", "QW")  # ｗ
    click_in(s, dialog, OK_BUTTON)
    wait_dialog_gone(s, app)
    lines = wait_saved(app, given)
    check("DefKey=81" in lines, f"the full-width Q was not stored as the key Q (81): {lines}")
