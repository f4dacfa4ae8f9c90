#!/usr/bin/env bash
# Plays the real program through a real PulseAudio server and listens to what comes out:
#
#   tools/ci/sound_check.sh [PROGRAM_DIR] [OUT_DIR]
#
# PROGRAM_DIR is a portable program folder (default build/korvane); it is copied first, so that
# nothing is written into it. OUT_DIR keeps the recording, the event log, the server's log and
# the program's stderr (without it they are removed, unless the check fails). Exit status: 0 all
# passed, 1 a check failed, 2 something needed is missing. About a minute.
#
# A private PulseAudio daemon with one null sink and no hardware is started in a temporary
# runtime folder and made the default sink. As root it runs in its ordinary per-user mode (it
# warns that it is not meant for root and carries on); system mode is not used, as it wants its
# own "pulse" user and D-Bus, and refuses clients' module loading. tools/ci/sound_probe.py
# records the sink's monitor, sends the keys (XTEST) and notes every event on one clock
# (CLOCK_MONOTONIC); a second stream of its own plays clicks that tie the recording to that
# clock. The program runs under Xvfb with SDL's pulseaudio driver and is driven as a player
# would drive it:
#
#   intro       intro.mp3, sample for sample, must be heard within 1 s of the intro window being
#               shown (shown: when `xdotool search --onlyvisible` first finds it, asked every few
#               milliseconds); the music may start a little before the window is seen
#   launcher    the passwords "dunekettle" (the piano) and "grimfalcons" (no death, so that the
#               mission below cannot end before it is done)
#   piano       "a" pressed 12 times: each a tone of 2600 Hz (+- 2 %) lasting 20 ms (+- 3)
#   title menu  Down and Up 12 times: each the menu's step sound (sound/menu.wav)
#   mission     Space (fire) held 4 s: a hit's explosion (sound/splode.wav) heard after the key
#               and none from the mission's start until then (the gun itself makes no sound);
#               then X (the special key) 12 times: special.wav after each
#   all along   the game's stream may run dry (a gap in its sound) at most 10 times in the
#               minute: this two-core machine, running the X server, the sound server and the
#               recorder beside the game, does that up to 7 times at 512-frame buffers, a sound
#               that keeps breaking up far more often. The intro's music and the effects leave
#               out a piece the server says a gap fell in (at most two of each)
#
# Latency is from the moment the X server had taken the key to the moment the sound server lets
# the sound go, for the tones and the two effects; KV_SOUND_TARGET_MS=N fails a median above N
# (off by default: it is measured and reported). For trying things out:
#   KV_SOUND_PROGRAM_ENV="NAME=VALUE ..."  more environment for the program (PULSE_LATENCY_MSEC=...)
#   KV_SOUND_FRAGMENT=N  the recorder's fragment in frames (default 64: the null sink then mixes
#                        in 1.45 ms steps, whatever the game asks, and the recording keeps to the
#                        clock within about a millisecond; 441 leaves the sink's latency to the
#                        game's own stream, as on a desktop where nothing else plays)
#
# Needs pulseaudio, pulseaudio-utils, sox, libsox-fmt-mp3, xvfb, xauth, xdotool and python3.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
program=$(cd "${1:-$here/build/korvane}" && pwd)
probe=$here/tools/ci/sound_probe.py
work=$(mktemp -d /tmp/kv-sound.XXXXXX)
out=${2:-}
pa_pid=

for tool in pulseaudio pactl sox xvfb-run xdotool python3; do
  command -v "$tool" >/dev/null || { echo "sound check: $tool is missing" >&2; exit 2; }
done
[ -x "$program/korvane" ] || { echo "sound check: no program in $program" >&2; exit 2; }

finish() {
  local rc=$?
  [ -n "$pa_pid" ] && kill "$pa_pid" 2>/dev/null && wait "$pa_pid" 2>/dev/null
  if [ -n "$out" ]; then
    mkdir -p "$out"
    cp "$work"/{events.log,monitor.raw,monitor.raw.times,stderr.txt,pulse.log,streams.txt} "$out"/ 2>/dev/null || true
  elif [ "$rc" -ne 0 ]; then
    out=$work/keep
    echo "sound check: files kept in $work"
  fi
  [ "$out" = "$work/keep" ] || rm -rf "$work"
  exit "$rc"
}
trap finish EXIT

# The program's own copy: it writes its settings, reports and replays beside itself.
cp -a "$program" "$work/program"
mkdir -p "$work/pulse" "$work/home"
export XDG_RUNTIME_DIR=$work HOME=$work/home PULSE_RUNTIME_PATH=$work/pulse PULSE_STATE_PATH=$work/state
export PULSE_SERVER=unix:$work/pulse/native PULSE_CLIENTCONFIG=$work/client.conf
# Clients never start a daemon of their own.
printf 'autospawn = no\n' >"$work/client.conf"
# Debug messages, for its word on every stream that ran dry (an underrun: a gap in the sound).
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-level=debug --log-time=1 --log-target=file:"$work/pulse.log" \
  --load="module-null-sink sink_name=kv rate=44100 channels=2" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" &
pa_pid=$!
# Its log counts time from its first message, written as it starts.
python3 "$probe" mark "$work/events.log" pulse-start
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink kv
[ "$(pactl get-default-sink)" = kv ] || { echo "sound check: the null sink is not the default" >&2; exit 1; }

drive() {
  set -euo pipefail
  log=$work/events.log
  game='' yard='' rec=''
  # Whatever stops this early, nothing of it is left running.
  # shellcheck disable=SC2317 # run by the trap
  stop_all() {
    local pid
    for pid in $game $yard $rec; do kill "$pid" 2>/dev/null || true; done
  }
  trap stop_all EXIT
  p() { python3 "$probe" "$@"; }
  # Clicks at a point given in the window's own client pixels, whatever factor it is shown at.
  click_at() {
    local win=$1 x=$2 y=$3 cw=$4 w
    w=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, g, "x"); print g[1]}')
    xdotool mousemove --window "$win" $((x * w / cw)) $((y * w / cw)) click 1
  }
  password() {
    click_at "$1" 522 186 642
    # shellcheck disable=SC2046 # twenty separate BackSpace words
    xdotool key End $(printf 'BackSpace %.0s' $(seq 20))
    xdotool type --delay 40 "$2"
    click_at "$1" 604 186 642
    sleep 0.6
  }
  # Started directly (not through p), so that their ids are theirs and TERM reaches them.
  python3 "$probe" record "$work/monitor.raw" --fragment-frames "${KV_SOUND_FRAGMENT:-64}" & rec=$!
  sleep 0.5
  python3 "$probe" yardstick "$log" 5 --lead 0.5 & yard=$!
  # Its clicks are over before the program starts: a stream that joins the sink makes the
  # server mix part of a block again, which would upset a click's timing.
  for _ in $(seq 100); do
    clicks=$(grep -sc '^click ' "$log" || true)
    [ "${clicks:-0}" -ge 5 ] && break
    sleep 0.1
  done
  sleep 0.3

  p mark "$log" start
  # shellcheck disable=SC2086 # NAME=VALUE words
  env SDL_AUDIODRIVER=pulseaudio SDL_RENDER_DRIVER=software ${KV_SOUND_PROGRAM_ENV:-} \
    "$work/program/korvane" 2>"$work/stderr.txt" & game=$!
  intro=$(p window "$log" intro-window '^Captain Korvane$' 20)
  sleep 2.5
  click_at "$intro" 304 460 601
  sleep 1.5
  launcher=$(xdotool search --onlyvisible --name '^Captain Korvane$' | tail -1)
  password "$launcher" dunekettle
  password "$launcher" grimfalcons
  click_at "$launcher" 134 178 642
  piano=$(p window "$log" piano-window '^Riruvuri Dezer' 10)
  xdotool mousemove --window "$piano" 270 120 windowfocus --sync "$piano"
  sleep 1
  p keys "$log" piano-key a 12 0.3 0.05 --jitter 0.05
  sleep 0.3
  click_at "$piano" 474 430 538
  sleep 1
  launcher=$(xdotool search --onlyvisible --name '^Captain Korvane$' | tail -1)
  click_at "$launcher" 284 195 642
  sleep 1
  xdotool key alt+s
  sleep 3
  p keys "$log" menu-key Down,Up 12 0.3 0.05 --jitter 0.05
  xdotool key Return
  sleep 1
  xdotool key Down Down Down Down Down Right Right Right Right Up Up Up Up Up Return
  p mark "$log" mission
  sleep 9
  p hold "$log" fire-down space down
  sleep 4
  p hold "$log" fire-up space up
  sleep 0.5
  p keys "$log" special-key x 12 0.35 0.05 --jitter 0.05
  sleep 0.5
  # The server's log so far: the game's stream runs dry once more when the game is stopped.
  echo "pulse-log $(wc -l <"$work/pulse.log")" >>"$log"
  # The streams as the server sees them while the game plays: their buffers and the sink's.
  # (Asked only now: a client's questions hold the server up for a moment.)
  { pactl list sinks; pactl list sink-inputs; } >"$work/streams.txt"
  kill "$game"
  wait "$game" 2>/dev/null || true
  kill -TERM "$yard"
  wait "$yard"
  kill -TERM "$rec"
  wait "$rec"
}
export work probe
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f drive); drive"

# What the server made of the game's stream (and the sink) at the end of the mission.
awk 'function show() { if (app ~ /korvane/) printf "sound check: the game'"'"'s stream: %.1f ms in its buffer, %.1f ms in the sink\n", buf / 1000, sink / 1000 }
     /^Sink Input #/ { show(); app = "" } /Buffer Latency:/ { buf = $3 } /Sink Latency:/ { sink = $3 }
     /application.name = / { app = $3 } END { show() }' "$work/streams.txt"
python3 "$probe" analyse "$work/monitor.raw" "$work/events.log" "$work/program" --pulse-log "$work/pulse.log" \
  --target "${KV_SOUND_TARGET_MS:-0}"
