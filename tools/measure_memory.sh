#!/usr/bin/env bash
# Measures the real game's memory along the whole road a player takes, window by window: the
# intro, the launcher, the piano, the submarine game, a main-game mission; then, in a second run,
# an extra-game mission. For each window it gives the peak resident memory while the window was
# up (the kernel's high-water mark, reset as the window opens) and the resident memory as it
# closes; last, the peak of the whole road.
#
#   tools/measure_memory.sh [PROGRAM_DIR] [OUT_DIR]
#
# PROGRAM_DIR defaults to build/korvane; OUT_DIR (default a new temporary folder) keeps the
# screenshots and a copy of /proc/PID/smaps at each window's end. Runs under its own
# virtual X display with the software renderer and the dummy sound driver (set SDL_AUDIODRIVER to
# measure another). KV_MEASURE_HEAPTRACK=DIR runs each program under heaptrack, its data in DIR
# (the figures then include heaptrack's own). Needs xvfb, xdotool, x11-apps and imagemagick (a
# manual check, not part of the set-up).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tools/window_drive.sh"
program=$(cd "${1:-$here/build/korvane}" && pwd)
out=${2:-$(mktemp -d)}
mkdir -p "$out"

run() {
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_RENDER_DRIVER=software
  start() {
    if [ -n "${KV_MEASURE_HEAPTRACK:-}" ]; then
      heaptrack -o "$KV_MEASURE_HEAPTRACK/$1" "$program/korvane" >"$out/$1.heaptrack.txt" 2>&1 &
      sleep 1
      pid=$(pgrep -n -f "^$program/korvane")
    else
      "$program/korvane" 2>"$out/stderr-$1.txt" &
      pid=$!
    fi
  }
  stop() { kill "$pid"; while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done; wait 2>/dev/null || true; }
  kb() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$pid/status"; }
  opened() { echo 5 >"/proc/$pid/clear_refs"; }
  closed() {
    cp "/proc/$pid/smaps" "$out/$1.smaps"
    snap "$1"
    printf '%-22s peak %6.1f MB   resident at its end %6.1f MB\n' "$1" "$(echo "$(kb VmHWM) / 1024" | bc -l)" \
      "$(echo "$(kb VmRSS) / 1024" | bc -l)"
  }
  password() {
    click_at "$launcher" 522 186 642
    xdotool key End $(printf 'BackSpace %.0s' $(seq 20))
    xdotool type --delay 40 "$1"
    click_at "$launcher" 604 186 642
    sleep 0.3
  }
  find_launcher() { launcher=$(xdotool search --name '^Captain Korvane$' | tail -1); }
  # The dialog's Start, the title menu's first entry, then fire held for a while in the mission.
  mission() {
    sleep 1; xdotool key alt+s; sleep 3
    xdotool key Return; sleep 1
    xdotool key --delay 60 Down Down Down Down Down Right Right Right Right Down Right Right Down Right Right \
      Right Up Up Up Up Up Up Up Return
    sleep 2; xdotool keydown space; sleep 8; xdotool keyup space
  }

  start road
  opened
  sleep 3
  closed intro
  opened
  click_at "$(xdotool search --name '^Captain Korvane$' | head -1)" 304 460 601
  sleep 1.5
  find_launcher
  for word in dunekettle plomvarte; do password "$word"; done
  sleep 1
  closed launcher
  opened
  click_at "$launcher" 134 178 642
  sleep 1
  piano=$(xdotool search --name '^Riruvuri Dezer' | head -1)
  xdotool windowfocus "$piano" 2>/dev/null || true
  xdotool type --delay 80 asdfghjkl
  sleep 1
  closed piano
  click_at "$piano" 474 430 538
  sleep 1.5
  opened
  find_launcher
  password plomvarte
  click_at "$launcher" 54 210 642
  sleep 1
  game=$(xdotool search --name 'Mini Game' | head -1)
  click_at "$game" 695 152 795
  sleep 1
  high=$(xdotool search --name '^HighScores$' | head -1)
  click_at "$high" 100 334 199
  sleep 0.5
  xdotool windowfocus "$game" 2>/dev/null || true
  xdotool keydown space keydown Left; sleep 3; xdotool keyup Left keydown Right; sleep 3
  xdotool keyup Right keyup space
  closed submarine
  click_at "$game" 700 518 795
  sleep 1.5
  opened
  find_launcher
  click_at "$launcher" 284 195 642
  mission
  closed main-mission
  stop

  start extra
  sleep 3
  click_at "$(xdotool search --name '^Captain Korvane$' | head -1)" 304 460 601
  sleep 1.5
  find_launcher
  password qzbtr
  opened
  click_at "$launcher" 54 178 642
  mission
  closed extra-mission
  stop
}
export -f run 2>/dev/null || true
export program out KV_MEASURE_HEAPTRACK
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run snap click_at); run" | tee "$out/memory.txt"
awk '{ if ($3 > peak) peak = $3 } END { printf "whole road: peak %.1f MB\n", peak }' "$out/memory.txt"
echo "screenshots and smaps in $out"
