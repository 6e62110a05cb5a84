#!/usr/bin/env bash
# Builds the puzzle file fuzz target with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/, and runs it for the given
# number of seconds (60 by default) on a copy of the seed files in
# tests/fuzz/corpus. Fails on any crash, sanitizer report or broken property;
# the input that caused it is kept in build-fuzz/fuzz-artifacts/. The target
# opens the files through the main window on Qt's offscreen platform, so no
# display is needed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
build="$top/build-fuzz"

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUOR_FUZZ=ON -DQUOR_BUILD_UI=ON -DQUOR_BUILD_TESTS=OFF -DQUOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target quor_file_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$top"/tests/fuzz/corpus/* "$work/corpus/"
mkdir -p "$build/fuzz-artifacts"

set +e
UBSAN_OPTIONS=print_stacktrace=1 "$build/tests/fuzz/quor_file_fuzz" \
  -max_total_time="$seconds" -max_len=1024 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build/fuzz-artifacts/" "$work/corpus" >"$build/fuzz.log" 2>&1
status=$?
set -e

grep -E '^Done |^puzzle file fuzz: [0-9]+ inputs|stat::number_of_executed_units|stat::average_exec_per_sec' "$build/fuzz.log" || true
if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY: [A-Za-z]+Sanitizer|runtime error:|broken property' "$build/fuzz.log"; then
  echo "fuzz: FAILED (exit $status); see $build/fuzz.log" >&2
  tail -40 "$build/fuzz.log" >&2
  exit 1
fi
echo "fuzz: no crash in ${seconds}s; log in $build/fuzz.log"
