#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and is not there yet.
# Safe to run again: when everything is present it does nothing and prints nothing.
#   tools/setup.sh                  the native build and its tests
#   tools/setup.sh web              besides those, the web build's compiler and the browser that checks it
#   tools/setup.sh package          besides those, what makes the Debian package and checks it
#   tools/setup.sh source DIR PKG…  unpacks Debian's source packages PKG… into DIR (for the web
#                                   build's libraries); the source line it needs is there only meanwhile
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfreetype-dev fonts-dejavu-core fonts-liberation
  libstb-dev libgif-dev libpng-dev nlohmann-json3-dev
  libmp3lame-dev espeak-ng
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox x11-utils xdotool
  pulseaudio pulseaudio-utils sox libsox-fmt-mp3 python3
  clang libclang-rt-14-dev llvm
)
web_packages=(emscripten binaryen dpkg-dev chromium firefox-esr python3 python3-fonttools flac curl)
package_packages=(dpkg-dev file lintian desktop-file-utils shared-mime-info appstream man-db passwd util-linux)

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: $1 (run as root, or do it by hand)" >&2
    exit 1
  fi
}

if [ "${1:-}" = source ]; then
  [ $# -ge 3 ] || { echo "usage: $0 source DIR PACKAGE..." >&2; exit 2; }
  dest=$2
  shift 2
  need_root "source packages need a temporary deb-src line in /etc/apt/sources.list.d"
  # The machine's own package sources, as source lines; there only while the sources come
  # down, and apt forgets them again after.
  d=/etc/apt/sources.list.d
  cleanup() {
    rm -f "$d/korvane-src.sources" "$d/korvane-src.list"
    apt-get update -qq >/dev/null 2>&1 || true
  }
  trap cleanup EXIT
  if [ -f "$d/debian.sources" ]; then
    sed 's/^Types: *deb *$/Types: deb-src/' "$d/debian.sources" >"$d/korvane-src.sources"
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"$d/korvane-src.list"
  fi
  apt-get update -qq >/dev/null
  mkdir -p "$dest"
  . /etc/os-release
  for pkg in "$@"; do
    # The newest source first; a mirror that serves the security updates' binaries may lack
    # their sources, and then the release's own version is taken.
    (cd "$dest" && { apt-get source -qq -o APT::Sandbox::User=root --only-source "$pkg" >/dev/null 2>&1 ||
                     apt-get source -qq -o APT::Sandbox::User=root --only-source "$pkg/$VERSION_CODENAME" >/dev/null; })
  done
  exit 0
fi

[ "${1:-}" = web ] && packages+=("${web_packages[@]}")
[ "${1:-}" = package ] && packages+=("${package_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

need_root "missing packages: ${missing[*]}"
echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
