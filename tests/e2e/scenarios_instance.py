"""One Vorlen at a time: a second start makes no second blade; it hands "/s"
(show the tray icon for this run) or the settings command to the running one
and ends."""

from harness import check, scenario, wait_until
from scenarios_blade import BLADE_TITLE, close_vorlen, wait_blade
from scenarios_tray import wait_icon, wait_no_icon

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
