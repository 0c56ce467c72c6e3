#!/usr/bin/env bash
# Builds Vorlen.exe and runs it under Wine: in a Wine virtual desktop on the
# current display, or on a virtual X display of its own when there is none
# (then the blade is dragged in, a screenshot of the cut is saved and its path
# printed). A few of Wine's own programs (notepad, regedit, winemine) open
# beside it, so that there is something to cut; --bare opens none. Other
# arguments go to Vorlen.exe. Ctrl+C ends it cleanly.
set -euo pipefail
cd "$(dirname "$0")/.."

companions=(notepad regedit winemine)
vorlen_args=()
for arg in "$@"; do
  if [[ "$arg" == --bare ]]; then companions=(); else vorlen_args+=("$arg"); fi
done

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

# wait_for SECONDS WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds.
wait_for() {
  local tenths=$(($1 * 10)) what="$2"
  shift 2
  for _ in $(seq "$tenths"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Gave up waiting for $what." >&2
  return 1
}

# The X window of a Windows program's top-level window, by its title.
x_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .; }
# Its left edge, as the X server has it now.
x_left() { xdotool getwindowgeometry "$(x_window "$1")" | sed -n 's/^ *Position: \([-0-9]*\),.*/\1/p'; }
# The same in the screen's pixels: two screenshots alike means the desktop has finished painting.
screen_settled() {
  import -window root "$PWD/build/run/settle.png"
  if cmp -s "$PWD/build/run/settle.png" "$PWD/build/run/settle-last.png"; then return 0; fi
  mv "$PWD/build/run/settle.png" "$PWD/build/run/settle-last.png"
  return 1
}

# Every program in the one virtual desktop, named as Vorlen's own.
desktop=(wine explorer /desktop=Vorlen,1024x768)
# The blade's caption, as res/vorlen_identity.h names it.
blade_title=$(sed -n 's/^#define VORLEN_TITLE "\(.*\)"$/\1/p' res/vorlen_identity.h)
declare -A titles=([notepad]='Untitled - Notepad' [regedit]='Registry Editor' [winemine]='WineMine')

# Notepad and WineMine take their places from the registry: placed so that
# each of the three stands across the line the blade is dragged to.
if ((${#companions[@]})); then
  wine reg add 'HKCU\Software\Microsoft\Notepad' /v iWindowPosX /t REG_DWORD /d 120 /f >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Microsoft\Notepad' /v iWindowPosY /t REG_DWORD /d 400 /f >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Microsoft\Notepad' /v iWindowPosDX /t REG_DWORD /d 560 /f >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Microsoft\Notepad' /v iWindowPosDY /t REG_DWORD /d 300 /f >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Microsoft\WinMine' /v Xpos /t REG_DWORD /d 210 /f >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Microsoft\WinMine' /v Ypos /t REG_DWORD /d 150 /f >/dev/null 2>&1 || true
fi

for program in "${companions[@]}"; do
  "${desktop[@]}" "$program" >/dev/null 2>&1 &
  wait_for 30 "$program to show" x_window "${titles[$program]}" || true
done

echo "Starting Vorlen.exe (Ctrl+C ends it)..."
# With the desktop already there, this hands Vorlen to it and returns.
"${desktop[@]}" build/win64/Vorlen.exe "${vorlen_args[@]}" &

if [[ -n "${headless:-}" ]]; then
  wait_for 30 "the blade to show" x_window "$blade_title" || true
  if ((${#companions[@]})); then
    # Drag the blade in from the left edge, a step at a time: each step waits
    # until the X server has moved the blade's window, or the next would land
    # off it.
    y=384 home="$(x_left "$blade_title")"
    xdotool mousemove 1 "$y" mousedown 1
    for x in $(seq 30 30 300); do
      xdotool mousemove "$x" "$y"
      wait_for 5 "the blade to follow the drag to x = $x" \
        bash -c '[[ "$(xdotool getwindowgeometry "$0" | sed -n "s/^ *Position: \([-0-9]*\),.*/\1/p")" != "$1" ]]' \
        "$(x_window "$blade_title")" "$home" || true
      home="$(x_left "$blade_title")"
    done
    xdotool mouseup 1
  fi
  rm -f build/run/settle-last.png
  wait_for 10 "the desktop to finish painting" screen_settled || true
  mv build/run/settle-last.png build/run/screenshot.png 2>/dev/null || import -window root build/run/screenshot.png
  rm -f build/run/settle.png
  echo "Screenshot of the virtual display: $PWD/build/run/screenshot.png"
fi
# Until Vorlen ends (its tray menu's exit) or Ctrl+C.
wait_for 30 "the blade to show" x_window "$blade_title" || exit 1
# (the blade's window stays while it hides itself).
while xdotool search --name "^$blade_title\$" >/dev/null 2>&1; do sleep 1; done
