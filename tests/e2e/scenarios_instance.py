"""One Vorlen at a time: a second start makes no second blade; it hands "/s"
(show the tray icon for this run) or the settings command to the running one
and ends. "/exit" ends the running one as its own exit does."""

import identity
from harness import SCREEN_H, SCREEN_W, check, scenario, wait_until
from scenarios_blade import BLADE_TITLE, BOTTOM, LEFT, RIGHT, blade_settings, close_vorlen, wait_blade
from scenarios_tray import wait_icon, wait_no_icon
from scenarios_wipe import PROBE_RECT, PROBE_TITLE, cut_by, drag_blade, regions, wait_regions

DIALOG_TITLE = "各種設定"


def second_start(s, app, args=(), name="second"):
    second = s.run_windows(app.folder / "Vorlen.exe", args, cwd=app.folder, name=name, env=s.vorlen_env())
    check(second.wait_exit(15, "the second start to hand over and end") == 0, "the second start failed")


def blades(s):
    return s.windows(title=BLADE_TITLE, cls=identity.BLADE_CLASS)


@scenario(timeout=90)
def second_start_hands_over_and_ends(s):
    app = s.start_vorlen({"Option": {"NoTray": 1}})
    blade = wait_blade(s, app)
    wait_no_icon(s, "no-icon")

    second_start(s, app, ("/s",), "second-tray")
    wait_icon(s, app, "icon-after-second-start")
    check([w["hwnd"] for w in blades(s)] == [blade["hwnd"]], f"blades: {blades(s)}")

    second_start(s, app, (), "second-settings")
    dialog = s.wait_window(title=DIALOG_TITLE, visible=True, pid=blade["pid"])
    check([w["hwnd"] for w in blades(s)] == [blade["hwnd"]], f"blades: {blades(s)}")
    s.close_window(dialog["hwnd"])
    wait_until(lambda: s.window(dialog["hwnd"]) is None, 10, "the dialog to close")

    check(close_vorlen(s, app, blade) == 0, "Vorlen did not exit cleanly")


@scenario(timeout=90)
def exit_switch_ends_the_running_vorlen(s):
    # With one running and a window cut: it ends as its own exit does, and
    # "/exit" returns only once it has gone.
    probe = s.probe_window(PROBE_TITLE, ellipse=True, rect=PROBE_RECT)
    app = s.start_vorlen(blade_settings(LEFT))
    blade = wait_blade(s, app)
    before = regions(s)
    bl = drag_blade(s, blade, 300)
    wait_regions(s, cut_by(s, before, blade["hwnd"], bl), f"the probe window cut left of x = {bl}")
    ender = s.run_windows(app.folder / "Vorlen.exe", ("/exit",), cwd=app.folder, name="exit")
    code = ender.wait_exit(20, "/exit to end the running Vorlen")
    check(code == 0, f"/exit ended with {code}, not 0")
    check(app.wait_exit(5, "the running Vorlen to have ended when /exit returned") == 0,
          "the running Vorlen did not exit cleanly")
    wait_regions(s, {probe.hwnd: before[probe.hwnd]}, "the probe window's region back")

    # With no Vorlen running any more, "/exit" starts none.
    alone = s.start_vorlen(blade_settings(LEFT), name="exit-alone", args=("/exit",))
    code = alone.wait_exit(15, "/exit without a running Vorlen to end")
    check(code == 0, f"/exit alone ended with {code}, not 0")
    check(not blades(s), f"/exit alone made a blade: {blades(s)}")


@scenario(timeout=120)
def exit_switch_during_a_drag_ends_vorlen_and_cuts_nothing(s):
    # "/exit" while the blade is held inward (the installer may run it at any
    # moment): Vorlen ends within "/exit"'s wait, and no window is cut, also
    # at the right and bottom edges, where a blade read at {0, 0} would cut
    # every window whole.
    notepad = s.run_windows("notepad")
    notepad.hwnd = s.wait_window(title="Untitled - Notepad", visible=True, timeout=30)["hwnd"]
    for pos, press, inward in ((RIGHT, (SCREEN_W - 2, SCREEN_H // 2), (-250, 0)),
                               (BOTTOM, (SCREEN_W // 2, SCREEN_H - 2), (0, -250))):
        app = s.start_vorlen(blade_settings(pos), name=f"vorlen-pos{pos}")
        blade = wait_blade(s, app)
        before = regions(s)[notepad.hwnd]
        s.move(*press)
        s.mouse_down()
        try:
            wait_until(lambda: s.thread_info(blade["hwnd"]).get("move_size") == blade["hwnd"], 5,
                       f"the Pos={pos} blade to enter its move loop")
            for step in range(1, 6):
                s.move(press[0] + inward[0] * step // 5, press[1] + inward[1] * step // 5)
                s.wait_x_caught_up(blade["hwnd"])
            ender = s.run_windows(app.folder / "Vorlen.exe", ("/exit",), cwd=app.folder, name=f"exit-pos{pos}")
            wait_until(lambda: not s.window(blade["hwnd"]), 10, f"the Pos={pos} blade to close while held")
        finally:
            s.mouse_up()
        code = ender.wait_exit(20, "/exit to end the Vorlen whose blade was held")
        check(code == 0, f"Pos={pos}: /exit ended with {code}: Vorlen did not end within its wait")
        check(app.wait_exit(5, "the running Vorlen to have ended when /exit returned") == 0,
              f"Pos={pos}: the running Vorlen did not exit cleanly")
        wait_regions(s, {notepad.hwnd: before}, f"Pos={pos}: notepad to keep its former region")
        # And it keeps it: nothing Vorlen left behind cuts it later.
        check(regions(s)[notepad.hwnd] == before, f"Pos={pos}: notepad's region changed after Vorlen ended")
