"""Checks of the test world itself (prefix, desktop, probe, input), so a
broken environment shows up as one clear failure rather than as odd
failures in every Vorlen scenario."""

from harness import DESKTOP_RGB, Image, check, scenario, wait_until

WHITE = (255, 255, 255)
COMPLEXREGION = 3


@scenario(timeout=60)
def env_desktop_probe_window(s):
    top_left = Image(s.screenshot("empty-desktop")).pixel(5, 5)
    check(top_left == DESKTOP_RGB, f"desktop colour is {top_left}, wanted {DESKTOP_RGB}")

    rect = (200, 150, 600, 450)
    title = "Probe ellipse \u00e4\u00f6 \"q\""
    app = s.probe_window(title, ellipse=True, rect=rect)
    win = s.wait_window(title=title, visible=True)
    check(win["hwnd"] == app.hwnd, f"listed hwnd {win['hwnd']} is not the printed {app.hwnd}")
    check(win["rect"] == list(rect), f"window rect {win['rect']}, wanted {list(rect)}")
    check(not win["topmost"], "an ordinary window is listed as top-most")
    check(win["region_type"] == COMPLEXREGION and win["region"],
          f"elliptic window region type {win['region_type']}")
    bands = win["region"]
    bbox = [min(r[0] for r in bands), min(r[1] for r in bands),
            max(r[2] for r in bands), max(r[3] for r in bands)]
    # An elliptic region leaves out the right and bottom edge of its rectangle.
    check(bbox == [0, 0, 399, 299], f"region bounds {bbox} do not fit the window's size")

    # Inside the ellipse the white client shows; its bounding-box corner is outside it.
    centre, corner = (400, 300), (203, 153)
    img = s.wait_screen(lambda i: i.pixel(*centre) == WHITE, 10, "the probe window to paint white",
                        name="ellipse")
    check(img.pixel(*corner) == DESKTOP_RGB,
          f"pixel {corner} outside the ellipse is {img.pixel(*corner)}, wanted desktop colour")

    s.close_window(app.hwnd)
    check(app.wait_exit(10) == 0, "probe window did not exit cleanly")
    check(s.find_window(title=title) is None, "window still listed after its program exited")


@scenario(timeout=60)
def env_drag_moves_window(s):
    # The system move loop of an ordinary caption must follow the stepped drag.
    app = s.probe_window("Drag me", rect=(100, 100, 400, 300))
    s.wait_window(title="Drag me", visible=True)
    s.drag((250, 110), (450, 260), steps=8, move_loop_of=app.hwnd)

    def followed():
        w = s.find_window(title="Drag me")
        return w if w["rect"][:2] == [300, 250] else None

    moved = wait_until(followed, 10, "the window to follow the drag", describe=s.describe_windows)
    check(moved["rect"] == [300, 250, 600, 450], f"moved window rect {moved['rect']}")
    c = s.cursor()
    check((c["x"], c["y"], c["left"]) == (450, 260, False), f"cursor after drag {c}")

    # Held modifiers reach Windows (key_down/key_up wait for it) and are let go again.
    s.key_down("shift")
    s.key_up("shift")
    check(not s.cursor()["shift"], "shift still down after key_up")
    s.close_window(app.hwnd)
    app.wait_exit(10)
