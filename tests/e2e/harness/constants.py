"""Where the harness keeps its files, the screen every session shows, and the
programs the harness runs."""

import shutil
from pathlib import Path

REPO = Path(__file__).resolve().parents[3]
E2E_BUILD = REPO / "build" / "e2e"
ARTIFACTS = E2E_BUILD / "artifacts"

SCREEN_W, SCREEN_H = 1024, 768
DESKTOP_RGB = (0, 128, 128)

# Programs the harness runs; scripts/install-deps.sh installs them.
TOOLS = ["wine", "wineserver", "wineboot", "Xvfb", "xdpyinfo", "xwininfo", "xdotool", "import", "convert",
         "Xorg", "xrandr"]


def missing_tools():
    return [t for t in TOOLS if not shutil.which(t)]
