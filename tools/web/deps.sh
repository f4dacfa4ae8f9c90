#!/usr/bin/env bash
# Builds the libraries the web build links (zlib, libpng, giflib, FreeType, SDL2, SDL2_mixer)
# for WebAssembly from Debian's sources, once, into a cache outside the source tree:
#   ${XDG_CACHE_HOME:-~/.cache}/korvane-web/<lib>-<version>/
# A library is built again only when Debian's version of it, the compiler or its recipe below
# changes. Prints the install folders, one a line, for the game's configure.
# Needs: tools/setup.sh web (emscripten), and root for fetching the sources.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cache=${KV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korvane-web}
mkdir -p "$cache"
# shellcheck source=tools/web/env.sh
. "$here/env.sh"

jobs=$(nproc)
# One build at a time on a small machine: the same lock the native builds take.
lock=/tmp/korvane-build.lock
log() { echo "web deps: $*" >&2; }

# name, Debian source package (- for none: built from the installed headers), a binary package
# of it that tells the version
libs=(
  "stb - libstb-dev"
  "zlib zlib zlib1g-dev"
  "png libpng1.6 libpng-dev"
  "gif giflib libgif-dev"
  "freetype freetype libfreetype-dev"
  "sdl2 libsdl2 libsdl2-dev"
  "sdl2-mixer libsdl2-mixer libsdl2-mixer-dev"
)

# Debian's version without epoch, revision and repacking mark: 1:1.2.13.dfsg-1 -> 1.2.13. The
# version apt would install, or with "installed" the one that is.
upstream() {
  local v=
  [ "${2:-}" = installed ] || v=$(apt-cache show --no-all-versions "$1" 2>/dev/null | sed -n 's/^Version: //p' | head -1)
  [ -n "$v" ] || v=$(dpkg-query -W -f='${Version}' "$1")
  v=${v#*:}
  v=${v%-*}
  v=${v%+dfsg*}
  v=${v%+ds*}
  echo "${v%.dfsg*}"
}

declare -A dir src bin
for entry in "${libs[@]}"; do
  read -r name srcpkg binpkg <<<"$entry"
  if [ "$srcpkg" = - ]; then
    dir[$name]=$cache/$name-$(upstream "$binpkg" installed)
  else
    dir[$name]=$cache/$name-$(upstream "$binpkg")
  fi
  src[$name]=$srcpkg
  bin[$name]=$binpkg
done

CFLAGS_WEB="-O2"
# What a built library was made with: a change here builds it again.
recipe() {
  local name=$1
  printf 'emcc %s\nflags %s\nrecipe %s\n' "$EMCC_VERSION" "$CFLAGS_WEB" 3
  case $name in
    png) echo "zlib ${dir[zlib]}" ;;
    freetype) echo "zlib ${dir[zlib]}, linked" ;;
    sdl2-mixer) echo "sdl2 ${dir[sdl2]}, flac" ;;
  esac
}
built() { [ -f "${dir[$1]}/.built" ] && [ "$(cat "${dir[$1]}/.built")" = "$(recipe "$1")" ]; }

todo=()
for entry in "${libs[@]}"; do
  read -r name _ <<<"$entry"
  built "$name" || todo+=("$name")
done

if [ ${#todo[@]} -gt 0 ]; then
  work=$(mktemp -d "$cache/src.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  pkgs=()
  for name in "${todo[@]}"; do [ "${src[$name]}" = - ] || pkgs+=("${src[$name]}"); done
  if [ ${#pkgs[@]} -gt 0 ]; then
    log "fetching the sources of ${pkgs[*]}"
    bash "$root/tools/setup.sh" source "$work" "${pkgs[@]}"
  fi
  srcdir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

  # Plain C files into one static library.
  archive() {
    local out=$1 inc=$2
    shift 2
    local objs=()
    for f in "$@"; do
      emcc $CFLAGS_WEB $inc -c "$f" -o "${f%.c}.o"
      objs+=("${f%.c}.o")
    done
    emar rcs "$out" "${objs[@]}"
  }
  cmake_lib() {  # source folder, install folder, options...
    local s=$1 d=$2
    shift 2
    flock "$lock" emcmake cmake -S "$s" -B "$s/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$d" \
      -DCMAKE_C_FLAGS_RELEASE="$CFLAGS_WEB" -DBUILD_SHARED_LIBS=OFF "$@" >"$s/configure.log" 2>&1 ||
      { tail -40 "$s/configure.log" >&2; return 1; }
    flock "$lock" cmake --build "$s/build-web" -j"$jobs" >"$s/build.log" 2>&1 || { tail -40 "$s/build.log" >&2; return 1; }
    cmake --install "$s/build-web" >/dev/null
  }

  for name in "${todo[@]}"; do
    d=${dir[$name]}
    if [ "${src[$name]}" = - ]; then
      s=$work/$name
      mkdir -p "$s"
    else
      s=$(srcdir "${src[$name]}")
      [ -n "$s" ] || { log "no source for $name"; exit 1; }
    fi
    log "building $name into $d"
    start=$SECONDS
    rm -rf "$d"
    mkdir -p "$d/include" "$d/lib"
    case $name in
      stb)
        # Debian ships stb_image as headers and a library built from them; here the library is
        # made the same way.
        mkdir -p "$d/include/stb"
        cp /usr/include/stb/stb_image.h "$d/include/stb/"
        printf '#define STB_IMAGE_IMPLEMENTATION\n#include "stb/stb_image.h"\n' >"$s/stb_image.c"
        (cd "$s" && archive "$d/lib/libstb.a" "-I$d/include" stb_image.c)
        ;;
      zlib)
        # Its CMake file does not take Debian's tree; the library is a handful of C files.
        (cd "$s" && archive "$d/lib/libz.a" "-DHAVE_UNISTD_H -DHAVE_STDARG_H" \
          adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c \
          inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c)
        cp "$s/zlib.h" "$s/zconf.h" "$d/include/"
        ;;
      png)
        cp "$s/scripts/pnglibconf.h.prebuilt" "$s/pnglibconf.h"
        (cd "$s" && archive "$d/lib/libpng16.a" "-I${dir[zlib]}/include" \
          png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c \
          pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
        ln -s libpng16.a "$d/lib/libpng.a"
        cp "$s/png.h" "$s/pngconf.h" "$s/pnglibconf.h" "$d/include/"
        ;;
      gif)
        (cd "$s" && archive "$d/lib/libgif.a" "" \
          dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c openbsd-reallocarray.c quantize.c)
        cp "$s/gif_lib.h" "$d/include/"
        ;;
      freetype)
        # Outline fonts only: no PNG-coloured or shaped faces are read. Its gzip reader takes the
        # zlib built above, not a copy of its own whose names would clash with it.
        cmake_lib "$s" "$d" -DCMAKE_FIND_ROOT_PATH="${dir[zlib]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
          -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
        ;;
      sdl2)
        # No threads: the page runs the game on the browser's own thread.
        cmake_lib "$s" "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
        ;;
      sdl2-mixer)
        # WAV, MP3 (through the bundled dr_mp3) and FLAC (dr_flac: the page packs the sound
        # effects losslessly as FLAC) are all the game plays.
        cmake_lib "$s" "$d" -DSDL2_DIR="${dir[sdl2]}/lib/cmake/SDL2" -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH \
          -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON -DSDL2MIXER_DEPS_SHARED=OFF \
          -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
          -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
          -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
        ;;
    esac
    if [ -f "$s/debian/changelog" ]; then
      dpkg-parsechangelog -l "$s/debian/changelog" -S Version >"$d/debian-version"
    else
      dpkg-query -W -f='${Version}\n' "${bin[$name]}" >"$d/debian-version"
    fi
    recipe "$name" >"$d/.built"
    log "$name done in $((SECONDS - start)) s"
  done
fi

for entry in "${libs[@]}"; do
  read -r name _ <<<"$entry"
  echo "${dir[$name]}"
done
