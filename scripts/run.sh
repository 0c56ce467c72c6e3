#!/usr/bin/env bash
# Builds Vorlen.exe and runs it under Wine: in a Wine virtual desktop on the
# current display, or on a virtual X display of its own when there is none
# (then a screenshot is saved and its path printed). Ctrl+C ends it cleanly.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64

export WINEPREFIX="$PWD/build/run/wineprefix" WINEDEBUG=-all
mkdir -p build/run
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  echo "Preparing a Wine prefix in $WINEPREFIX (once)..."
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  scripts/wine-japanese-fonts.sh "$WINEPREFIX"
fi

xvfb_pid=""
cleanup() {
  trap - INT TERM EXIT
  wineserver -k 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup INT TERM EXIT

if [[ -z "${DISPLAY:-}" ]]; then
  n=90
  while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  headless=1
fi

echo "Starting Vorlen.exe (Ctrl+C ends it)..."
wine explorer /desktop=Vorlen,1024x768 build/win64/Vorlen.exe "$@" &
vorlen_pid=$!

if [[ -n "${headless:-}" ]]; then
  for _ in $(seq 300); do
    xdotool search --name 'Vodivu Zeduv odu Dididar 95' >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1  # let the desktop finish painting around the blade
  import -window root "$PWD/build/run/screenshot.png"
  echo "Screenshot of the virtual display: $PWD/build/run/screenshot.png"
fi
wait "$vorlen_pid" || true
