#!/usr/bin/env bash
# The checking build of CI: clang with the address and undefined-behaviour sanitizers in
# build-asan/, taking the generated art from the ordinary build (run that first). Runs the game
# libraries' and the headless runner's tests there, plays the committed replays, then soaks
# every game for SOAK_SECONDS (60 by default). Any sanitizer report, broken invariant or replay
# that plays back differently fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tools/ci/lsan.supp:print_suppressions=0

CC=clang CXX=clang++ cmake -S . -B build-asan -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKV_SANITIZE=ON -DKV_ART_FROM="$root/build/korvane" >/dev/null
cmake --build build-asan -j"$(nproc)" --target kv_tests korvane-headless korvane-soak -- --no-print-directory >/dev/null
echo "sanitized: game library and runner tests"
# The generator is not built here (the art comes from the ordinary build, whose tests run it).
build-asan/tests/kv_tests --gtest_brief=1 --gtest_filter=-ArtgenOutput.*
echo "sanitized: committed replays"
bash tools/ci/verify_replays.sh build-asan/korvane/korvane-headless
echo "sanitized: soak"
build-asan/korvane/korvane-soak --seconds "${SOAK_SECONDS:-60}" --game all
