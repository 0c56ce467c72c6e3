"""Excluded programs: a window of a program named in [ExcludedPrograms] is
never cut, and coming to the front it keeps the wipe; the other programs'
windows are cut as ever, and one of theirs in front ends it."""

from harness import check, holds, scenario, wait_until
from scenarios_blade import LEFT, close_vorlen, wait_blade
from scenarios_wipe import cut_by, drag_blade, open_windows, regions, wait_regions


def front(s, blade):
    return s.thread_info(blade["hwnd"]).get("foreground")


@scenario(timeout=150)
def exclusions_notepad_stays_whole_and_keeps_the_wipe_in_front(s):
    hwnds = open_windows(s)
    notepad, regedit = hwnds["notepad"], hwnds["regedit"]
    # As a user might write it by hand: another case, a path, and junk.
    settings = {"Setting": {"Pos": LEFT, "Offset": 0}, "Option": {"BladeWidth": 6},
                "ExcludedPrograms": {"Program1": "", "Program2": "C:\\Windows\\System32\\NOTEPAD.EXE",
                                     "Program3": "x" * 400, "Program4": "none.exe"}}
    app = s.start_vorlen(settings)
    blade = wait_blade(s, app)
    before = regions(s)

    bl = drag_blade(s, blade, 300)
    want = cut_by(s, before, blade["hwnd"], bl)
    check(want[regedit] != before[regedit] and want[notepad] != before[notepad],
          f"the drag to x = {bl} leaves nothing of regedit or notepad to cut; move the windows")
    want[notepad] = before[notepad]
    wait_regions(s, want, f"every eligible window but notepad's cut left of x = {bl}")
    holds(lambda: regions(s)[notepad] == before[notepad], 1.5, "notepad to stay whole",
          describe=lambda: regions(s)[notepad])

    # Notepad in front: the tick (every 500 ms) keeps the wipe.
    check(s.foreground(notepad), "notepad could not be brought to the front")
    wait_until(lambda: front(s, blade) == notepad, 5, "notepad to come to the front",
               describe=lambda: s.thread_info(blade["hwnd"]))
    def still_cut():
        now = regions(s)
        return front(s, blade) == notepad and all(now.get(h) == r for h, r in want.items())

    holds(still_cut, 2.5, "the wipe to last with notepad in front",
          describe=lambda: f"front {front(s, blade)}, notepad {notepad}")

    # Regedit in front ends it, as any other program's window does.
    check(s.foreground(regedit), "regedit could not be brought to the front")
    wait_regions(s, before, "every window to get its former region back once regedit is in front")
    close_vorlen(s, app, blade)
