#!/bin/sh
# Runs a test program on a new virtual display (1366 x 768) under the openbox window manager,
# once openbox has taken the display, with KV_WINDOW_MANAGER set so that the tests expect it.
# usage: under_openbox.sh PROGRAM [ARGUMENTS...]
exec xvfb-run -a -s "-screen 0 1366x768x24" sh -c '
  openbox --sm-disable >/dev/null 2>&1 &
  manager=$!
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "under_openbox: openbox did not start" >&2; exit 1; fi
    sleep 0.05
  done
  SDL_AUDIODRIVER=dummy KV_WINDOW_MANAGER=openbox "$@"
  status=$?
  kill "$manager" 2>/dev/null
  exit "$status"' sh "$@"
