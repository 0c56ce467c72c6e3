"""End-to-end harness: runs Windows programs in a throw-away Wine prefix on a
private Xvfb display, looks at the desktop through our probe program, drives
mouse and keyboard through xdotool, and takes screenshots.

Python standard library only. A scenario is a function taking a Session,
registered with @scenario; run_e2e.py runs each one in a fresh Session.

The modules, each re-exported here so that `import harness` and
`from harness import ...` give all of it:
  constants      where the harness keeps files, the screen, the tools it runs
  checks         Failure, check, wait_until and holds
  prefix         the Wine prefix template and a session's edits of its copy
  display        the X display: Xvfb, or X.Org's dummy with several monitors
  probe          the probe program's client
  programs       a Windows program started in a session
  desktop        looking at the desktop: windows, cursor, screenshots
  images         screenshots as pixels
  input_driving  mouse and keyboard through xdotool
  session        a scenario's world, made of the above
  scenarios      the register of scenarios
"""

from .checks import Failure, ScenarioTimeout, WindowNotSeen, check, holds, wait_until
from .constants import ARTIFACTS, DESKTOP_RGB, E2E_BUILD, REPO, SCREEN_H, SCREEN_W, TOOLS, missing_tools
from .display import XORG_CONFIG, Monitor, xorg_config
from .images import Image, pixel
from .prefix import (ENGLISH_LOCALE, FONT_SOURCES, JAPANESE_LOCALE, STAMP_NAME, TEMPLATE, TEMPLATE_RECIPE,
                     USER_SETTINGS, ensure_template, read_user_reg, wine_env, wine_version)
from .probe import ProbeServer
from .programs import App
from .scenarios import SCENARIOS, scenario
from .session import Session

__all__ = [
    "ARTIFACTS", "DESKTOP_RGB", "E2E_BUILD", "ENGLISH_LOCALE", "FONT_SOURCES", "JAPANESE_LOCALE", "REPO",
    "SCENARIOS", "SCREEN_H", "SCREEN_W", "STAMP_NAME", "TEMPLATE", "TEMPLATE_RECIPE", "TOOLS", "USER_SETTINGS",
    "XORG_CONFIG", "App", "Failure", "Image", "Monitor", "ProbeServer", "ScenarioTimeout", "Session",
    "WindowNotSeen", "check", "ensure_template", "holds", "missing_tools", "pixel", "read_user_reg", "scenario",
    "wait_until", "wine_env", "wine_version", "xorg_config",
]
