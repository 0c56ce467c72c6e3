"""At 144 DPI (150 %): the blade's sizes are kept in 96-DPI units and scaled,
so the default 6-pixel blade is 9 pixels thick; a drag cuts the windows
exactly at the blade; Esc restores them; and the blade keeps working
afterwards: a second drag cuts again and Ctrl with a right click opens the
settings dialog, which is scaled with its texts whole (dialog-144dpi.png)."""

from harness import SCREEN_H, check, scenario, wait_until
from scenarios_blade import LEFT, close_vorlen, wait_blade
from scenarios_dialog import CLIENT_H, CLIENT_W, DIALOG_TITLE, open_dialog
from scenarios_wipe import PROBE_RECT, PROBE_TITLE, cut_by, drag_blade, regions, wait_regions

DPI = 144
# BladeWidth 6 at 144 DPI: 9 pixels, its centre line on the edge (9 div 2 = 4 beyond it).
HOME_144 = (-4, 0, 5, SCREEN_H)


def wait_foreground(s, hwnd, what):
    wait_until(lambda: s.thread_info(hwnd).get("foreground") == hwnd, 5, what,
               describe=lambda: s.thread_info(hwnd))


def cut_and_restore(s, app, blade, before, to_x, which):
    bl = drag_blade(s, blade, to_x)
    check(s.seen(blade["hwnd"])["rect"][2] - bl == 9, f"the {which} drag changed the blade's thickness")
    want = cut_by(s, before, blade["hwnd"], bl)
    check(any(want[h] != before[h] for h in want), f"the {which} drag to x = {bl} leaves nothing to cut")
    wait_regions(s, want, f"every eligible window cut left of x = {bl} after the {which} drag")
    wait_foreground(s, blade["hwnd"], f"the blade to be the foreground window after the {which} drag")
    s.key("Escape")
    wait_regions(s, before, f"every window to get its former region back after Esc ({which} drag)")
    wait_blade(s, app, rect=HOME_144, timeout=5)


def open_windows(s):
    """Two probe windows, one with an elliptic region of its own, the other
    over the blade's edge: it must not take the presses meant for the blade
    after Esc."""
    s.probe_window(PROBE_TITLE, ellipse=True, rect=PROBE_RECT)
    s.probe_window("DPI probe", rect=(0, 60, 620, 300))
    for title in (PROBE_TITLE, "DPI probe"):
        s.wait_window(title=title, visible=True)


@scenario(timeout=180, dpi=DPI)
def dpi144_blade_cuts_exactly_and_keeps_working(s):
    open_windows(s)
    app = s.start_vorlen({"Setting": {"Pos": LEFT, "Offset": 0}, "Option": {"BladeWidth": 6}})
    blade = wait_blade(s, app, rect=HOME_144)
    before = regions(s)

    cut_and_restore(s, app, blade, before, 300, "first")
    # As a new user tries it: again after Esc.
    cut_and_restore(s, app, blade, before, 200, "second")

    dialog = open_dialog(s, app, blade)
    check(dialog["pid"] == blade["pid"], "the dialog belongs to another process")
    l, t, r, b = dialog["rect"]
    # Laid out in units of its font, which is made for 144 DPI: half as large again.
    check(r - l >= CLIENT_W * 1.4 and b - t >= CLIENT_H * 1.4,
          f"the dialog {dialog['rect']} is not scaled to {DPI} DPI (its client area is "
          f"{CLIENT_W}x{CLIENT_H} at 96 DPI)")
    s.screenshot("dialog-144dpi")
    s.close_window(dialog["hwnd"])
    wait_until(lambda: not s.find_window(title=DIALOG_TITLE, visible=True), 10, "the settings dialog to close",
               describe=s.describe_windows)
    close_vorlen(s, app, blade)
