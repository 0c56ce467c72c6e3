"""The names Vorlen's windows carry, read from the one place the program and
its resources take them from (res/vorlen_identity.h), and the version the
About box shows, from project() in CMakeLists.txt as cmake/version.cmake
makes it: major "." minor patch (1.6.0.1 shows 1.60)."""

import re
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]


def _defines():
    text = (REPO / "res" / "vorlen_identity.h").read_text(encoding="utf-8")
    return dict(re.findall(r'^#define (VORLEN_\w+) "([^"]*)"$', text, re.M))


def _product_version():
    text = (REPO / "CMakeLists.txt").read_text(encoding="utf-8")
    major, minor, patch = re.search(r"project\(\w+ VERSION (\d+)\.(\d+)\.(\d+)\.\d+", text).groups()
    return f"{major}.{minor}{patch}"


_NAMES = _defines()
TITLE = _NAMES["VORLEN_TITLE"]
BLADE_CLASS = _NAMES["VORLEN_BLADE_CLASS"]
TRAY_CLASS = _NAMES["VORLEN_TRAY_CLASS"]
SETTINGS_DIALOG_CLASS = _NAMES["VORLEN_SETTINGS_DIALOG_CLASS"]
COVER_CLASS = _NAMES["VORLEN_COVER_CLASS"]
COVER_TITLE = _NAMES["VORLEN_COVER_TITLE"]
# The About box's title, as the system's About box makes it of the line.
ABOUT_TITLE = f'{_NAMES["VORLEN_ABOUT_NAME"]}  Ver {_product_version()}'
