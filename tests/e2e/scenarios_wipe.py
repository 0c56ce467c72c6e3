"""Wiping: a drag, a Shift-drag or a right click on the blade cuts the strip
between the screen edge and the blade out of every eligible window (notepad,
regedit and a probe window with an elliptic region of its own); Esc and
closing Vorlen give every window exactly the region it had before."""

import json

from harness import DESKTOP_RGB, SCREEN_H, SCREEN_W, Image, check, holds, scenario, wait_until
from scenarios_blade import LEFT, close_vorlen, wait_blade

TITLE_CHARS_SEEN = 79
MID_Y = SCREEN_H // 2
PROBE_TITLE = "Wipe probe ellipse"
PROBE_RECT = (150, 330, 550, 630)


# ---------------------------------------------------------------- regions as rows of spans
# A region here is {y: [(left, right), ...]}: one sorted list of disjoint spans
# per pixel row, so that two descriptions of the same pixels compare equal
# however the system bands them. None stands for "no window region".

def _merge(spans):
    out = []
    for left, right in sorted(spans):
        if out and left <= out[-1][1]:
            out[-1] = (out[-1][0], max(out[-1][1], right))
        else:
            out.append((left, right))
    return out


def rows(rects):
    if rects is None:
        return None
    found = {}
    for left, top, right, bottom in rects:
        if left < right:
            for y in range(top, bottom):
                found.setdefault(y, []).append((left, right))
    return {y: _merge(spans) for y, spans in found.items()}


def less(region, cut):
    """region less the rectangle cut."""
    left, top, right, bottom = cut
    out = {}
    for y, spans in region.items():
        if top <= y < bottom:
            kept = []
            for a, b in spans:
                if b <= left or a >= right:
                    kept.append((a, b))
                    continue
                if a < left:
                    kept.append((a, left))
                if b > right:
                    kept.append((right, b))
            spans = kept
        if spans:
            out[y] = spans
    return out


def left_strip(window_rect, blade_left):
    """The strip of a window at the left edge, clipped to the screen (the
    blade's monitor), in window coordinates and normalised as a rectangle
    region is."""
    l, t, r, b = window_rect
    left, right = max(min(l, blade_left), 0), min(max(l, blade_left), SCREEN_W)
    top, bottom = max(t, 0), min(b, SCREEN_H)
    return (left - l, top - t, max(left, right) - l, max(top, bottom) - t)


def on_screen(window_rect):
    """Whether any pixel of the window lies on the screen: a window wholly
    beside it is not touched."""
    l, t, r, b = window_rect
    return l < min(r, SCREEN_W) and max(l, 0) < r and t < min(b, SCREEN_H) and max(t, 0) < b


def whole(window_rect):
    l, t, r, b = window_rect
    return rows([(0, 0, r - l, b - t)])


# ---------------------------------------------------------------- the desktop

def eligible(w, blade_hwnd):
    """A minimised window shows nothing to cut, wherever the system keeps its rectangle."""
    title = w["title"][:TITLE_CHARS_SEEN]
    return (w["visible"] and not w.get("minimised") and w["hwnd"] != blade_hwnd and title
            and "Program Manager" not in title)


def open_windows(s):
    """Notepad, regedit and an elliptic probe window, all showing; returns their hwnds."""
    hwnds = {}
    for program, title in (("notepad", "Untitled - Notepad"), ("regedit", "Registry Editor")):
        app = s.run_windows(program)
        app.hwnd = s.wait_window(title=title, visible=True, timeout=30)["hwnd"]
        hwnds[program] = app.hwnd
    hwnds["probe"] = s.probe_window(PROBE_TITLE, ellipse=True, rect=PROBE_RECT).hwnd
    s.wait_window(title=PROBE_TITLE, visible=True)
    return hwnds


def regions(s):
    return {w["hwnd"]: rows(w["region"]) for w in s.probe_list()}


def start_wiper(s, options=None):
    settings = {"Setting": {"Pos": LEFT, "Offset": 0}, "Option": {"BladeWidth": 6, **(options or {})}}
    app = s.start_vorlen(settings)
    return app, wait_blade(s, app)


def blade_left(s, blade):
    return s.seen(blade["hwnd"])["rect"][0]


def wait_regions(s, want, what):
    """Wait until every window in want has that region (rows, or None)."""
    seen = {}

    def arrived():
        seen.update(regions(s))
        return all(seen.get(h) == r for h, r in want.items())

    def differences():
        names = {w["hwnd"]: w["title"] for w in s.probe_list()}
        wrong = [h for h, r in want.items() if seen.get(h) != r]
        return "; ".join(f"{names.get(h, h)!r}: {_describe(seen.get(h))}, wanted {_describe(want[h])}"
                         for h in wrong)

    wait_until(arrived, 10, what, describe=differences)


def _describe(region):
    if region is None:
        return "no region"
    if not region:
        return "empty region"
    ys = sorted(region)
    xs = [x for spans in region.values() for span in spans for x in span]
    return f"{len(ys)} rows, bounds {[min(xs), ys[0], max(xs), ys[-1] + 1]}"


def cut_by(s, before, blade_hwnd, bl, only=None):
    """What every window's region must be once the blade at x = bl has cut
    (only the window `only`, when given); the others keep theirs."""
    want = {}
    for w in s.probe_list():
        if w["hwnd"] not in before:
            continue
        former = before[w["hwnd"]]
        if not eligible(w, blade_hwnd) or not on_screen(w["rect"]) or (only and w["hwnd"] != only):
            want[w["hwnd"]] = former
        else:
            want[w["hwnd"]] = less(former if former is not None else whole(w["rect"]),
                                   left_strip(w["rect"], bl))
    return want


def drag_blade(s, blade, to_x):
    s.drag((1, MID_Y), (to_x, MID_Y), steps=10, move_loop_of=blade["hwnd"])
    return blade_left(s, blade)


# ---------------------------------------------------------------- scenarios

@scenario(timeout=90)
def wipe_drag_cuts_and_esc_restores(s):
    hwnds = open_windows(s)
    app, blade = start_wiper(s)
    before = regions(s)
    check(before[hwnds["probe"]] and before[hwnds["notepad"]] is None,
          "the probe window should start with its ellipse and notepad with no region")

    note = s.seen(hwnds["notepad"])["rect"]
    peek = (note[0] + 40, note[1] + 120)  # inside notepad (and maybe under regedit), left of the blade
    shot = s.screenshot("before-cut")
    check(Image(shot).pixel(*peek) != DESKTOP_RGB, f"a window should cover {peek} before the cut: {shot}")

    bl = drag_blade(s, blade, 300)
    want = cut_by(s, before, blade["hwnd"], bl)
    for name, h in hwnds.items():
        check(want[h] != before[h], f"the drag to x = {bl} leaves nothing of {name} to cut; move the windows")
    wait_regions(s, want, f"every eligible window cut left of x = {bl}")

    check(peek[0] < bl, f"the peek point {peek} is not in the strip left of {bl}")
    s.wait_screen(lambda i: i.pixel(*peek) == DESKTOP_RGB, 10,
                  f"the desktop's colour to show through the strip at {peek}", name="after-cut")
    img = Image(s.screenshot("after-cut-right"))
    right_of_blade = (bl + 30, peek[1])
    check(img.pixel(*right_of_blade) != DESKTOP_RGB,
          f"the windows should still show right of the blade at {right_of_blade}: {img.path}")

    # The blade has the keyboard after the click on it; Esc puts it home and restores.
    wait_until(lambda: s.thread_info(blade["hwnd"]).get("foreground") == blade["hwnd"], 5,
               "the blade to be the foreground window after the drag",
               describe=lambda: s.thread_info(blade["hwnd"]))
    s.key("Escape")
    wait_regions(s, before, "every window to get its former region back after Esc")
    wait_blade(s, app, rect=(-3, 0, 3, SCREEN_H), timeout=5)
    close_vorlen(s, app, blade)


@scenario(timeout=90)
def wipe_shift_drag_cuts_only_the_topmost(s):
    open_windows(s)
    app, blade = start_wiper(s)
    before = regions(s)
    s.key_down("shift")
    try:
        wait_until(lambda: s.cursor()["shift"], 5, "Shift to be down", describe=s.cursor)
        bl = drag_blade(s, blade, 320)
    finally:
        s.key_up("shift")
    topmost = next(w for w in s.probe_list() if eligible(w, blade["hwnd"]) and on_screen(w["rect"]))
    want = cut_by(s, before, blade["hwnd"], bl, only=topmost["hwnd"])
    check(want[topmost["hwnd"]] != before[topmost["hwnd"]],
          f"the topmost window {topmost['title']!r} lies beyond the blade at x = {bl}")
    wait_regions(s, want, f"only the topmost eligible window {topmost['title']!r} cut")
    close_vorlen(s, app, blade)


@scenario(timeout=90)
def wipe_right_click_steps_and_cuts(s):
    open_windows(s)
    wipe_width, width_adj = 2, 10
    app, blade = start_wiper(s, {"ClickOpen": 1, "WipeWidth": wipe_width, "WidthAdj": width_adj})
    before = regions(s)
    step = json.loads(s.probe.query("metrics")[0])["icon_spacing_x"] * wipe_width + width_adj
    bl = blade_left(s, blade)
    for click in range(2):
        s.click(bl + 4, MID_Y, button=3)  # on the 6-pixel blade, on the screen
        wait_until(lambda: blade_left(s, blade) == bl + step, 5,
                   f"right click {click + 1} to step the blade from x = {bl} by {step}",
                   describe=lambda: f"blade at x = {blade_left(s, blade)}")
        bl += step
        wait_regions(s, cut_by(s, before, blade["hwnd"], bl), f"every eligible window cut left of x = {bl}")
    close_vorlen(s, app, blade)


@scenario(timeout=90)
def wipe_closing_vorlen_restores_every_window(s):
    open_windows(s)
    app, blade = start_wiper(s)
    before = regions(s)
    bl = drag_blade(s, blade, 280)
    wait_regions(s, cut_by(s, before, blade["hwnd"], bl), f"every eligible window cut left of x = {bl}")
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")
    still = {h: r for h, r in before.items() if s.window(h)}
    wait_regions(s, still, "every window to have its former region after Vorlen ended")


CROWD = ("notepad", "regedit", "winemine", "winefile", "taskmgr", "clock", "uninstaller", "oleview")


def open_program(s, program):
    """Starts one of Wine's programs; returns the hwnd of its first titled window."""
    seen = {w["hwnd"] for w in s.windows()}
    s.run_windows(program)
    return wait_until(lambda: next((w["hwnd"] for w in s.windows(visible=True)
                                    if w["hwnd"] not in seen and w["title"]), None),
                      30, f"{program}'s window", describe=s.describe_windows)


@scenario(timeout=240)
def wipe_a_crowded_desktop_ten_times_at_different_depths(s):
    """Eight of Wine's programs and a window with a region of its own, OleView
    in front: every drag's press is the blade's, and each cut and each Esc
    leaves every window exact."""
    s.probe_window(PROBE_TITLE, ellipse=True, rect=PROBE_RECT)
    for program in CROWD:
        open_program(s, program)
    app, blade = start_wiper(s)
    before = regions(s)
    for i, depth in enumerate((300, 140, 460, 220, 380, 180, 520, 260, 420, 340)):
        wait_until(lambda: s.x_on_top(blade["hwnd"]), 10, f"cut {i + 1}: the blade on top of the X stack",
                   describe=s.describe_windows)
        bl = drag_blade(s, blade, depth)
        check(abs(bl - (depth - 3)) <= 8, f"cut {i + 1}: the drag took the blade to {bl}, not near {depth}")
        wait_regions(s, cut_by(s, before, blade["hwnd"], bl), f"cut {i + 1}: every window cut left of x = {bl}")
        wait_until(lambda: s.thread_info(blade["hwnd"]).get("foreground") == blade["hwnd"], 5,
                   f"cut {i + 1}: the blade to have the keyboard after the drag",
                   describe=lambda: s.thread_info(blade["hwnd"]))
        s.key("Escape")
        wait_regions(s, before, f"cut {i + 1}: every window to get its former region back after Esc")
        wait_blade(s, app, rect=(-3, 0, 3, SCREEN_H), timeout=5)
    close_vorlen(s, app, blade)


@scenario(timeout=180)
def wipe_esc_keeps_the_stacking_order_and_the_active_window(s):
    """Program Manager moved aside, then notepad, regedit and WineMine in
    front: after a click and Esc, and after each drag and Esc, the other
    programs' windows stand stacked as before and the blade, which the first
    press made the active window, stays it, also a moment later. The stacking
    is the X server's, what the screen shows: Wine's own list of the windows
    shifts now and then when regions change, with or without Vorlen."""
    manager = open_program(s, "progman")
    left, top = s.seen(manager)["rect"][:2]
    s.drag((left + 60, top + 10), (left + 310, top + 160), move_loop_of=manager)
    for program in ("notepad", "regedit", "winemine"):
        open_program(s, program)
    app, blade = start_wiper(s)
    before = regions(s)

    def others():
        return [h for h in s.x_stack() if h != blade["hwnd"] and s.seen(h)["pid"] != blade["pid"]]

    def names(stack):
        titles = {w["hwnd"]: w["title"] for w in s.probe_list()}
        return [titles.get(h, h) for h in stack]

    for i, depth in enumerate((None, 300, 150, 520, 420)):
        what = "click" if depth is None else f"drag {i} to x = {depth}"
        wait_until(lambda: s.x_on_top(blade["hwnd"]), 10, f"{what}: the blade on top of the X stack",
                   describe=s.describe_windows)
        stack, front = others(), s.thread_info(blade["hwnd"])["foreground"]
        if depth is None:
            s.click(1, MID_Y)
        else:
            bl = drag_blade(s, blade, depth)
            wait_regions(s, cut_by(s, before, blade["hwnd"], bl), f"{what}: every window cut left of x = {bl}")
        wait_until(lambda: s.thread_info(blade["hwnd"]).get("foreground") == blade["hwnd"], 5,
                   f"{what}: the blade to have the keyboard", describe=lambda: s.thread_info(blade["hwnd"]))
        if depth is not None:
            check(front == blade["hwnd"], f"{what}: the blade was not the active window before the drag")
        s.key("Escape")
        wait_regions(s, before, f"{what}: every window to get its former region back after Esc")
        wait_blade(s, app, rect=(-3, 0, 3, SCREEN_H), timeout=5)
        holds(lambda: others() == stack and s.thread_info(blade["hwnd"]).get("foreground") == blade["hwnd"], 1.5,
              f"{what}: the stacking {names(stack)} with the blade active",
              describe=lambda: f"{names(others())}, active {s.thread_info(blade['hwnd']).get('foreground')}")
    close_vorlen(s, app, blade)
