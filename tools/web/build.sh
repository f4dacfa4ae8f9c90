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
flock "$lock" cmake --build build -j"$(nproc)" --target kv_web_program kv_icons -- --no-print-directory >/dev/null

roots=$(IFS=';'; echo "${prefixes[*]}")
mkdir -p build-web
flock "$lock" emcmake cmake -S . -B build-web -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_FIND_ROOT_PATH="$roots" -DKV_WEB_PROGRAM_FROM="$root/build/web-program" >build-web/configure.log 2>&1 ||
  { tail -30 build-web/configure.log >&2; exit 1; }
flock "$lock" cmake --build build-web -j"$(nproc)" -- --no-print-directory >/dev/null
# The build's version goes into the page, its worker and the addresses of the files they fetch,
# so that a visit never mixes two builds; with them the app's manifest and icons.
version=$(cat build-web/korvane.js build-web/korvane.wasm build-web/korvane.data | sha256sum | cut -c1-16)
for f in index.html sw.js; do
  sed "s/@KV_BUILD@/$version/g" "tools/web/$f" >"build-web/$f"
done
cp tools/web/manifest.webmanifest tools/web/touch.js build-web/
for size in 192 512; do cp "build/icons/${size}x${size}/apps/korvane.png" "build-web/icon-$size.png"; done
# What the browser downloads, compressed ahead once rather than by the server at every visit.
visit=(index.html touch.js korvane.js korvane.wasm korvane.data sw.js manifest.webmanifest)
for f in "${visit[@]}"; do
  gzip -9 -n -k -f "build-web/$f"
done
(cd build-web && ls -l "${visit[@]}") | awk '{print "web: " $NF " " $5 " bytes"}' >&2
(cd build-web && stat -c %s "${visit[@]/%/.gz}") |
  awk '{n += $1} END {printf "web: %d bytes to download at a visit, compressed (build %s)\n", n, v}' v="$version" >&2
