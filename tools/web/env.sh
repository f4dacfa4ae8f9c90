# The environment Debian's emscripten needs here; sourced by the web build's scripts.
# Its own cache is read-only: a copy of it (hard links where the disk allows) is written to instead.
: "${cache:=${KV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korvane-web}}"
EMCC_VERSION=$(emcc --version | sed -n '1s/.*) \([0-9][0-9.]*\).*/\1/p')
[ -n "$EMCC_VERSION" ] || EMCC_VERSION=$(cat /usr/share/emscripten/emscripten-version.txt | tr -d '"')
export EM_CACHE=$cache/emcache-$EMCC_VERSION
if [ ! -d "$EM_CACHE/sysroot" ]; then
  rm -rf "$EM_CACHE"
  mkdir -p "$(dirname "$EM_CACHE")"
  cp -al /usr/share/emscripten/cache "$EM_CACHE" 2>/dev/null || cp -a /usr/share/emscripten/cache "$EM_CACHE"
  # The files emscripten writes to are its own, not links to Debian's.
  for f in "$EM_CACHE"/*; do [ -f "$f" ] && cp --remove-destination "/usr/share/emscripten/cache/${f##*/}" "$f"; done
fi
# node does not look in Debian's module folder by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
