"""Screenshots as pixels."""

import subprocess
from pathlib import Path

from .checks import Failure

class Image:
    """An RGB raster read through ImageMagick as binary PPM. origin: where
    the point (0, 0) of the coordinates pixel() takes lies in the image."""

    def __init__(self, path, origin=(0, 0)):
        self.origin = origin
        data = subprocess.run(["convert", str(path), "-depth", "8", "ppm:-"],
                              capture_output=True, check=True, timeout=30).stdout
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maxval; '#' comments are not written by IM
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure(f"{path}: unexpected image format {fields}")
        self.path = Path(path)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def pixel(self, x, y):
        x, y = x + self.origin[0], y + self.origin[1]
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise Failure(f"pixel ({x},{y}) outside the {self.width}x{self.height} image")
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


def pixel(path, x, y):
    return Image(path).pixel(x, y)
