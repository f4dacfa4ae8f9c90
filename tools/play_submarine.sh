#!/usr/bin/env bash
# Plays the submarine game in the real window under a virtual X display, as a player would reach
# it: the intro, the launcher's password "plomvarte" and its "Dura Zor Uzu" entry. The player
# holds the space bar and sweeps left and right until the game is over; screenshots every sweep,
# one of the high-score window, and the CPU the game takes while it runs (pidstat over 20 s).
#
#   tools/play_submarine.sh [OUT_DIR]
#
# Needs xvfb, xdotool, sysstat, x11-apps and imagemagick (a manual check, not part of the set-up).
set -euo pipefail
out=${1:-$(mktemp -d)}
mkdir -p "$out"
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tools/window_drive.sh"
run() {
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_RENDER_DRIVER=software
  "$here/build/korvane/korvane" 2>"$out/stderr.txt" &
  pid=$!
  sleep 2
  intro=$(xdotool search --name '^Captain Korvane$' | head -1)
  click_at "$intro" 304 460 601
  sleep 1.5
  launcher=$(xdotool search --name '^Captain Korvane$' | tail -1)
  click_at "$launcher" 522 186 642
  xdotool key End $(printf 'BackSpace %.0s' $(seq 20))
  xdotool type --delay 40 plomvarte
  click_at "$launcher" 604 186 642
  sleep 0.5
  click_at "$launcher" 54 210 642
  sleep 1
  game=$(xdotool search --name 'Mini Game' | head -1)
  snap start
  click_at "$game" 695 152 795
  sleep 1.5; snap high
  high=$(xdotool search --name '^HighScores$' | head -1)
  click_at "$high" 100 334 199
  sleep 0.5
  xdotool windowactivate --sync "$game" 2>/dev/null || xdotool windowfocus "$game"
  xdotool keydown space
  (sleep 10; pidstat -u -p "$pid" 20 1 | awk '/Average/ {print "playing CPU % over 20 s:", $8}' >"$out/cpu.txt") &
  cpu=$!
  # The "Game Over" box has the game window's caption and no window class of its own: its
  # geometry, WxH+X+Y, when it is up.
  box() { xwininfo -root -children | awk '/Mini Game/ && /\(\)/ {print $(NF-1)}'; }
  for sweep in $(seq 1 40); do
    [ -z "$(box)" ] || break
    xdotool keydown Left; sleep 2.5; xdotool keyup Left; sleep 0.5
    xdotool keydown Right; sleep 2.5; xdotool keyup Right; sleep 0.5
    snap "sweep$(printf %02d "$sweep")"
  done
  xdotool keyup space
  geometry=$(box)
  if [ -n "$geometry" ]; then
    snap gameover
    # Its OK button sits at the middle of its lowest part.
    IFS='x+' read -r bw bh bx by <<<"$geometry"
    xdotool mousemove $((bx + bw / 2)) $((by + bh - 40)) click 1
  fi
  sleep 1.5; snap after
  wait "$cpu" || true
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
export -f run 2>/dev/null || true
export out here
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run snap click_at); run"
cat "$out/cpu.txt" 2>/dev/null || true
echo "screenshots in $out"
