#!/usr/bin/env bash
# Plays three missions in the real window under a virtual X display, driven by xdotool as a
# player would play them, and keeps the replays the program writes:
#   main   a main-game mission: firing, sweeping, the special weapon, until the pilot dies;
#   extra  an extra-game mission after changing the side gun in the equipment menu, left from
#          the pause menu;
#   sub    a submarine game played until it is over.
# The program runs from a linked copy of build/korvane, so the build's own data files and
# replays folder are never touched. The game window's picture at every game second goes to
# OUT/frames-<session>/ (to compare with a playback of the same replay).
#
#   tools/record_replays.sh [OUT_DIR] [SESSION...]
#
# Needs xvfb, xdotool, x11-apps and imagemagick (a manual tool, not part of the set-up).
set -euo pipefail
out=${1:-$(mktemp -d)}
shift || true
sessions=("$@")
[ ${#sessions[@]} -gt 0 ] || sessions=(main extra sub)
mkdir -p "$out"
out=$(cd "$out" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)

run() {
  local session=$1 prog=$out/program-$1
  rm -rf "$prog" && mkdir -p "$prog" && cp -al "$here/build/korvane/." "$prog/"
  rm -rf "$prog/replays"
  export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software KORVANE_REPLAY_FRAMES=$out/frames-$session
  rm -rf "$KORVANE_REPLAY_FRAMES" && mkdir -p "$KORVANE_REPLAY_FRAMES"
  snap() { xwd -root -silent | convert xwd:- "$out/$session-$1.png"; }
  # A click at a point in the window's own client pixels, whatever factor it is shown at.
  click_at() {
    local win=$1 x=$2 y=$3 cw=$4 w
    w=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, g, "x"); print g[1]}')
    xdotool mousemove --window "$win" $((x * w / cw)) $((y * w / cw)) click 1
  }
  hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
  # A password typed into the launcher's box and checked, then the entry it unlocks.
  unlock() {
    click_at "$launcher" 522 186 642
    xdotool key End $(printf 'BackSpace %.0s' $(seq 20))
    xdotool type --delay 40 "$1"
    click_at "$launcher" 604 186 642
    sleep 0.5
    click_at "$launcher" 54 "$2" 642
    sleep 1
  }
  replay_written() { ls "$prog"/replays/*.kvr >/dev/null 2>&1; }
  wait_for_replay() {
    local limit=$1
    for _ in $(seq 1 "$limit"); do
      replay_written && return 0
      sleep 1
    done
    return 1
  }
  "$prog/korvane" 2>"$out/$session-stderr.txt" &
  local pid=$!
  sleep 2
  local intro launcher
  intro=$(xdotool search --name '^Captain Korvane$' | head -1)
  click_at "$intro" 304 460 601
  sleep 1.5
  launcher=$(xdotool search --name '^Captain Korvane$' | tail -1)
  case $session in
    main)
      click_at "$launcher" 284 195 642
      sleep 1; xdotool key alt+s; sleep 3; snap title
      xdotool key Return; sleep 1; xdotool key Return
      sleep 6; xdotool keydown space
      for sweep in $(seq 1 10); do
        hold Left 1.5; xdotool key x; hold Right 1.5; hold Up 0.4; hold Down 0.4
      done
      snap mission
      xdotool keyup space
      # Standing still in the enemies' way until the pilot dies and the title returns.
      wait_for_replay 400 || echo "record_replays: the main mission did not end" >&2
      ;;
    extra)
      unlock qzbtr 178
      click_at "$(xdotool search --name '^Speed Optimization$' | head -1)" 262 292 315
      sleep 3; snap title
      # The equipment menu: down to the side gun, the next one, back up to the start.
      xdotool key Return; sleep 1
      xdotool key Down; sleep 0.3; xdotool key Down; sleep 0.3; xdotool key Down; sleep 0.3
      xdotool key Right; sleep 0.5; snap equipment
      xdotool key Up; sleep 0.3; xdotool key Up; sleep 0.3; xdotool key Up; sleep 0.3
      xdotool key Return
      sleep 6; xdotool keydown space
      for sweep in $(seq 1 6); do hold Left 1.5; hold Right 1.5; done
      xdotool keyup space
      snap mission
      # Pause, then "Title Menu".
      xdotool key Escape; sleep 1; xdotool key Down; sleep 0.3; xdotool key Return
      wait_for_replay 30 || echo "record_replays: the extra mission did not end" >&2
      ;;
    sub)
      unlock plomvarte 210
      local game
      game=$(xdotool search --name 'Mini Game' | head -1)
      xdotool windowactivate --sync "$game" 2>/dev/null || xdotool windowfocus "$game"
      xdotool keydown space
      box() { xwininfo -root -children | awk '/Mini Game/ && /\(\)/ {print $(NF-1)}'; }
      for _ in $(seq 1 60); do
        [ -z "$(box)" ] || break
        hold Left 2.5; sleep 0.3; hold Right 2.5; sleep 0.3
      done
      xdotool keyup space
      local geometry
      geometry=$(box)
      if [ -n "$geometry" ]; then
        snap gameover
        IFS='x+' read -r bw bh bx by <<<"$geometry"
        xdotool mousemove $((bx + bw / 2)) $((by + bh - 40)) click 1
      fi
      wait_for_replay 30 || echo "record_replays: the submarine game did not end" >&2
      ;;
  esac
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  cp "$prog"/replays/*.kvr "$out/" 2>/dev/null || true
}
export -f run 2>/dev/null || true
export out here
for session in "${sessions[@]}"; do
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run); run $session"
done
ls -l "$out"/*.kvr
