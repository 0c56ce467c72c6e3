"""Several monitors, on X.Org's dummy display (harness.Monitor): the blade
cuts only the parts of windows that lie on its own monitor, between that
monitor's edge and the blade; windows elsewhere keep their regions, and Esc
and the end of Vorlen give every window exactly its former region back."""

from harness import Monitor, check, scenario
from scenarios_blade import LEFT, close_vorlen, wait_blade
from scenarios_wipe import eligible, less, regions, wait_regions, whole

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
    blade_rect = s.window(blade["hwnd"])["rect"]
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
          f"the drag leaves nothing to cut on the primary: blade at {s.window(blade['hwnd'])['rect']}")
    wait_regions(s, want, "the parts on the primary left of the blade cut, the other monitor's untouched")
    s.image("cut")
    s.key("Escape")
    wait_regions(s, before, "every window to get its former region back after Esc")
    s.drag((1, 300), (250, 300), steps=10, move_loop_of=blade["hwnd"])
    wait_regions(s, cut_on(s, before, blade, LEFT, (0, 0, 1024, 768)), "the second cut")
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")
    wait_regions(s, before, "every window to have its former region after Vorlen ended")
