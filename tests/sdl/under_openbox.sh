#!/bin/sh
# Runs a test program on a new virtual display (1366 x 768) under the openbox window manager,
# once openbox has taken the display, with KV_WINDOW_MANAGER set so that the tests expect it.
# Seen once: openbox, just started, never mapped the first window shown, and SDL waits for that
# map without end. A run that has not ended in two minutes (the tests take seconds) is stopped
# and tried once more on a new display, saying so; a hang of our own hangs both times.
# usage: under_openbox.sh PROGRAM [ARGUMENTS...]
run() {
  xvfb-run -a -s "-screen 0 1366x768x24" sh -c '
    openbox --sm-disable >/dev/null 2>&1 &
    manager=$!
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
      tries=$((tries + 1))
      if [ "$tries" -gt 100 ]; then echo "under_openbox: openbox did not start" >&2; exit 1; fi
      sleep 0.05
    done
    SDL_AUDIODRIVER=dummy KV_WINDOW_MANAGER=openbox timeout -s KILL 120 "$@"
    status=$?
    kill "$manager" 2>/dev/null
    exit "$status"' sh "$@"
}
run "$@"
status=$?
if [ "$status" -eq 137 ]; then
  echo "under_openbox: no end within 120 s; once more on a new display" >&2
  run "$@"
  status=$?
fi
exit "$status"
