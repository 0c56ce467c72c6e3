"""Driving the mouse and keyboard through xdotool, each step waiting until
Windows sees it."""

import contextlib
import os
import subprocess

from .checks import wait_until


class InputDriving:
    """A Session's mouse and keyboard."""

    _BUTTONS = {1: "left", 2: "middle", 3: "right"}

    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10,
                       env=dict(os.environ, DISPLAY=f":{self.display}"))

    def move(self, x, y, timeout=5):
        """Move the pointer (in Windows' screen coordinates) and wait until Windows sees it there."""
        self.xdo("mousemove", x + self.origin[0], y + self.origin[1])

        def there():
            c = self.cursor()
            return (c["x"], c["y"]) == (x, y)

        wait_until(there, timeout, f"the cursor to reach ({x},{y})", interval=0.02, describe=self.cursor)

    def _button(self, action, button, pressed, timeout):
        self.xdo(action, button)
        field = self._BUTTONS[button]
        wait_until(lambda: self.cursor()[field] == pressed, timeout,
                   f"button {button} {'down' if pressed else 'up'}", interval=0.02, describe=self.cursor)

    def mouse_down(self, button=1, timeout=5):
        self._button("mousedown", button, True, timeout)

    def mouse_up(self, button=1, timeout=5):
        self._button("mouseup", button, False, timeout)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.mouse_down(button)
        self.mouse_up(button)

    def drag(self, start, end, steps=10, button=1, move_loop_of=None):
        """Press at start, move to end in steps, release; every step waits
        until Windows has the pointer there.

        move_loop_of=hwnd is for dragging a window that moves under the
        pointer (a caption, the blade): the steps wait until the press has
        put it into the system move loop, each step until the X server has
        the window where Windows has it, and the release until the loop ended.
        Wine maps a pointer event through the window's position, so an event
        sent while the X server still has the old position lands one step off.
        """
        (x0, y0), (x1, y1) = start, end
        self.move(x0, y0)
        self.mouse_down(button)
        try:
            if move_loop_of:
                wait_until(lambda: self.thread_info(move_loop_of).get("move_size") == move_loop_of, 5,
                           f"window {move_loop_of} to enter its move loop",
                           describe=lambda: self.thread_info(move_loop_of))
            for i in range(1, steps + 1):
                self.move(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))
                if move_loop_of:
                    self.wait_x_caught_up(move_loop_of)
        except BaseException:
            with contextlib.suppress(Exception):
                self.xdo("mouseup", button)
            raise
        self.mouse_up(button)
        if move_loop_of:
            wait_until(lambda: not self.thread_info(move_loop_of).get("in_move_size"), 5,
                       f"window {move_loop_of} to leave its move loop")

    # X key names whose state the probe reports, so holding them can wait for Windows.
    _MODIFIERS = {"shift": "shift", "shift_l": "shift", "shift_r": "shift",
                  "ctrl": "ctrl", "control_l": "ctrl", "control_r": "ctrl",
                  "alt": "alt", "alt_l": "alt", "alt_r": "alt"}

    def key(self, *keys):
        """Type keys (xdotool names, e.g. "Escape", "ctrl+a")."""
        self.xdo("key", *keys)

    def key_down(self, key, timeout=5):
        self.xdo("keydown", key)
        self._wait_modifier(key, True, timeout)

    def key_up(self, key, timeout=5):
        self.xdo("keyup", key)
        self._wait_modifier(key, False, timeout)

    def _wait_modifier(self, key, pressed, timeout):
        field = self._MODIFIERS.get(key.lower())
        if field:
            wait_until(lambda: self.cursor()[field] == pressed, timeout,
                       f"{key} {'down' if pressed else 'up'}", interval=0.02, describe=self.cursor)
