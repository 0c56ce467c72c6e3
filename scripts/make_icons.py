#!/usr/bin/env python3
# Tray marker colour: RGB (255, 0, 200) = #FF00C8, a saturated magenta-pink.
# It fills the tray icon's blade and appears nowhere on a default Wine desktop,
# so screenshot tests can find the tray icon by looking for it.
"""Draw Vorlen's icons and write them as Windows .ico files.

res/vorlen.ico       main program icon: a window whose left part is wiped away
                     by a grey bevelled blade, showing a teal desktop with a
                     folder and a monitor.
res/vorlen_tray.ico  tray icon: a bold magenta blade in front of a window frame
                     whose strip left of the blade is cut out to teal desktop.

Each file holds 16x16, 32x32 and 48x48 images stored as 32-bit BGRA DIBs with
an AND mask, the classic layout that windres and every Windows version load.
Every size is drawn on its own pixel grid so 1-px outlines stay crisp.

Standard library only, so the icons can be regenerated on any build host:
    python3 scripts/make_icons.py
"""

import os
import struct

TRAY_MARK = (255, 0, 200)

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
LGREY = (192, 192, 192)
DGREY = (128, 128, 128)
TEAL = (0, 128, 128)
NAVY = (0, 0, 128)
BLUE = (16, 64, 224)
YELLOW = (255, 204, 0)
OLIVE = (128, 96, 0)
TRAY_DARK = (110, 0, 86)     # shades of the marker, only for the blade's bevel
TRAY_LIGHT = (255, 140, 230)

SIZES = (16, 32, 48)


class Canvas:
    """Square RGBA pixel grid; None means fully transparent."""

    def __init__(self, size):
        self.size = size
        self.px = [[None] * size for _ in range(size)]

    def rect(self, x0, y0, x1, y1, colour):
        """Fill the half-open box [x0, x1) x [y0, y1), clipped to the grid."""
        for y in range(max(0, y0), min(self.size, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.size, x1)):
                row[x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        """1-px outline of the half-open box."""
        self.rect(x0, y0, x1, y0 + 1, colour)
        self.rect(x0, y1 - 1, x1, y1, colour)
        self.rect(x0, y0, x0 + 1, y1, colour)
        self.rect(x1 - 1, y0, x1, y1, colour)


def sc(size, f):
    """Map a fraction of the icon to a whole pixel on this size's grid."""
    return int(round(f * size))


def draw_window_body(c, x0, y0, x1, y1, title_h, with_button):
    """Right-hand remainder of an application window: frame, title, client."""
    c.rect(x0, y0, x1, y1, WHITE)
    c.rect(x0, y0, x1, y0 + title_h, NAVY)
    c.frame(x0 - 1, y0 - 1, x1 + 1, y1 + 1, BLACK)
    if with_button:
        # A small grey close box makes the navy strip read as a title bar.
        b = max(2, title_h // 2)
        bx1 = x1 - max(1, (title_h - b) // 2)
        by0 = y0 + (title_h - b) // 2
        c.rect(bx1 - b, by0, bx1, by0 + b, LGREY)
    return y0 + title_h


def draw_folder(c, x0, y0, w, h):
    tab_w = max(2, w * 2 // 5)
    tab_h = max(1, h // 4)
    c.rect(x0, y0, x0 + tab_w, y0 + tab_h + 1, YELLOW)
    c.frame(x0, y0, x0 + tab_w, y0 + tab_h + 1, OLIVE)
    c.rect(x0, y0 + tab_h, x0 + w, y0 + h, YELLOW)
    c.frame(x0, y0 + tab_h, x0 + w, y0 + h, OLIVE)


def draw_monitor(c, x0, y0, w, h):
    stand = max(1, h // 5)
    body_h = h - stand
    c.rect(x0, y0, x0 + w, y0 + body_h, LGREY)
    c.frame(x0, y0, x0 + w, y0 + body_h, BLACK)
    inset = 1 if w < 8 else 2
    c.rect(x0 + inset, y0 + inset, x0 + w - inset, y0 + body_h - inset, BLUE)
    # Neck and foot, centred under the screen.
    neck = max(1, w // 5)
    nx = x0 + (w - neck) // 2
    c.rect(nx, y0 + body_h, nx + neck, y0 + h, DGREY)
    if stand > 1:
        foot = max(neck + 2, w // 2)
        fx = x0 + (w - foot) // 2
        c.rect(fx, y0 + h - 1, fx + foot, y0 + h, DGREY)


def draw_grey_blade(c, x0, x1, y0, y1):
    """Light-grey bar with a raised 3-D bevel: white top-left, dark bottom-right."""
    c.rect(x0, y0, x1, y1, LGREY)
    c.rect(x0, y0, x0 + 1, y1, WHITE)
    c.rect(x0, y0, x1, y0 + 1, WHITE)
    c.rect(x1 - 1, y0, x1, y1, BLACK)
    c.rect(x0, y1 - 1, x1, y1, BLACK)
    if x1 - x0 >= 4:
        c.rect(x1 - 2, y0 + 1, x1 - 1, y1 - 1, DGREY)
        c.rect(x0 + 1, y1 - 2, x1 - 1, y1 - 1, DGREY)
    if x1 - x0 >= 5:
        # Grip ridges in the middle hint that the blade can be dragged.
        mid = (y0 + y1) // 2
        for dy in (-3, 0, 3):
            y = mid + dy
            c.rect(x0 + 1, y, x1 - 2, y + 1, DGREY)
            c.rect(x0 + 1, y + 1, x1 - 2, y + 2, WHITE)


def draw_main(size):
    c = Canvas(size)
    m = 0 if size <= 16 else size // 24          # transparent margin
    top, bottom = m, size - m
    left, right = m, size - m

    bw = max(3, sc(size, 1 / 8))                 # blade width
    bx = sc(size, 0.47)                          # blade's left edge

    # Desktop seen through the cut: teal with a dark outline.
    c.rect(left, top, bx, bottom, TEAL)
    c.frame(left, top, bx + 1, bottom, BLACK)

    # The surviving part of the window.
    title_h = max(3, sc(size, 0.17))
    client_y = draw_window_body(c, bx + bw, top + 1, right - 1, bottom - 1,
                                title_h, with_button=size >= 32)
    # Grey content bars on the client area (shapes, not text).
    step = max(3, sc(size, 0.125))
    bar_h = 1 if size < 48 else 2
    y = client_y + max(2, step // 2)
    n = 0
    while y + bar_h <= bottom - 3:
        x_end = right - 3 - (n % 2) * max(1, sc(size, 0.08))
        c.rect(bx + bw + 2, y, x_end, y + bar_h, DGREY)
        y += step
        n += 1

    # Desktop items inside the teal strip.
    inner_l, inner_r = left + 1, bx
    inner_w = inner_r - inner_l
    iw = max(4, inner_w - 2 * max(1, sc(size, 0.06)))
    ix = inner_l + (inner_w - iw) // 2
    ih_f = max(4, sc(size, 0.22))
    fy = top + max(2, sc(size, 0.1))
    draw_folder(c, ix, fy, iw, ih_f)
    ih_m = max(5, sc(size, 0.3))
    my = bottom - 1 - max(1, sc(size, 0.08)) - ih_m
    draw_monitor(c, ix, my, iw, ih_m)

    draw_grey_blade(c, bx, bx + bw, top, bottom)
    return c


def draw_tray(size):
    c = Canvas(size)
    # The window is inset vertically so the blade visibly stands in front of it.
    wy0 = max(2, sc(size, 0.14))
    wy1 = size - wy0
    wx0, wx1 = 0, size

    bw = max(5, sc(size, 0.3))                   # bold blade width
    bx = sc(size, 0.32)                          # blade's left edge

    # Whole window frame, then the strip left of the blade cut out to desktop.
    title_h = max(3, sc(size, 0.19))
    draw_window_body(c, wx0 + 1, wy0 + 1, wx1 - 1, wy1 - 1, title_h,
                     with_button=size >= 32)
    c.rect(wx0 + 1, wy0 + 1, bx, wy1 - 1, TEAL)

    # Bold blade over the full height: marker colour with dark outline and,
    # where there is room, a shaded edge so it reads as a bar, not a stripe.
    # The marker colour keeps most of the blade so screenshots find it easily.
    c.rect(bx, 0, bx + bw, size, TRAY_MARK)
    c.frame(bx, 0, bx + bw, size, BLACK)
    if bw >= 8:
        c.rect(bx + bw - 2, 1, bx + bw - 1, size - 1, TRAY_DARK)
        c.rect(bx + 1, 1, bx + 2, size - 1, TRAY_LIGHT)
    return c


def encode_dib(c):
    """BITMAPINFOHEADER + bottom-up BGRA pixels + 1-bpp AND mask."""
    s = c.size
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((s + 31) // 32) * 4
    for y in range(s - 1, -1, -1):
        row = c.px[y]
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p is None:
                xor += b"\0\0\0\0"
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = p
                xor += bytes((b, g, r, 255))
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, s, 2 * s, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def write_ico(path, canvases):
    images = [encode_dib(c) for c in canvases]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for c, data in zip(canvases, images):
        dim = c.size if c.size < 256 else 0
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    res = os.path.join(root, "res")
    write_ico(os.path.join(res, "vorlen.ico"), [draw_main(s) for s in SIZES])
    write_ico(os.path.join(res, "vorlen_tray.ico"), [draw_tray(s) for s in SIZES])


if __name__ == "__main__":
    main()
