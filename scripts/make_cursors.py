#!/usr/bin/env python3
"""Draw the blade's two split cursors and write them as Windows .cur files.

res/blade_split_we.cur  a vertical bar with arrows to the left and the right:
                        the blade at the left or right edge moves along x.
res/blade_split_ns.cur  the same turned: a horizontal bar with arrows up and
                        down, for the blade at the top or bottom edge.

32x32 monochrome cursors (black drawing, white outline, transparent around),
hot spot in the middle: the classic layout every Windows version loads.
Standard library only:
    python3 scripts/make_cursors.py
"""

import os
import struct

SIZE = 32
HOT = 15


def split_we():
    """The black pixels of the left-right split cursor, as (x, y)."""
    black = set()
    for y in range(7, 25):  # the bar
        black |= {(15, y), (16, y)}
    for x in range(5, 27):  # the shafts
        black |= {(x, 15), (x, 16)}
    for k in range(5):  # the heads, pointing out
        for y in range(15 - k, 17 + k):
            black |= {(4 + k, y), (27 - k, y)}
    return black


def outline(black):
    white = set()
    for (x, y) in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if p not in black and 0 <= p[0] < SIZE and 0 <= p[1] < SIZE:
                    white.add(p)
    return white


def cur_file(black):
    white = outline(black)

    def rows(bit_of):
        data = b""
        for y in reversed(range(SIZE)):  # bottom-up
            bits = 0
            for x in range(SIZE):
                bits = (bits << 1) | bit_of(x, y)
            data += struct.pack(">I", bits)
        return data

    # XOR 1 with AND 0 is white, XOR 0 with AND 0 black, AND 1 leaves the screen.
    xor = rows(lambda x, y: 1 if (x, y) in white else 0)
    mask = rows(lambda x, y: 0 if (x, y) in black or (x, y) in white else 1)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, HOT, HOT, len(image), 6 + 16)
    return directory + entry + image


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    we = split_we()
    ns = {(y, x) for (x, y) in we}
    for name, black in (("blade_split_we.cur", we), ("blade_split_ns.cur", ns)):
        with open(os.path.join(res, name), "wb") as f:
            f.write(cur_file(black))


if __name__ == "__main__":
    main()
