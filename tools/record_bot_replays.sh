#!/usr/bin/env bash
# Records the two bot replays of tests/replays/ again: a whole main-game and a whole extra-game
# mission flown by the headless bot in no-death mode, to victory, on the shipped data files.
set -euo pipefail
cd "$(dirname "$0")/.."
runner=build/korvane/korvane-headless
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for game in main extra; do
  rm -rf "${data:?}"/* && cp build/korvane/custom.cfg build/korvane/HiScore.txt build/korvane/data.dat "$data/"
  "$runner" --dir "$data" --game "$game" --play --bot --nodeath --seed 7 --record "tests/replays/bot-$game-victory.kvr"
  grep '^mission' "tests/replays/bot-$game-victory.kvr"
done
