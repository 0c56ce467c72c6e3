#!/usr/bin/env bash
# Builds everything and runs every test: the core natively, then the Windows
# programs (core, in-process Win32 and end-to-end) under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# The layout of the C++ sources (.clang-format), before the long builds.
scripts/check-format.sh

cmake --preset host >/dev/null
cmake --build --preset host
ctest --preset host

# The core's concurrent parts (the rounds of region calls, the wiper's job
# queue) natively under ThreadSanitizer.
cmake --preset tsan >/dev/null
cmake --build --preset tsan
ctest --preset tsan

# The readers of untrusted files under libFuzzer, a bounded time each.
scripts/fuzz.sh 20

cmake --preset win32 >/dev/null
cmake --build --preset win32

cmake --preset win64 >/dev/null
cmake --build --preset win64

# Both programs start on Windows 7 SP1, the oldest system the manifest names.
scripts/check-windows7-imports.sh build/win32/Vorlen.exe build/win64/Vorlen.exe

# The zips and the installer in dist/, which the end-to-end tests install and run.
scripts/package.sh

# The in-process tests make real windows, so they get an X display of their own;
# the end-to-end harness starts its own displays.
export WINEDEBUG=-all
WINEPREFIX="$PWD/build/win64/wineprefix" wineboot -i >/dev/null 2>&1 || true
# Without a window manager on the virtual display Wine waits two seconds for
# one at each showing of a captioned window; the in-process tests show many.
WINEPREFIX="$PWD/build/win64/wineprefix" wine reg add 'HKCU\Software\Wine\AppDefaults\win32_tests.exe\X11 Driver' \
  /v Managed /d N /f >/dev/null 2>&1 || true
# The settings dialog is laid out in units of its font: the in-process tests
# measure it with the Japanese font that the end-to-end tests use too.
scripts/wine-japanese-fonts.sh "$PWD/build/win64/wineprefix" || true
WINEPREFIX="$PWD/build/win64/wineprefix" wineserver -w || true
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" ctest --preset win64
