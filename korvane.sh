#!/usr/bin/env bash
# One entry point for players and developers:
#   ./korvane.sh play   installs what is missing, builds, and starts the game
#   ./korvane.sh test   installs what is missing, builds, and runs every test headless: the
#                       ordinary build's, the sound through PulseAudio, the Debian package
#                       installed, played and purged, then
#                       the sanitizer build's, the soak, the fuzzers, and the browser build
#                       played in headless Chromium
#   ./korvane.sh web    builds the game for the browser into build-web/ and serves it on
#                       http://127.0.0.1:8080 (the port from KORVANE_WEB_PORT, if set)
#   ./korvane.sh package  builds the Debian package into build-package/
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-play}
case "$what" in
  play|test|web|package) ;;
  *) echo "usage: $0 play|test|web|package" >&2; exit 2 ;;
esac

if [ "$what" = web ]; then
  bash tools/web/build.sh
  exec python3 tools/web/serve.py build-web "${KORVANE_WEB_PORT:-8080}"
fi

if [ "$what" = package ]; then
  exec bash tools/package/build.sh
fi

bash tools/setup.sh
cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" -- --no-print-directory >/dev/null

if [ "$what" = play ]; then
  exec build/korvane/korvane
fi

# The tests need no display and no sound device: the window tests get a virtual X display.
(
  cd build
  export SDL_AUDIODRIVER=dummy
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 --timeout 300
)
# Sound through a real sound server: the program heard, and a key's sound within 30 ms of it.
KV_SOUND_TARGET_MS=30 bash tools/ci/sound_check.sh build/korvane
bash tools/package/check.sh
bash tools/ci/sanitized.sh
bash tools/ci/fuzz.sh
bash tools/web/check.sh
