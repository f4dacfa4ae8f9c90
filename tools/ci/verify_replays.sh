#!/usr/bin/env bash
# Plays every committed replay on the virtual clock and compares its state checksums with the
# recorded ones. A change to how the games behave fails here until its author records the
# replays again on purpose (tools/record_replays.sh, tools/record_bot_replays.sh) and says why.
#
#   tools/ci/verify_replays.sh [KORVANE_HEADLESS]
set -euo pipefail
cd "$(dirname "$0")/../.."
runner=${1:-build/korvane/korvane-headless}
started=$(date +%s%N)
for replay in tests/replays/*.kvr; do
  "$runner" --replay "$replay" --verify
  echo "replays: $replay plays back exactly"
done
echo "replays: all verified in $(( ($(date +%s%N) - started) / 1000000 )) ms"
