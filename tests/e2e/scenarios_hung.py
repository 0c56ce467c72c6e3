"""Programs that stop answering: a window whose program hangs is neither cut
nor waited for, and the blade keeps answering; a window whose program hangs
after its cut gets its former region back once the program answers again."""

import json

from harness import check, scenario, wait_until
from scenarios_blade import close_vorlen
from scenarios_wipe import cut_by, drag_blade, open_windows, regions, start_wiper, wait_regions

HUNG_TITLE = "Hung probe"
HUNG_RECT = (20, 60, 260, 260)  # wholly inside the strip the drag cuts


def probe_says(s, command):
    return json.loads(s.probe.query(command)[0])["ok"]


@scenario(timeout=120)
def hung_window_is_left_alone_and_the_blade_answers(s):
    hwnds = open_windows(s)
    hung = s.probe_window(HUNG_TITLE, rect=HUNG_RECT, hang_after_ms=0).hwnd
    app, blade = start_wiper(s)
    before = regions(s)
    check(before[hung] is None, "the hung window should start with no region")

    bl = drag_blade(s, blade, 300)
    want = cut_by(s, before, blade["hwnd"], bl)
    want[hung] = None
    for name in ("notepad", "regedit"):
        check(want[hwnds[name]] != before[hwnds[name]], f"the drag to x = {bl} leaves nothing of {name} to cut")
    wait_regions(s, want, f"notepad and regedit cut left of x = {bl}, the hung window untouched")

    # The blade answers the next input at once: Esc gives every window back.
    wait_until(lambda: s.thread_info(blade["hwnd"]).get("foreground") == blade["hwnd"], 5,
               "the blade to be the foreground window after the drag",
               describe=lambda: s.thread_info(blade["hwnd"]))
    s.key("Escape")
    wait_regions(s, before, "every window back as it was after Esc, the hung one never touched")
    bl = drag_blade(s, blade, 260)
    wait_regions(s, {**cut_by(s, before, blade["hwnd"], bl), hung: None}, f"a second drag cut left of x = {bl}")
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")
    wait_regions(s, {h: r for h, r in before.items() if s.window(h)}, "every window back after Vorlen ended")


@scenario(timeout=120)
def window_hung_after_its_cut_is_restored_once_it_answers(s):
    hwnds = open_windows(s)
    later = hwnds["probe"]
    app, blade = start_wiper(s)
    before = regions(s)
    bl = drag_blade(s, blade, 300)
    cut = cut_by(s, before, blade["hwnd"], bl)
    check(cut[later] != before[later], f"the drag to x = {bl} leaves nothing of the probe window to cut")
    wait_regions(s, cut, f"every eligible window cut left of x = {bl}")

    check(probe_says(s, f"hang {later}"), "the probe window should stop answering")
    wait_until(lambda: s.thread_info(blade["hwnd"]).get("foreground") == blade["hwnd"], 5,
               "the blade to be the foreground window after the drag",
               describe=lambda: s.thread_info(blade["hwnd"]))
    s.key("Escape")
    wait_regions(s, {**before, later: cut[later]},
                 "every window back after Esc but the hung one, which keeps its cut")

    check(probe_says(s, f"resume {later}"), "the probe window should answer again")
    wait_regions(s, before, "the window that answers again to get its former region back")
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")


def stopped(s, hwnd):
    return json.loads(s.probe.query(f"stopped {hwnd}")[0])["stopped"]


@scenario(timeout=120)
def window_hung_inside_its_cut_holds_up_nothing(s):
    """The probe window answers, then stops inside the call that cuts it: the
    other windows are cut and given back meanwhile, decided by the window's own
    word that it is still stopped, and it ends with its former region once it
    goes on."""
    hwnds = open_windows(s)
    stops = hwnds["probe"]
    app, blade = start_wiper(s)
    before = regions(s)
    others = [h for h in before if h != stops]
    check(probe_says(s, f"stop-inside {stops}"), "the probe window should take the request to stop")

    bl = drag_blade(s, blade, 300)
    cut = cut_by(s, before, blade["hwnd"], bl)
    check(cut[stops] != before[stops], f"the drag to x = {bl} leaves nothing of the probe window to cut")
    wait_until(lambda: stopped(s, stops), 10, "the probe window to stop inside its cut")
    wait_regions(s, {h: cut[h] for h in others}, f"the other windows cut left of x = {bl} while one is stopped")
    check(stopped(s, stops), "the probe window should still be stopped after the others were cut")

    wait_until(lambda: s.thread_info(blade["hwnd"]).get("foreground") == blade["hwnd"], 5,
               "the blade to be the foreground window after the drag",
               describe=lambda: s.thread_info(blade["hwnd"]))
    s.key("Escape")
    wait_regions(s, {h: before[h] for h in others}, "the other windows back after Esc while one is stopped")
    check(stopped(s, stops), "the probe window should still be stopped after Esc")

    check(probe_says(s, f"resume {stops}"), "the probe window should go on")
    wait_regions(s, before, "the window that went on to end with its former region")
    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")
