#!/usr/bin/env bash
# Packs every WAV sound effect of a folder losslessly as FLAC, under its own name (the browser
# build's sound library tells them by their contents); a fifth of the download of the sounds.
#   flac_sounds.sh FOLDER
set -euo pipefail
command -v flac >/dev/null || { echo "flac_sounds: flac is not installed (tools/setup.sh web)" >&2; exit 1; }
find "$1" -name '*.wav' -type f -print0 | while IFS= read -r -d '' wav; do
  flac --silent --best --verify --force -o "$wav.flac" "$wav"
  mv "$wav.flac" "$wav"
done
