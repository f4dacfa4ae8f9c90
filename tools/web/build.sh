#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (index.html, korvane.js, korvane.wasm and
# korvane.data, the packed program folder), each beside a gzip copy the server sends to browsers
# that take it. The libraries come from tools/web/deps.sh's cache; the program folder from the
# native build in build/ (its target kv_web_program).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"
lock=/tmp/korvane-build.lock

bash tools/setup.sh web
# shellcheck source=tools/web/env.sh
. tools/web/env.sh
mapfile -t prefixes < <(bash tools/web/deps.sh)
[ ${#prefixes[@]} -gt 0 ] || { echo "web: the libraries were not built" >&2; exit 1; }

# The program folder comes from the native build: its pictures (packed as PNG), sounds and music.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
flock "$lock" cmake --build build -j"$(nproc)" --target kv_web_program -- --no-print-directory >/dev/null

roots=$(IFS=';'; echo "${prefixes[*]}")
mkdir -p build-web
flock "$lock" emcmake cmake -S . -B build-web -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_FIND_ROOT_PATH="$roots" -DKV_WEB_PROGRAM_FROM="$root/build/web-program" >build-web/configure.log 2>&1 ||
  { tail -30 build-web/configure.log >&2; exit 1; }
flock "$lock" cmake --build build-web -j"$(nproc)" -- --no-print-directory >/dev/null
# What the browser downloads, compressed ahead once rather than by the server at every visit.
for f in index.html korvane.js korvane.wasm korvane.data; do
  gzip -9 -n -k -f "build-web/$f"
done
ls -l build-web/index.html build-web/korvane.js build-web/korvane.wasm build-web/korvane.data |
  awk '{print "web: " $NF " " $5 " bytes"}' >&2
stat -c %s build-web/*.gz | awk '{n += $1} END {printf "web: %d bytes to download, compressed\n", n}' >&2
