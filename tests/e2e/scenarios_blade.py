"""The blade window: where it sits on each edge, how it follows a drag, and
that closing it ends Vorlen."""

import identity
from harness import DESKTOP_RGB, SCREEN_H, SCREEN_W, Failure, check, scenario, wait_until

BLADE_TITLE = identity.TITLE
LEFT, RIGHT, TOP, BOTTOM = 0, 1, 2, 3  # Vorlen.ini [Setting] Pos


def blade_settings(pos, width=6, offset=0):
    return {"Setting": {"Pos": pos, "Offset": offset}, "Option": {"BladeWidth": width}}


def wait_blade(s, app, rect=None, timeout=20):
    """Wait until Vorlen's blade is visible and top-most (and at `rect`, if given)."""
    def ready():
        app.check_running()
        w = s.find_window(title=BLADE_TITLE, visible=True)
        if w and w["topmost"] and (rect is None or w["rect"] == list(rect)):
            app.hwnd = w["hwnd"]  # so a failing scenario's cleanup closes it politely
            return w
        return None

    what = "the blade to be visible and top-most" + (f" at {list(rect)}" if rect else "")
    return wait_until(ready, timeout, what, describe=s.describe_windows)


def close_vorlen(s, app, blade):
    s.close_window(blade["hwnd"])
    return app.wait_exit(10, "Vorlen to exit after WM_CLOSE to its blade")


EDGES = [
    # pos, BladeWidth, Offset, expected rect on 1024x768
    (LEFT, 6, 0, (-3, 0, 3, SCREEN_H)),
    (RIGHT, 6, 0, (SCREEN_W - 3, 0, SCREEN_W + 3, SCREEN_H)),
    (TOP, 6, 0, (0, -3, SCREEN_W, 3)),
    (BOTTOM, 6, 0, (0, SCREEN_H - 3, SCREEN_W, SCREEN_H + 3)),
    (LEFT, 20, 30, (20, 0, 40, SCREEN_H)),
]


@scenario(timeout=90)
def blade_edges(s):
    wrong = []
    for i, (pos, width, offset, rect) in enumerate(EDGES):
        app = s.start_vorlen(blade_settings(pos, width, offset), name=f"vorlen-{i}-pos{pos}")
        blade = wait_blade(s, app)
        try:
            blade = wait_blade(s, app, rect, timeout=3)
        except Failure:
            wrong.append(f"Pos={pos} BladeWidth={width} Offset={offset}: "
                         f"rect {blade['rect']}, wanted {list(rect)}")
        close_vorlen(s, app, blade)
    check(not wrong, "; ".join(wrong))


DRAGS = [
    # pos, press, release, index of the rect coordinates that must follow the drag
    (LEFT, (1, SCREEN_H // 2), (300, 500), (0, 2)),
    (TOP, (SCREEN_W // 2, 1), (700, 300), (1, 3)),
]


@scenario(timeout=60)
def blade_drag_axis(s):
    for pos, press, release, moving in DRAGS:
        app = s.start_vorlen(blade_settings(pos), name=f"vorlen-pos{pos}")
        blade = wait_blade(s, app)
        before = blade["rect"]
        s.drag(press, release, steps=10, move_loop_of=blade["hwnd"])

        axis = moving[0]  # 0: x, 1: y
        distance = release[axis] - press[axis]
        want = list(before)
        for i in moving:
            want[i] += distance

        def followed():
            app.check_running()
            r = s.find_window(title=BLADE_TITLE)["rect"]
            # It travels with the pointer, give or take a pixel or two, and only along its axis.
            return r if all(abs(r[i] - want[i]) <= 2 for i in range(4)) and \
                all(r[i] == before[i] for i in range(4) if i not in moving) else None

        after = wait_until(followed, 5, f"the Pos={pos} blade to move along its axis to about {want}",
                           describe=lambda: f"rect {s.find_window(title=BLADE_TITLE)['rect']}, "
                                            f"cursor {s.cursor()}")
        check(after[moving[1]] - after[moving[0]] == before[moving[1]] - before[moving[0]],
              f"the blade changed its thickness: {before} -> {after}")

        # The screen shows it where its rect says, and nothing is left at the edge.
        mid = (after[axis] + after[axis + 2]) // 2
        on_blade = (mid, 100) if axis == 0 else (100, mid)
        off_blade = (mid - 10, 100) if axis == 0 else (100, mid - 10)
        at_edge = (1, 100) if axis == 0 else (100, 1)
        img = s.wait_screen(lambda i: i.pixel(*on_blade) != DESKTOP_RGB, 5,
                            f"the dragged blade to be drawn at {on_blade}", name=f"drag-pos{pos}")
        for x, y in (off_blade, at_edge):
            check(img.pixel(x, y) == DESKTOP_RGB,
                  f"pixel ({x},{y}) beside the moved blade is {img.pixel(x, y)}, wanted the desktop: {img.path}")
        close_vorlen(s, app, blade)


@scenario(timeout=60)
def close_ends_process(s):
    app = s.start_vorlen(blade_settings(LEFT))
    blade = wait_blade(s, app)

    def vorlen_processes():
        return [p for p in s.wine_processes() if "vorlen.exe" in p[1].lower()]

    # The later "none left" check is only worth something if this sees it now.
    check(vorlen_processes(), "Vorlen.exe not found among the prefix's processes while running")

    check(close_vorlen(s, app, blade) == 0, f"Vorlen exited with code {app.popen.returncode}")
    wait_until(lambda: not s.windows(pid=blade["pid"]), 5, "Vorlen's windows to be gone",
               describe=lambda: s.windows(pid=blade["pid"]))
    wait_until(lambda: not vorlen_processes(), 5, "no Vorlen.exe process to be left",
               describe=vorlen_processes)
