"""Looking at the desktop: the windows as Windows and X have them, the cursor,
and screenshots."""

import json
import subprocess

from .checks import WindowNotSeen, check, wait_until
from .images import Image


class DesktopViews:
    """A Session's questions of its desktop, through the probe (self.probe) and X."""

    def probe_list(self):
        """Every top-level window as a dict, in z-order, top first."""
        return [json.loads(line) for line in self.probe.query("list")]

    def windows(self, title=None, cls=None, pid=None, visible=None):
        return [w for w in self.probe_list()
                if (title is None or w["title"] == title)
                and (cls is None or w["class"] == cls)
                and (pid is None or w["pid"] == pid)
                and (visible is None or w["visible"] == visible)]

    def find_window(self, title=None, cls=None, pid=None, visible=None):
        found = self.windows(title, cls, pid, visible)
        return found[0] if found else None

    def wait_window(self, timeout=15, **match):
        """Wait until a window matching title/cls/pid/visible exists; return it."""
        return wait_until(lambda: self.find_window(**match), timeout, f"a window with {match}",
                          describe=self.describe_windows)

    def describe_windows(self):
        return "; ".join(f"{w['title']!r} {w['class']} {w['rect']}"
                         + (" topmost" if w["topmost"] else "")
                         for w in self.probe_list() if w["visible"]) or "no visible window"

    def close_window(self, hwnd):
        check(json.loads(self.probe.query(f"close {hwnd}")[0])["ok"], f"could not post WM_CLOSE to {hwnd}")

    def window_text(self, hwnd):
        """The text the window answers to WM_GETTEXT (tooltips keep theirs only there)."""
        return json.loads(self.probe.query(f"text {hwnd}")[0])["text"]

    def children(self, hwnd):
        """The window's child windows as dicts: hwnd, class, text."""
        return [json.loads(line) for line in self.probe.query(f"children {hwnd}")]

    def show(self, hwnd, state):
        """Minimises ("minimised") or restores ("restored") a window, as its caption's buttons do."""
        check(json.loads(self.probe.query(f"show {hwnd} {state}")[0])["ok"], f"could not make {hwnd} {state}")

    def foreground(self, hwnd):
        return json.loads(self.probe.query(f"foreground {hwnd}")[0])["ok"]

    def window(self, hwnd):
        """The window as a dict, or None when it is not in the listing."""
        return next((w for w in self.probe_list() if w["hwnd"] == hwnd), None)

    def seen(self, hwnd):
        """The window as a dict; WindowNotSeen when it is not in the listing,
        which a wait takes as "not yet" and names if it times out."""
        w = self.window(hwnd)
        if w is None:
            raise WindowNotSeen(f"window {hwnd} was not in the listing")
        return w

    def x_geometry(self, xid):
        """[l, t, r, b] of an X window as the X server has it now, or None."""
        r = subprocess.run(["xwininfo", "-id", str(xid), "-display", f":{self.display}"],
                           capture_output=True, text=True, timeout=10)
        if r.returncode != 0:
            return None
        v = {}
        for line in r.stdout.splitlines():
            name, _, value = line.strip().partition(":")
            if name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                v[name] = int(value)
        if len(v) < 4:
            return None
        x, y = v["Absolute upper-left X"] - self.origin[0], v["Absolute upper-left Y"] - self.origin[1]
        return [x, y, x + v["Width"], y + v["Height"]]

    def x_stack(self):
        """The hwnds of the shown windows of the Wine desktop in the order the
        X server stacks them now, top first: what the screen shows."""
        # Without the virtual desktop, the windows are the root's children.
        desk = "root" if self.monitors else \
            next((line.split()[0] for line in self._x_children().splitlines() if "Wine desktop" in line), None)
        if desk is None:
            return []
        shown = {v["x11_window"]: v["hwnd"] for v in self.probe_list() if v["visible"] and v["x11_window"]}
        out = subprocess.run(["xwininfo", *(["-root"] if desk == "root" else ["-id", desk]), "-children",
                              "-display", f":{self.display}"],
                             capture_output=True, text=True, timeout=10).stdout
        # xwininfo names the children from the top of the stack down.
        stack = [int(line.split()[0], 16) for line in out.splitlines() if line.strip().startswith("0x")]
        return [shown[x] for x in stack if x in shown]

    def x_on_top(self, hwnd):
        """Whether hwnd's X window is stacked above every other shown window of
        the Wine desktop, as the X server has it now."""
        return self.x_stack()[:1] == [hwnd]

    def wait_x_caught_up(self, hwnd, timeout=5):
        """Wait until the window's rect has held still for one poll and the X
        server has its X window at that same place."""
        seen = {}

        def caught_up():
            w = self.window(hwnd)
            if w is None or not w["x11_window"]:
                return True
            same = seen.get("rect") == w["rect"]
            seen["rect"] = w["rect"]
            return same and self.x_geometry(w["x11_window"]) == w["rect"]

        wait_until(caught_up, timeout, f"the X server to catch up with window {hwnd}", interval=0.05,
                   describe=lambda: seen)

    def thread_info(self, hwnd):
        """GUI state of the thread owning hwnd: in_move_size, active, focus, capture,
        move_size, foreground (hwnds as integers; {"error": ...} if hwnd is gone)."""
        return json.loads(self.probe.query(f"thread {hwnd}")[0])

    def cursor(self):
        return json.loads(self.probe.query("cursor")[0])

    def screenshot(self, name):
        """Save the whole X screen as a PNG: a bare name goes to the artifacts.
        Returns the path."""
        path = self.artifacts / (name if str(name).endswith(".png") else f"{name}.png")
        subprocess.run(["import", "-window", "root", "-display", f":{self.display}", str(path)],
                       check=True, timeout=30, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def image(self, name):
        """A screenshot (saved as name.png) whose pixel() takes Windows' screen coordinates."""
        return Image(self.screenshot(name), self.origin)

    def wait_screen(self, image_ok, timeout, what, name="screen"):
        """Take screenshots (saved as name.png) until image_ok(Image) holds; return that Image."""
        def shot():
            img = self.image(name)
            return img if image_ok(img) else None
        return wait_until(shot, timeout, what, interval=0.2)
