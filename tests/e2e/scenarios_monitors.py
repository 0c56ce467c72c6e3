"""Several monitors, on X.Org's dummy display (harness.Monitor): the blade
cuts only the parts of windows that lie on its own monitor, between that
monitor's edge and the blade; windows elsewhere keep their regions, and Esc
and the end of Vorlen give every window exactly its former region back. The
All-Wipe cover lies over both monitors, and paints a spanned wallpaper as one
picture across them."""

import time

import harness
from harness import DESKTOP_RGB, Failure, Monitor, check, scenario, wait_until
from scenarios_blade import LEFT, RIGHT, close_vorlen, wait_blade
from scenarios_cover import COVER_RGB, COVER_TITLE, QUADRANTS, WALL_H, WALL_W, png, set_desktop, wall_pixel
from scenarios_watch import open_notepad
from scenarios_wipe import eligible, less, regions, rows, wait_regions, whole

PRIMARY = Monitor(1024, 768)
# A left neighbour puts the second monitor at negative coordinates.
LEFT_OF = (PRIMARY, Monitor(800, 600, "left-of"))


def strip(pos, window_rect, blade_rect, monitor):
    """The strip of a window between the monitor's edge pos and the blade, in
    window coordinates, clipped to the monitor and normalised as a rectangle
    region is; None when the window lies wholly beside the monitor."""
    l, t, r, b = window_rect
    ml, mt, mr, mb = monitor
    if not (l < mr and ml < r and t < mb and mt < b):
        return None
    left, top, right, bottom = l, t, r, b
    if pos == 0:
        right = blade_rect[0]
    elif pos == 1:
        left = blade_rect[0]
    elif pos == 2:
        bottom = blade_rect[1]
    else:
        top = blade_rect[1]
    left, right = sorted((left, right))
    top, bottom = sorted((top, bottom))
    left, top = max(left, ml), max(top, mt)
    right, bottom = max(left, min(right, mr)), max(top, min(bottom, mb))
    return (left - l, top - t, right - l, bottom - t)


def cut_on(s, before, blade, pos, monitor):
    """Every window's region once the blade has cut from edge pos of monitor."""
    blade_rect = s.seen(blade["hwnd"])["rect"]
    want = {}
    for w in s.probe_list():
        if w["hwnd"] not in before:
            continue
        former = before[w["hwnd"]]
        cut = strip(pos, w["rect"], blade_rect, monitor) if eligible(w, blade["hwnd"]) else None
        want[w["hwnd"]] = former if cut is None else \
            less(former if former is not None else whole(w["rect"]), cut)
    return want


def show_windows(s, rects):
    """Probe test windows at the given rectangles; returns their hwnds by name."""
    hwnds = {name: s.probe_window(f"Monitor probe {name}", rect=rect).hwnd for name, rect in rects.items()}
    for name in rects:
        s.wait_window(title=f"Monitor probe {name}", visible=True)
    return hwnds


@scenario(timeout=120, monitors=LEFT_OF)
def monitors_left_neighbour_keeps_its_windows(s):
    """The blade at the primary's left edge, beside a monitor at negative
    coordinates: a window across both loses only its part on the primary, a
    window on the other monitor keeps its region; Esc and the end of Vorlen
    give every window exactly its former region back."""
    hwnds = show_windows(s, {"across": (-300, 100, 400, 400), "beside": (-700, 420, -100, 560),
                             "primary": (100, 450, 600, 700)})
    app = s.start_vorlen({"Setting": {"Pos": LEFT, "Offset": 0}, "Option": {"BladeWidth": 6}})
    blade = wait_blade(s, app, rect=(-3, 0, 3, 768))
    before = regions(s)
    s.drag((1, 300), (300, 300), steps=10, move_loop_of=blade["hwnd"])
    want = cut_on(s, before, blade, LEFT, (0, 0, 1024, 768))
    check(want[hwnds["across"]] != before[hwnds["across"]] and want[hwnds["beside"]] == before[hwnds["beside"]],
          f"the drag leaves nothing to cut on the primary: blade at {s.seen(blade['hwnd'])['rect']}")
    wait_regions(s, want, "the parts on the primary left of the blade cut, the other monitor's untouched")
    s.image("cut")
    s.key("Escape")
    wait_regions(s, before, "every window to get its former region back after Esc")
    s.drag((1, 300), (250, 300), steps=10, move_loop_of=blade["hwnd"])
    wait_regions(s, cut_on(s, before, blade, LEFT, (0, 0, 1024, 768)), "the second cut")
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")
    wait_regions(s, before, "every window to have its former region after Vorlen ended")


# ---------------------------------------------------------------- the blade on any monitor

RIGHT_OF = (PRIMARY, Monitor(800, 600, "right-of"))
P_RECT, S_RECT = (0, 0, 1024, 768), (1024, 0, 1824, 600)
ON_BOTH = {"primary": (100, 100, 600, 350), "second": (1200, 80, 1700, 300), "across": (200, 380, 1500, 560)}


def auto_hide_settings(wpos, pos=LEFT):
    return {"Setting": {"Pos": pos, "WPos": wpos, "Offset": 0},
            "Option": {"BladeWidth": 6, "HideWiper": 1, "WaitTimer": 0}}


def blade_now(s, blade):
    return s.seen(blade["hwnd"])


def wait_blade_rect(s, blade, rect, what, timeout=10):
    wait_until(lambda: blade_now(s, blade)["visible"] and blade_now(s, blade)["rect"] == list(rect), timeout,
               what, describe=lambda: f"blade {blade_now(s, blade)}, cursor {s.cursor()}")


def stays(s, holds, seconds, what, describe):
    """Polls for `seconds` that holds() stays true: a state that must last,
    over several ticks of the watch timer."""
    harness.holds(holds, seconds, what, describe=describe)


def cut_and_escape(s, blade, press, to, pos, monitor, what):
    """Drags the blade from press to to, waits for the cut on monitor, then
    Esc and every window back; returns the windows' regions while cut."""
    before = regions(s)
    s.drag(press, to, steps=10, move_loop_of=blade["hwnd"])
    want = cut_on(s, before, blade, pos, monitor)
    wait_regions(s, want, f"{what}: every part on the monitor {monitor} between its edge and the blade cut")
    wait_until(lambda: s.thread_info(blade["hwnd"]).get("foreground") == blade["hwnd"], 5,
               f"{what}: the blade to have the keyboard after the drag",
               describe=lambda: s.thread_info(blade["hwnd"]))
    s.key("Escape")
    wait_regions(s, before, f"{what}: every window to get its former region back after Esc")
    return want


@scenario(timeout=240, monitors=RIGHT_OF)
def monitors_blade_on_either_monitor_cuts_only_there(s):
    """With auto-hide, the blade comes to the outer edge of whichever monitor
    the mouse rests at, never to the seam between them; it cuts only the parts
    of windows on its own monitor, and its drag stops at that monitor's far side."""
    hwnds = show_windows(s, ON_BOTH)
    s.move(1, 300)
    app = s.start_vorlen(auto_hide_settings(wpos=1 | 2))
    blade = wait_blade(s, app, rect=(-3, 0, 3, 768))

    cut = cut_and_escape(s, blade, (1, 300), (300, 300), LEFT, P_RECT, "from the primary's left edge")
    before = regions(s)
    check(cut[hwnds["primary"]] != before[hwnds["primary"]] and cut[hwnds["across"]] != before[hwnds["across"]]
          and cut[hwnds["second"]] == before[hwnds["second"]], "the left cut should reach two of the windows")

    s.move(600, 650)
    wait_until(lambda: not blade_now(s, blade)["visible"], 5, "the blade to hide off the edges")
    for seam in ((1022, 300), (1026, 300)):
        s.move(*seam)
        stays(s, lambda: not blade_now(s, blade)["visible"], 2.0, f"the blade showed at the seam {seam}",
              lambda: f"blade {blade_now(s, blade)}")

    s.move(1822, 300)
    wait_blade_rect(s, blade, (1821, 0, 1827, 600), "the blade at the second monitor's right edge")
    cut = cut_and_escape(s, blade, (1822, 300), (1300, 300), RIGHT, S_RECT, "from the second monitor's right edge")
    check(cut[hwnds["second"]] != before[hwnds["second"]] and cut[hwnds["across"]] != before[hwnds["across"]]
          and cut[hwnds["primary"]] == before[hwnds["primary"]], "the right cut should reach two of the windows")
    wait_until(lambda: blade_now(s, blade)["rect"] == [1821, 0, 1827, 600], 5,
               "the blade home at the second monitor's right edge after Esc",
               describe=lambda: f"blade {blade_now(s, blade)}")

    # Dragged onto the primary, it stops at its monitor's far side.
    s.move(1822, 300)
    wait_blade_rect(s, blade, (1821, 0, 1827, 600), "the blade to show again at the second monitor's right edge")
    s.drag((1822, 300), (700, 300), steps=12, move_loop_of=blade["hwnd"])
    wait_until(lambda: blade_now(s, blade)["rect"] == [1021, 0, 1027, 600], 5,
               "the drag to stop with the blade's centre line on the seam",
               describe=lambda: f"blade {blade_now(s, blade)}")
    wait_regions(s, cut_on(s, before, blade, RIGHT, S_RECT), "the whole second monitor's parts cut")
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")
    wait_regions(s, before, "every window to have its former region after Vorlen ended")


@scenario(timeout=180, monitors=RIGHT_OF)
def monitors_switched_off_gives_every_window_its_region_back(s):
    show_windows(s, ON_BOTH)
    s.move(1822, 300)
    app = s.start_vorlen(auto_hide_settings(wpos=1 | 2))
    blade = wait_blade(s, app)
    wait_blade_rect(s, blade, (1821, 0, 1827, 600), "the blade at the second monitor's right edge")
    before = regions(s)
    s.drag((1822, 300), (1300, 300), steps=10, move_loop_of=blade["hwnd"])
    wait_regions(s, cut_on(s, before, blade, RIGHT, S_RECT), "the parts on the second monitor cut")

    s.set_output(1, None)
    s.wait_monitors((PRIMARY, None))
    wait_regions(s, {h: r for h, r in before.items() if s.window(h)},
                 "every window to get its former region back once the second monitor is off")
    wait_until(lambda: blade_now(s, blade)["rect"] == [1021, 0, 1027, 768], 10,
               "the blade to go home at the primary's right edge", describe=lambda: f"blade {blade_now(s, blade)}")
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")


def open_cover(s, blade, points, colour_at, what):
    """Opens the All-Wipe cover over both monitors with its hot key and waits
    for a screenshot with colour_at(p) at each of points; returns it.

    Under Wine on bare X the pointer's entering a window just shown counts
    as input, which closes the cover at its next tick: the pointer waits in
    the corner of X's root that no monitor shows (Windows holds it to the
    primary's nearest point), where the cover is not. With X's keyboard focus
    following the pointer there, the hot key's keys would reach no window of
    Wine's: notepad in front holds the focus.
    """
    notepad = open_notepad(s)

    def notepad_holds_the_keyboard(click):
        # A cover that opened and closed took X's keyboard focus with it, and
        # notepad, still in front for Windows, is not given it again: a click
        # on its caption does, before the pointer goes aside again.
        if click:
            l, t, r, _ = s.seen(notepad)["rect"]
            s.click((l + r) // 2, t + 10)
        s.foreground(notepad)
        wait_until(lambda: s.thread_info(notepad)["foreground"] == notepad, 10, "notepad to come to the front",
                   describe=lambda: s.thread_info(notepad))
        s.xdo("mousemove", 1500 + s.origin[0], 700 + s.origin[1])
        wait_until(lambda: (s.cursor()["x"], s.cursor()["y"]) == (1023, 700), 5, "the pointer beside the monitors",
                   describe=s.cursor)

    notepad_holds_the_keyboard(click=False)
    # The keys of the hot key going up may still reach the cover after its
    # hot key's latch has gone, on a loaded machine (the single-monitor cover
    # scenario meets the same): the cover then closes at once, and opens again;
    # so it does when a press did not reach Wine.
    want = rows([P_RECT, (1024, 0, 1824, 600)])

    def painted(img):
        return all(img.pixel(*p) == colour_at(p) for p in points)

    for attempt in range(1, 4):
        if attempt > 1:
            notepad_holds_the_keyboard(click=True)
        s.key("ctrl+q")
        try:
            cover = s.wait_window(title=COVER_TITLE, visible=True, timeout=5)
        except Failure:
            s.log(f"cover opening {attempt}: no cover came")
            continue
        check(cover["rect"] == [0, 0, 1824, 768], f"the cover is at {cover['rect']}, not over both monitors")
        check(rows(cover["region"]) == want, f"the cover's shape is {cover['region']}, not the two monitors")
        check(cover["topmost"] and cover["pid"] == blade["pid"], f"the cover is not Vorlen's top-most window: {cover}")
        try:
            img = s.wait_screen(lambda i: painted(i) or s.find_window(title=COVER_TITLE) is None, 10,
                                f"{what} at {points}", name="cover")
        except Failure:
            img = s.image("cover")
            raise Failure(f"the cover did not show {what}: seen, wanted at each point: "
                          f"{[(p, img.pixel(*p), colour_at(p)) for p in points]}") from None
        s.log(f"cover opening {attempt}: {'painted' if painted(img) else 'closed early'}")
        if painted(img):
            return img
        wait_until(lambda: s.find_window(title=COVER_TITLE) is None, 3, "the cover closed early to be gone")
    raise Failure("no cover stayed open at any of three presses of the hot key")


@scenario(timeout=150, monitors=RIGHT_OF)
def monitors_cover_spans_every_monitor(s):
    """The All-Wipe cover lies over both monitors, shaped to them: the corner
    of the rectangle around them that no monitor shows is no part of it."""
    show_windows(s, ON_BOTH)
    app = s.start_vorlen({"HotKey": {"HotKey": 1, "ModFlag": 0, "DefKey": 81}})
    blade = wait_blade(s, app)
    points = [(350, 200), (1400, 200), (900, 450), (1300, 450)]  # where windows are, on both monitors
    open_cover(s, blade, points, lambda p: DESKTOP_RGB, "the desktop's colour over both monitors")
    s.move(500, 300)
    wait_until(lambda: s.find_window(title=COVER_TITLE) is None, 3, "the cover to close after a mouse move",
               describe=s.describe_windows)
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")


# The 64x48 picture spanned over the 1824x768 around both monitors: 1824x1368,
# 300 rows cut above and below; its quadrants meet at x = 912 and y = 384.
SPAN_MEET = (912, 384)


@scenario(timeout=150, monitors=RIGHT_OF)
def monitors_cover_paints_a_spanned_wallpaper_across_both(s):
    """A wallpaper set to span is one picture over both monitors on the cover,
    each monitor showing its part, not the picture filling each monitor."""
    set_desktop(s, COVER_RGB, png(WALL_W, WALL_H, wall_pixel), style=22, tile=0)
    app = s.start_vorlen({"HotKey": {"HotKey": 1, "ModFlag": 0, "DefKey": 81}})
    blade = wait_blade(s, app)

    def quadrant(p):
        return QUADRANTS[(2 if p[1] >= SPAN_MEET[1] else 0) + (1 if p[0] >= SPAN_MEET[0] else 0)]

    # Away from where the quadrants meet, which the scaling blends. Filling
    # each monitor would put (700, 200) in the upper right quadrant and
    # (1100, 340) and (1100, 500) in the lower left one.
    points = [(300, 200), (700, 200), (960, 200), (300, 600), (960, 600),
              (1100, 200), (1100, 340), (1100, 500), (1700, 500)]
    open_cover(s, blade, points, quadrant, "the spanned picture's quadrants on both monitors")
    s.move(500, 300)
    wait_until(lambda: s.find_window(title=COVER_TITLE) is None, 3, "the cover to close after a mouse move",
               describe=s.describe_windows)
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")


LEFT_AND_ABOVE = (PRIMARY, Monitor(800, 600, "left-of"), Monitor(640, 480, "above"))


@scenario(timeout=200, monitors=LEFT_AND_ABOVE)
def monitors_left_and_above_take_the_blade_to_their_outer_edges(s):
    """Three monitors of different sizes, one at negative x, one at negative
    y: each outer edge takes the blade to that monitor; the seams do not."""
    hwnds = show_windows(s, {"across": (-700, 100, 400, 400)})
    s.move(-799, 300)
    app = s.start_vorlen(auto_hide_settings(wpos=1 | 4))
    blade = wait_blade(s, app)
    wait_blade_rect(s, blade, (-803, 0, -797, 600), "the blade at the left monitor's left edge")
    cut = cut_and_escape(s, blade, (-799, 300), (-500, 300), LEFT, (-800, 0, 0, 600), "from the left monitor")
    check(cut[hwnds["across"]] != regions(s)[hwnds["across"]], "the cut left the window across whole")

    s.move(300, -479)
    wait_blade_rect(s, blade, (0, -483, 640, -477), "the blade at the upper monitor's top edge")
    s.move(900, 1)
    wait_blade_rect(s, blade, (0, -3, 1024, 3), "the blade at the primary's top edge beside the upper monitor")
    s.move(500, 500)
    wait_until(lambda: not blade_now(s, blade)["visible"], 5, "the blade to hide off the edges")
    for seam in ((300, 1), (300, -2), (2, 300)):
        s.move(*seam)
        stays(s, lambda: not blade_now(s, blade)["visible"], 1.5, f"the blade showed at the seam {seam}",
              lambda: f"blade {blade_now(s, blade)}")
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")
