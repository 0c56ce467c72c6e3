"""One Vorlen at a time: a second start makes no second blade; it hands "/s"
(show the tray icon for this run) or the settings command to the running one
and ends. "/exit" ends the running one as its own exit does."""

from harness import check, scenario, wait_until
from scenarios_blade import BLADE_TITLE, LEFT, blade_settings, close_vorlen, wait_blade
from scenarios_tray import wait_icon, wait_no_icon
from scenarios_wipe import PROBE_RECT, PROBE_TITLE, cut_by, drag_blade, regions, wait_regions

DIALOG_TITLE = "各種設定"


def second_start(s, app, args=(), name="second"):
    second = s.run_windows(app.folder / "Vorlen.exe", args, cwd=app.folder, name=name, env=s.vorlen_env())
    check(second.wait_exit(15, "the second start to hand over and end") == 0, "the second start failed")


def blades(s):
    return s.windows(title=BLADE_TITLE, cls="TWipeForm")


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
