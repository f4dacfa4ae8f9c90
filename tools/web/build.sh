#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (index.html, korvane.js, korvane.wasm and
# korvane.data, the packed program folder). The libraries come from tools/web/deps.sh's cache;
# the program folder from a native build in build/, made first when it is not there.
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

if [ ! -d build/korvane/graphic ]; then
  echo "web: building the native program first, for its program folder" >&2
  cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  flock "$lock" cmake --build build -j"$(nproc)" -- --no-print-directory >/dev/null
fi

roots=$(IFS=';'; echo "${prefixes[*]}")
mkdir -p build-web
flock "$lock" emcmake cmake -S . -B build-web -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$roots" -DKV_WEB_PROGRAM_FROM="$root/build/korvane" >build-web/configure.log 2>&1 ||
  { tail -30 build-web/configure.log >&2; exit 1; }
flock "$lock" cmake --build build-web -j"$(nproc)" -- --no-print-directory >/dev/null
ls -l build-web/index.html build-web/korvane.js build-web/korvane.wasm build-web/korvane.data | awk '{print "web: " $NF " " $5 " bytes"}' >&2
