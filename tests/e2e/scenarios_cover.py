"""All Wipe and the hot keys: the All-Wipe hot key opens the full-screen cover
"Cleaner", which shows nothing but the desktop's colour and wallpaper (set in
the session's registry before Vorlen starts) and closes at the next mouse
movement; the open hot key steps the blade and cuts once per press, with
ClickOpen off; a combination that another program holds is told at start by
the tray icon's balloon and, after the settings dialog's OK, by a message."""

import json
import time
import struct
import subprocess
import zlib

import identity
from harness import SCREEN_H, SCREEN_W, Failure, Image, check, holds, scenario, wait_until
from scenarios_blade import wait_blade
from scenarios_dialog import OK_BUTTON, click_in, ini_lines, open_dialog
from scenarios_watch import open_notepad

COVER_TITLE = identity.COVER_TITLE
MOD_CONTROL = 2
VK_Q = 81

# Not the template's desktop colour, so the cover is seen painting its own.
COVER_RGB = (200, 40, 90)
# The wallpaper: four quadrants of their own colours, centred on the screen.
WALL_W, WALL_H = 64, 48
QUADRANTS = ((255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0))  # TL, TR, BL, BR
WALL_LEFT, WALL_TOP = (SCREEN_W - WALL_W) // 2, (SCREEN_H - WALL_H) // 2


def wall_pixel(x, y):
    """Colour of the wallpaper at (x, y) inside it."""
    return QUADRANTS[(2 if y >= WALL_H // 2 else 0) + (1 if x >= WALL_W // 2 else 0)]


def png(width, height, pixel):
    """A truecolour PNG of pixel(x, y) -> (r, g, b)."""
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def set_desktop(s, rgb, wallpaper_png, style, tile):
    """Desktop colour and wallpaper in the session's registry, as the display
    settings would write them; programs started afterwards see them."""
    (s.prefix / "drive_c" / "vorlen-wall.png").write_bytes(wallpaper_png)
    lines = ["REGEDIT4", "",
             "[HKEY_CURRENT_USER\\Control Panel\\Colors]", '"Background"="{} {} {}"'.format(*rgb), "",
             "[HKEY_CURRENT_USER\\Control Panel\\Desktop]", '"Wallpaper"="C:\\\\vorlen-wall.png"',
             f'"WallpaperStyle"="{style}"', f'"TileWallpaper"="{tile}"', ""]
    (s.prefix / "drive_c" / "vorlen-desktop.reg").write_text("\r\n".join(lines), encoding="ascii")
    r = subprocess.run(["wine", "regedit", "/S", r"C:\vorlen-desktop.reg"], env=s.env, cwd=s.tmp,
                       capture_output=True, timeout=60)
    s.log(f"regedit -> {r.returncode}")
    check(r.returncode == 0, f"regedit failed with {r.returncode}")


def expected_cover():
    """The screen as the cover must show it, as raw RGB bytes."""
    plain = bytes(COVER_RGB) * SCREEN_W
    rows = []
    for y in range(SCREEN_H):
        if WALL_TOP <= y < WALL_TOP + WALL_H:
            wall = b"".join(bytes(wall_pixel(x, y - WALL_TOP)) for x in range(WALL_W))
            rows.append(plain[:3 * WALL_LEFT] + wall + plain[3 * (WALL_LEFT + WALL_W):])
        else:
            rows.append(plain)
    return b"".join(rows)


def mismatches(img, expected):
    """Up to a few (x, y, seen, wanted) where the screenshot differs."""
    found = []
    for i in range(0, len(expected), 3):
        if img.pixels[i:i + 3] != expected[i:i + 3]:
            found.append((i // 3 % SCREEN_W, i // 3 // SCREEN_W, tuple(img.pixels[i:i + 3]),
                          tuple(expected[i:i + 3])))
            if len(found) == 5:
                break
    return found


def top_visible(s):
    return next((w for w in s.probe_list() if w["visible"]), None)


def stays(present, seconds, what):
    """Check that present() holds for the next `seconds`, several ticks of the
    watch timer, and fail at once when it stops holding."""
    holds(present, seconds, what)


@scenario(timeout=120)
def cover_hot_key_shows_only_the_desktop(s):
    set_desktop(s, COVER_RGB, png(WALL_W, WALL_H, wall_pixel), style=0, tile=0)
    notepad = s.run_windows("notepad")
    s.wait_window(title="Untitled - Notepad", visible=True, timeout=30)
    app = s.start_vorlen({"HotKey": {"HotKey": 1, "ModFlag": 0, "DefKey": VK_Q}})
    blade = wait_blade(s, app)
    s.move(SCREEN_W // 2, SCREEN_H // 2)

    def cover_that_stays():
        """The hot key's cover, once it has stayed through a few ticks. A tick
        that had not yet seen the mouse's last move when the cover opened
        takes it for a move and closes the cover, as it should; the hot key
        is pressed again then, with the mouse at rest."""
        s.key("ctrl+q")
        cover = wait_until(lambda: s.find_window(title=COVER_TITLE, visible=True), 5, "the hot key's cover",
                           describe=s.describe_windows)
        try:
            stays(lambda: s.find_window(title=COVER_TITLE, visible=True), 2, "the hot key's cover")
        except Failure as e:
            s.log(f"pressed again: {e}")
            return None
        return cover

    cover = wait_until(cover_that_stays, 30, "the hot key to open a cover that stays open", interval=0)
    check(cover["pid"] == blade["pid"], "the window titled Cleaner is not Vorlen's")
    check(cover["rect"] == [0, 0, SCREEN_W, SCREEN_H], f"the cover is at {cover['rect']}, not over the screen")
    check(cover["topmost"], "the cover is not top-most")
    wait_until(lambda: (top_visible(s) or {}).get("hwnd") == cover["hwnd"], 10,
               "the cover to be the top window", describe=s.describe_windows)

    expected = expected_cover()
    try:
        s.wait_screen(lambda img: img.pixels == expected, 10,
                      "the screen to show only the desktop colour and the centred wallpaper", name="cover")
    except AssertionError as e:
        img = Image(s.artifact("cover.png"))
        raise AssertionError(f"{e}; first differences (x, y, seen, wanted): {mismatches(img, expected)}") from None
    check(notepad.running, "notepad ended")

    # The next tick that sees the mouse moved closes it.
    s.move(SCREEN_W // 2 + 40, SCREEN_H // 2 + 30)
    wait_until(lambda: s.find_window(title=COVER_TITLE) is None, 3, "the cover to close after a mouse move",
               describe=s.describe_windows)
    app.check_running()


TARGET_LEFT = 20


def wait_cut_at(s, target, blade_left):
    """Wait until the target window has lost the strip left of blade_left."""
    def cut():
        region = s.seen(target.hwnd)["region"]
        return region and min(r[0] for r in region) == blade_left - TARGET_LEFT

    wait_until(cut, 5, f"the target window to be cut left of x = {blade_left}",
               describe=lambda: s.seen(target.hwnd)["region"])


@scenario(timeout=120)
def cover_open_hot_key_steps_once_per_press(s):
    target = s.probe_window("Step target", rect=(TARGET_LEFT, 100, TARGET_LEFT + 400, 400))
    app = s.start_vorlen({"Setting": {"Pos": 0, "WPos": 1, "Offset": 0},
                          "Option": {"BladeWidth": 6, "ClickOpen": 0, "WipeWidth": 1, "WidthAdj": 0},
                          "HotKey": {"HotKey2": 1, "ModFlag2": 0, "DefKey2": 87}})
    blade = wait_blade(s, app, (-3, 0, 3, SCREEN_H))
    step = json.loads(s.probe.query("metrics")[0])["icon_spacing_x"]
    check(step > 0, "no icon spacing")

    def blade_left():
        return s.seen(blade["hwnd"])["rect"][0]

    # Ctrl held down over three presses of W: one step, one cut.
    s.key_down("ctrl")
    try:
        s.key("w", "w", "w")
        wait_until(lambda: blade_left() == -3 + step, 5, f"the blade to step {step} pixels",
                   describe=lambda: s.window(blade["hwnd"]))
    finally:
        s.key_up("ctrl")
    wait_cut_at(s, target, -3 + step)

    # Released, a further press steps once more from where the blade stands.
    # Until a tick has seen Ctrl released a press is ignored, so press again
    # until one acts; each waits long enough for an accepted press to show.
    def pressed_once_more():
        s.key("ctrl+w")
        try:
            return wait_until(lambda: blade_left() != -3 + step, 3, "a second step")
        except AssertionError:
            return False

    wait_until(pressed_once_more, 15, "a second press to step the blade", interval=0)
    check(blade_left() == -3 + 2 * step, f"the blade is at {blade_left()}, not two steps ({2 * step}) in")
    wait_cut_at(s, target, -3 + 2 * step)


def balloon_text(s, needle):
    """The text of a visible tooltip window that holds needle, or None."""
    for w in s.windows(cls="tooltips_class32", visible=True):
        text = s.window_text(w["hwnd"])
        if needle in text:
            return text
    return None


TAKEN_SENTENCE = "ホットキー Ctrl+Q は他のプログラムが使っているため登録できません。"


def start_with_taken_hot_key(s, no_tray):
    """Vorlen with the All-Wipe hot key Ctrl+Q, which a probe window holds."""
    holder = s.probe_window("Hot key holder", rect=(600, 100, 900, 300), hotkey=(MOD_CONTROL, VK_Q))
    app = s.start_vorlen({"Option": {"NoTray": no_tray},
                          "HotKey": {"HotKey": 1, "ModFlag": 0, "DefKey": VK_Q}})
    return holder, app


def answer_taken_hot_key_message(s, app, timeout):
    """Waits for Vorlen's message naming Ctrl+Q, checks it and answers it."""
    box = wait_until(lambda: app.check_running() or s.find_window(title=identity.TITLE,
                                                                   cls="#32770", visible=True),
                     timeout, "the message about the taken hot key", describe=s.describe_windows)
    texts = [c["text"] for c in s.children(box["hwnd"])]
    check(TAKEN_SENTENCE in texts, f"the message box says {texts}")
    s.screenshot("message")
    s.key("Return")
    wait_until(lambda: not s.find_window(cls="#32770", visible=True), 10, "the message box to close",
               describe=s.describe_windows)


@scenario(timeout=120)
def cover_taken_hot_key_is_told_without_a_tray_icon(s):
    """With no tray icon there is no balloon: a message at start names the combination."""
    holder, app = start_with_taken_hot_key(s, no_tray=1)
    answer_taken_hot_key_message(s, app, 15)
    wait_blade(s, app)
    check(holder.running, "the program holding the hot key ended")


@scenario(timeout=120)
def cover_taken_hot_key_is_told(s):
    holder, app = start_with_taken_hot_key(s, no_tray=0)
    blade = wait_blade(s, app)

    # At start, once, by the tray icon's balloon.
    text = wait_until(lambda: balloon_text(s, "Ctrl+Q"), 15, "the tray balloon naming Ctrl+Q",
                      describe=lambda: [(w["class"], w["rect"]) for w in s.windows(visible=True)])
    check(TAKEN_SENTENCE in text, f"the balloon says {text!r}")
    s.screenshot("balloon")

    # The settings dialog's OK: a message naming the combination; the
    # settings are saved as they are.
    before = (app.folder / "Vorlen.ini").read_bytes()
    dialog = open_dialog(s, app, blade)
    click_in(s, dialog, OK_BUTTON)
    answer_taken_hot_key_message(s, app, 10)
    lines = ini_lines(app)
    check((app.folder / "Vorlen.ini").read_bytes() != before and "HotKey=1" in lines,
          f"the settings were not saved with the hot key on: {lines}")
    check(holder.running, "the program holding the hot key ended")


@scenario(timeout=300)
def cover_idle_time_sees_typing_in_another_program(s):
    """Typing in notepad without touching the mouse is not idle: no cover for
    longer than the limit. Once the typing stops the cover opens at the limit
    and stays open, also through a click that does not move the mouse, until
    a key press closes it. The hot key's cover stays so too, until the mouse
    moves."""
    app = s.start_vorlen({"Option": {"AllWipe": 1, "AllWipeTimer": 1},
                          "HotKey": {"HotKey": 1, "ModFlag": 0, "DefKey": VK_Q}})
    wait_blade(s, app)
    notepad = s.seen(open_notepad(s))["rect"]
    rest = (notepad[0] + notepad[2]) // 2, (notepad[1] + notepad[3]) // 2
    s.click(*rest)  # the mouse rests from here on

    def cover():
        app.check_running()
        return s.find_window(title=COVER_TITLE, visible=True)

    started = time.monotonic()
    while time.monotonic() - started < 75:
        s.key("a")
        typed = time.monotonic()
        # A key every four seconds; no cover may come meanwhile.
        seen = wait_until(lambda: cover() or (time.monotonic() - typed > 4 and "next key"), 10, "the next key")
        check(seen == "next key", "the cover opened while the user was typing")
    stopped = time.monotonic()
    wait_until(cover, 90, "the cover to open once the typing stopped", describe=s.describe_windows)
    check(time.monotonic() - stopped > 50, f"the cover opened {time.monotonic() - stopped:.0f}s after the last key")
    # Its own showing and activation are no activity.
    stays(cover, 5, "the cover opened with nothing touched")
    s.click(*rest)
    stays(cover, 3, "the cover after a click without a move")
    s.key("b")
    wait_until(lambda: not cover(), 3, "a key press to close the cover", describe=s.describe_windows)

    s.key("ctrl+q")
    wait_until(cover, 5, "the hot key to open the cover", describe=s.describe_windows)
    stays(cover, 3, "the hot key's cover with nothing touched")
    s.click(*rest)
    stays(cover, 3, "the hot key's cover after a click without a move")
    s.move(rest[0] + 30, rest[1] + 20)
    wait_until(lambda: not cover(), 3, "a mouse move to close the cover", describe=s.describe_windows)
