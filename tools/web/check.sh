#!/usr/bin/env bash
# Checks the web build in headless Chromium and Firefox: builds it (tools/web/build.sh), serves it on a port
# of this machine for the while, and runs check.cjs, which plays every window of the program and
# leaves its screenshots (web-*.png) in build-web/. Fails when a step did not show, sound or keep
# what it should.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"
port=${KORVANE_WEB_CHECK_PORT:-8091}
cache=${KV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korvane-web}

bash tools/web/build.sh
# The browser driver from npm, without a browser of its own: Debian's Chromium is used.
node_dir=$cache/node
if [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$node_dir"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent puppeteer-core@24 >/dev/null)
fi

# The browsers play into a sound server of their own, as on a desktop (without one, Firefox's
# sound never starts): PulseAudio with a null sink.
pulse=$(mktemp -d)
mkdir -p "$pulse/run"
printf 'autospawn = no\n' >"$pulse/client.conf"
XDG_RUNTIME_DIR=$pulse PULSE_RUNTIME_PATH=$pulse/run PULSE_STATE_PATH=$pulse/state \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=file:"$pulse/log" \
  --load="module-null-sink sink_name=kv rate=44100 channels=2" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/run/native" &
sound=$!
export PULSE_SERVER=unix:$pulse/run/native PULSE_CLIENTCONFIG=$pulse/client.conf

python3 tools/web/serve.py build-web "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" "$sound" 2>/dev/null || true; wait "$sound" 2>/dev/null || true; rm -rf "$pulse"' EXIT
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done
# The check stops the server itself for its last step, a visit without the network.
KORVANE_WEB_SERVER_PID=$server NODE_PATH=$node_dir/node_modules node tools/web/check.cjs "http://127.0.0.1:$port/" build-web 2>&1 |
  grep -v "GL Driver Message\|ScriptProcessorNode\|unsafe-swiftshader"
