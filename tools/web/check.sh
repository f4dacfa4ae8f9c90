#!/usr/bin/env bash
# Checks the web build in headless Chromium: builds it (tools/web/build.sh), serves it on a port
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

python3 tools/web/serve.py build-web "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done
# The check stops the server itself for its last step, a visit without the network.
KORVANE_WEB_SERVER_PID=$server NODE_PATH=$node_dir/node_modules node tools/web/check.cjs "http://127.0.0.1:$port/" build-web 2>&1 |
  grep -v "GL Driver Message\|ScriptProcessorNode\|unsafe-swiftshader"
