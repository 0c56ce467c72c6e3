"""The watch timer: activating another window ends a wipe and a click on the
desktop does not; resting the mouse at an enabled edge moves the blade there
after the dwell, also in the middle of a drag; auto-hide hides the blade off
the edges and shows it after a rest at its edge, also while the settings
dialog is open; another program's window dragged to an edge brings nothing
out while the button is down."""

import time

from harness import SCREEN_H, SCREEN_W, Failure, check, scenario, wait_until
from scenarios_blade import BLADE_TITLE, LEFT, close_vorlen, wait_blade
from scenarios_dialog import CANCEL_BUTTON, click_in, open_dialog, wait_dialog_gone
from scenarios_wipe import cut_by, drag_blade, regions, wait_regions

MID_Y = SCREEN_H // 2
# The blade's home at each edge with BladeWidth 6 and Offset 0.
HOME = {
    "left": [-3, 0, 3, SCREEN_H],
    "right": [SCREEN_W - 3, 0, SCREEN_W + 3, SCREEN_H],
    "upper": [0, -3, SCREEN_W, 3],
    "bottom": [0, SCREEN_H - 3, SCREEN_W, SCREEN_H + 3],
}
BITS = {"left": 1, "right": 2, "upper": 4, "bottom": 8}


def start(s, wpos=1, **options):
    settings = {"Setting": {"Pos": LEFT, "WPos": wpos, "Offset": 0},
                "Option": {"BladeWidth": 6, **options}}
    app = s.start_vorlen(settings)
    return app, wait_blade(s, app)


def open_notepad(s):
    s.run_windows("notepad")
    return s.wait_window(title="Untitled - Notepad", visible=True, timeout=30)["hwnd"]


def blade_now(s, blade):
    return s.seen(blade["hwnd"])


def wait_blade_at(s, blade, edge, what, timeout=10):
    return wait_until(lambda: blade_now(s, blade)["rect"] == HOME[edge], timeout, what,
                      describe=lambda: f"blade {blade_now(s, blade)}, cursor {s.cursor()}")


def wait_shown(s, blade, shown, what, timeout=10):
    wait_until(lambda: blade_now(s, blade)["visible"] == shown, timeout, what,
               describe=lambda: f"blade {blade_now(s, blade)}, cursor {s.cursor()}")


def free_desktop_point(s, blade_hwnd):
    """A point near the bottom right that no visible window covers."""
    for x, y in ((900, 650), (980, 700), (850, 600)):
        if not any(w["visible"] and w["hwnd"] != blade_hwnd
                   and w["rect"][0] <= x < w["rect"][2] and w["rect"][1] <= y < w["rect"][3]
                   for w in s.probe_list()):
            return x, y
    raise Failure(f"no free desktop point: {s.describe_windows()}")


def cut(s, blade, to_x=300):
    """Drag the blade to to_x and wait until every eligible window is cut; returns the regions before."""
    before = regions(s)
    bl = drag_blade(s, blade, to_x)
    wait_regions(s, cut_by(s, before, blade["hwnd"], bl), f"every eligible window cut left of x = {bl}")
    return before


@scenario(timeout=90)
def watch_activating_notepad_ends_the_wipe(s):
    notepad = open_notepad(s)
    app, blade = start(s)
    before = cut(s, blade)
    check(s.seen(notepad)["rect"][2] > 520, f"notepad ends left of x = 520: {s.window(notepad)}")
    s.click(500, MID_Y)  # in notepad, right of the blade
    wait_until(lambda: s.thread_info(notepad)["foreground"] == notepad, 5, "notepad to come to the front",
               describe=lambda: s.thread_info(notepad))
    wait_regions(s, before, "every window to get its former region back once notepad is active")
    wait_blade_at(s, blade, "left", "the blade to be home at the left edge", timeout=5)
    close_vorlen(s, app, blade)


@scenario(timeout=90)
def watch_desktop_keeps_the_wipe_until_an_edge_takes_the_blade(s):
    """A click on the desktop keeps the holes. Resting at the enabled right
    edge then moves the blade there after WaitTimer (four ticks here) and gives
    the windows back; until that moment the holes stay, which also shows that
    ticks with the desktop in front did not end the wipe."""
    open_notepad(s)
    app, blade = start(s, wpos=BITS["left"] | BITS["right"], WaitTimer=1500)
    before = cut(s, blade)
    now = regions(s)
    cut_regions = {h: r for h, r in now.items() if h in before and before[h] != r}
    check(cut_regions, "the drag cut no window")
    cut_left = blade_now(s, blade)["rect"]
    x, y = free_desktop_point(s, blade["hwnd"])
    s.click(x, y)
    wait_until(lambda: s.thread_info(blade["hwnd"])["foreground"] not in (blade["hwnd"], 0), 5,
               "the desktop to take the foreground", describe=lambda: s.thread_info(blade["hwnd"]))
    s.move(SCREEN_W - 2, y)
    rested = time.monotonic()

    def switched():
        now, w = regions(s), blade_now(s, blade)
        if w["rect"] == cut_left:
            check(all(now.get(h) == r for h, r in cut_regions.items()),
                  "the holes went while the blade still stood where it cut: the desktop in front ended the wipe")
            return False
        return w["rect"] == HOME["right"]

    wait_until(switched, 15, "the blade to move to the right edge",
               describe=lambda: f"blade {blade_now(s, blade)}, cursor {s.cursor()}")
    waited = time.monotonic() - rested
    # Four ticks of 500 ms less the part of a tick already gone: never under 1.5 s.
    check(waited >= 1.0, f"the blade moved after {waited:.2f}s of rest, before its dwell")
    wait_regions(s, before, "every window to get its former region back after the edge switch")
    close_vorlen(s, app, blade)


@scenario(timeout=90)
def watch_enabled_edges_take_the_blade(s):
    app, blade = start(s, wpos=15, WaitTimer=500)
    for edge, point in (("upper", (SCREEN_W // 2, 1)), ("right", (SCREEN_W - 2, MID_Y)),
                        ("bottom", (SCREEN_W // 2, SCREEN_H - 2)),
                        ("left", (0, 0))):  # the corner: the left edge comes before the upper one
        s.move(*point)
        wait_blade_at(s, blade, edge, f"the blade to move to the {edge} edge with the cursor at {point}")
        check(blade_now(s, blade)["visible"], f"the blade at the {edge} edge is hidden")
    close_vorlen(s, app, blade)


@scenario(timeout=90)
def watch_edge_takes_the_blade_in_the_middle_of_a_drag(s):
    """The tick runs inside the blade's move loop: dragged onto the enabled
    right edge and held there, the blade goes to its home at that edge, which
    no drag gives it (the drag would leave it three pixels further left)."""
    app, blade = start(s, wpos=BITS["left"] | BITS["right"], WaitTimer=0)
    s.move(1, MID_Y)
    s.mouse_down()
    try:
        wait_until(lambda: s.thread_info(blade["hwnd"]).get("move_size") == blade["hwnd"], 5,
                   "the blade to enter its move loop", describe=lambda: s.thread_info(blade["hwnd"]))
        steps = 8
        for i in range(1, steps + 1):
            s.move(1 + (SCREEN_W - 3) * i // steps, MID_Y)
            s.wait_x_caught_up(blade["hwnd"])
        wait_blade_at(s, blade, "right", "the blade to go home at the right edge while it is dragged")
        check(s.thread_info(blade["hwnd"]).get("in_move_size"), "the move loop ended before the button came up")
    finally:
        s.mouse_up()
    wait_until(lambda: not s.thread_info(blade["hwnd"]).get("in_move_size"), 5, "the move loop to end")
    close_vorlen(s, app, blade)


@scenario(timeout=90)
def watch_auto_hide(s):
    # Resting at the blade's edge from the start keeps it showing until the scenario looks.
    s.move(1, MID_Y)
    app, blade = start(s, HideWiper=1, WaitTimer=500)
    s.move(SCREEN_W // 2, MID_Y)
    wait_shown(s, blade, False, "the blade to hide with the cursor off the edges")
    s.move(1, MID_Y)
    wait_shown(s, blade, True, "the blade to show after a rest at its edge")
    check(blade_now(s, blade)["rect"] == HOME["left"], f"the blade showed at {blade_now(s, blade)['rect']}")
    s.move(SCREEN_W // 2, MID_Y)
    wait_shown(s, blade, False, "the blade to hide again once the cursor left the edge")

    # Ticks go on inside the settings dialog's modal loop.
    s.move(1, MID_Y)
    blade = wait_blade(s, app, HOME["left"])
    dialog = open_dialog(s, app, blade)
    l, t, r, b = dialog["rect"]
    s.move((l + r) // 2, (t + b) // 2)
    wait_shown(s, blade, False, "the blade to hide while the settings dialog is open")
    check(s.find_window(title=dialog["title"], visible=True), "the settings dialog closed")
    click_in(s, s.window(dialog["hwnd"]), CANCEL_BUTTON)
    wait_dialog_gone(s, app)
    close_vorlen(s, app, blade)


@scenario(timeout=120)
def watch_edge_stays_quiet_while_a_window_is_dragged_there(s):
    """Notepad dragged by its title bar to the enabled left edge and held there
    past the wait, as to snap it: the auto-hidden blade stays hidden for as
    long as the button is down, and shows only a whole wait (four ticks) after
    the release."""
    notepad = open_notepad(s)
    app, blade = start(s, HideWiper=1, WaitTimer=1500)
    s.move(SCREEN_W // 2, MID_Y)
    wait_shown(s, blade, False, "the blade to hide with the cursor off the edges")
    l, t, r, b = s.seen(notepad)["rect"]
    x0, y = l + 60, t + 12  # on the caption, away from its buttons
    s.move(x0, y)
    s.mouse_down()
    try:
        wait_until(lambda: s.thread_info(notepad).get("move_size") == notepad, 5,
                   "notepad to enter its move loop", describe=lambda: s.thread_info(notepad))
        steps = 6
        for i in range(1, steps + 1):
            s.move(x0 - (x0 - 1) * i // steps, y)
            s.wait_x_caught_up(notepad)
        check(s.seen(notepad)["rect"][0] < l, f"notepad did not follow the drag: {s.window(notepad)}")
        # Twice the wait and more, held at the edge.
        deadline = time.monotonic() + 4
        while time.monotonic() < deadline:
            check(not blade_now(s, blade)["visible"],
                  f"the blade showed while notepad was held at the edge ({blade_now(s, blade)}, cursor {s.cursor()})")
            check(s.thread_info(notepad).get("in_move_size"), "notepad's move loop ended before the button came up")
            time.sleep(0.1)
    finally:
        s.mouse_up()
    released = time.monotonic()
    wait_shown(s, blade, True, "the blade to show at the left edge after the release")
    waited = time.monotonic() - released
    # Four ticks of 500 ms from the release, less the part of a tick already gone.
    check(waited >= 1.2, f"the blade showed {waited:.2f}s after the release, before a whole wait")
    check(blade_now(s, blade)["rect"] == HOME["left"], f"the blade showed at {blade_now(s, blade)['rect']}")
    close_vorlen(s, app, blade)
