#!/usr/bin/env bash
# Builds the Debian package into build-package/ (korvane_<version>_<arch>.deb) from the ordinary
# build in build/, which it brings up to date first.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/setup.sh package
cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" -- --no-print-directory >/dev/null
rm -rf build-package
if ! (cd build && cpack -G DEB -B "$PWD/../build-package" >cpack.log 2>&1); then
  cat build/cpack.log >&2
  exit 1
fi
rm -rf build-package/_CPack_Packages
ls build-package/korvane_*.deb
