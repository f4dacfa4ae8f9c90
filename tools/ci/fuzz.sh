#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build for a while (FUZZ_SECONDS each, 20 by default)
# on a copy of its committed corpus, with its dictionary where it has one (tests/fuzz/NAME.dict).
# A crash leaves its input in build-asan/fuzz-crashes/ and fails the run; turn it into a
# regression test. Needs tools/ci/sanitized.sh to have configured build-asan/.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
seconds=${FUZZ_SECONDS:-20}
targets=(config report high_scores keys picture replay)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tools/ci/lsan.supp:print_suppressions=0

cmake --build build-asan -j"$(nproc)" --target "${targets[@]/#/kv_fuzz_}" -- --no-print-directory >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-asan/fuzz-crashes
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp tests/fuzz/corpus/"$t"/* "$work/$t/"
  log="$work/$t.log"
  dict=()
  [ -f tests/fuzz/"$t".dict ] && dict=(-dict=tests/fuzz/"$t".dict)
  if ! build-asan/tests/fuzz/kv_fuzz_"$t" "$work/$t" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$root/build-asan/fuzz-crashes/$t-" >"$log" 2>&1; then
    tail -40 "$log"
    echo "fuzz: $t failed; its input is in build-asan/fuzz-crashes/" >&2
    exit 1
  fi
  echo "fuzz: $t $(awk '/stat::number_of_executed_units/ {print $2}' "$log") runs in $seconds s, no fault"
done
