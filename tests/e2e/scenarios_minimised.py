"""A minimised window shows nothing to cut: while winemine is minimised a drag
cuts the other windows and leaves winemine's region as it was (here Wine keeps
a minimised window far off the screen, as Windows does, so the monitor's rule
would leave it alone too; the core's eligibility test covers a minimised window
on the screen); restored afterwards, it shows whole and
the next drag cuts it like any other window."""

from harness import check, scenario, wait_until
from scenarios_blade import close_vorlen
from scenarios_wipe import cut_by, drag_blade, open_program, regions, start_wiper, wait_regions


def wait_blade_has_keyboard(s, blade, what):
    wait_until(lambda: s.thread_info(blade["hwnd"]).get("foreground") == blade["hwnd"], 5,
               f"the blade to have the keyboard {what}", describe=lambda: s.thread_info(blade["hwnd"]))


def cut_and_put_home(s, blade, before, to_x, what):
    """Drags the blade to to_x, waits for the cut (checked twice: it lasts), then Esc restores."""
    bl = drag_blade(s, blade, to_x)
    want = cut_by(s, before, blade["hwnd"], bl)
    wait_regions(s, want, f"every eligible window cut left of x = {bl} {what}")
    wait_blade_has_keyboard(s, blade, f"after the drag {what}")
    wait_regions(s, want, f"the cut {what} to stay as it is")
    s.key("Escape")
    wait_regions(s, before, f"every window to get its former region back after Esc {what}")
    return want


@scenario(timeout=150)
def minimised_window_is_left_alone_and_restores_normally(s):
    mine = open_program(s, "winemine")
    notepad = open_program(s, "notepad")
    app, blade = start_wiper(s)

    s.show(mine, "minimised")
    wait_until(lambda: (w := s.window(mine)) and w["minimised"], 10, "winemine to be minimised",
               describe=s.describe_windows)
    before = regions(s)
    want = cut_and_put_home(s, blade, before, 400, "while winemine is minimised")
    check(want[notepad] != before[notepad], "the drag leaves nothing of notepad to cut; move the windows")
    check(want[mine] == before[mine], "winemine, minimised, was expected to be cut")

    s.show(mine, "restored")
    wait_until(lambda: (w := s.window(mine)) and not w["minimised"] and w["visible"], 10,
               "winemine to be restored", describe=s.describe_windows)
    check(regions(s)[mine] == before[mine], "winemine restored with a region it did not have")
    want = cut_and_put_home(s, blade, regions(s), 400, "after winemine was restored")
    check(want[mine] != before[mine], "the drag leaves nothing of the restored winemine to cut; move the windows")
    close_vorlen(s, app, blade)
