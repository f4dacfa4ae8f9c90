#!/usr/bin/env bash
# Measures the real game window as a player runs it: CPU in the title menu, in a mission and in
# the pause menu (pidstat over 20 s each), peak memory, and the frame pacing of the mission
# (tick intervals, handler times, tick to screen) from the platform's pacing log.
#
#   tools/measure_window.sh [PROGRAM_DIR] [OUT_DIR]
#
# PROGRAM_DIR defaults to build/korvane; OUT_DIR (default a new temporary folder) keeps the
# pacing log and screenshots. KV_MEASURE_BUSY=N runs N busy loops at normal priority beside the
# game all the while, as a build or a browser would; KV_MEASURE_XNICE=N runs the virtual X server
# at niceness N (as a desktop may run its display server above ordinary programs), to tell its
# share of the tick-to-present time from the game's. Runs under its own virtual X display with the software renderer
# and the dummy sound driver. Needs xvfb, xdotool, sysstat, x11-apps and imagemagick (a manual
# check, not part of the set-up).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(cd "${1:-$here/build/korvane}" && pwd)
out=${2:-$(mktemp -d)}
mkdir -p "$out"
seconds=${KV_MEASURE_SECONDS:-20}
# The unsteered ship lives a dozen seconds or so: the mission is measured while it flies.
mission_seconds=${KV_MEASURE_MISSION_SECONDS:-8}

busy=${KV_MEASURE_BUSY:-0}
loops=()
stop_loops() { for l in "${loops[@]}"; do kill "$l" 2>/dev/null || true; done; }
trap stop_loops EXIT
for ((i = 0; i < busy; i++)); do
  sh -c 'while :; do :; done' &
  loops+=($!)
done
[ "$busy" -gt 0 ] && echo "busy loops beside the game: $busy"

run() {
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_RENDER_DRIVER=software KV_PACING_LOG="$out/pacing.log"
  snap() { xwd -root -silent | convert xwd:- "$out/$1.png"; }
  cpu() { pidstat -u -p "$pid" "$1" 1 | awk '/Average/ {print $8}'; }
  if [ -n "${KV_MEASURE_XNICE:-}" ]; then renice -n "$KV_MEASURE_XNICE" -p "$(pgrep -n Xvfb)" >/dev/null; fi
  "$program/korvane" 2>"$out/stderr.txt" &
  pid=$!
  sleep 2
  # The intro's "ProceeD", then the launcher's "OK!", at their places in the windows.
  xdotool mousemove --window "$(xdotool search --name 'Captain Korvane' | head -1)" 304 460 click 1
  sleep 1.5
  xdotool mousemove --window "$(xdotool search --name 'Captain Korvane' | tail -1)" 284 195 click 1
  sleep 1
  xdotool key alt+s
  sleep 4; snap title
  echo "title menu CPU % over $seconds s: $(cpu "$seconds")"
  # Equipment: the strongest shield, core and engine, so that the unsteered ship lives long;
  # then START MISSION, with fire held throughout.
  xdotool key Return; sleep 1
  xdotool key --delay 60 Down Down Down Down Down Right Right Right Right Down Right Right Down Right Right Right \
    Up Up Up Up Up Up Up Return
  sleep 2; xdotool keydown space
  echo "mission CPU % over $mission_seconds s: $(cpu "$mission_seconds")"
  snap mission
  xdotool keyup space; xdotool key Escape; sleep 1; snap pause
  echo "pause menu CPU % over $seconds s: $(cpu "$seconds")"
  echo "peak memory: $(awk '/VmHWM/ {print $2, $3}' /proc/$pid/status)"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
export -f run 2>/dev/null || true
export program out seconds mission_seconds KV_MEASURE_XNICE
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run); run"
if [ -x "$here/build/tools/pacing/kv_pacing_report" ] && [ -s "$out/pacing.log" ]; then
  "$here/build/tools/pacing/kv_pacing_report" "$out/pacing.log" tmOneFrame
fi
echo "log and screenshots in $out"
