#!/usr/bin/env bash
# Builds the puzzle file fuzz target with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/, and runs it for the given
# number of seconds (60 by default) on a copy of the seed files in
# tests/fuzz/corpus. Fails on any crash, sanitizer report or broken property;
# the input that caused it is kept in build-fuzz/fuzz-artifacts/. The target
# opens the files through the main window on Qt's offscreen platform, so no
# display is needed.
#
# Says what it does: the building of the fuzz target (a few minutes the first time), then the
# fuzzing for the given time, each with a line every 20 seconds on how far it is, and one line when
# it is done; the build's output goes to build-fuzz/build.log and the fuzzer's to
# build-fuzz/fuzz.log, shown when something fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${QUOR_SAY_AS:-fuzz}
. "$top/scripts/lib.sh"
seconds=${1:-60}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
build="$top/build-fuzz"
mkdir -p "$build"
build_log="$build/build.log"
: >"$build_log"

say "building the fuzz target with clang and the sanitizers in build-fuzz/ (log: $build_log)"
CC=clang CXX=clang++ logged "$build_log" "configuring the fuzz build" \
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUOR_FUZZ=ON -DQUOR_BUILD_UI=ON -DQUOR_BUILD_TESTS=OFF -DQUOR_BUILD_BENCH=OFF
watched "$build_log" "building the fuzz target" ninja_count cmake --build "$build" --target quor_file_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$top"/tests/fuzz/corpus/* "$work/corpus/"
mkdir -p "$build/fuzz-artifacts"

# libFuzzer's status lines begin with "#" and the count of inputs tried so far.
fuzz_count() {
  local tried
  tried=$(sed -n 's/^#\([0-9][0-9]*\)[^0-9].*/\1/p' "$1" | tail -n 1)
  echo "${tried:-0} inputs tried"
}
say "fuzzing the file loader for $seconds s (log: $build/fuzz.log)"
: >"$build/fuzz.log"
status=0
UBSAN_OPTIONS=print_stacktrace=1 watch_run "$build/fuzz.log" "fuzzing" fuzz_count "$build/tests/fuzz/quor_file_fuzz" \
  -max_total_time="$seconds" -max_len=1024 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build/fuzz-artifacts/" "$work/corpus" || status=$?

if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY: [A-Za-z]+Sanitizer|runtime error:|broken property' "$build/fuzz.log"; then
  tail -40 "$build/fuzz.log" >&2
  say "FAILED (exit $status); the input is kept in $build/fuzz-artifacts/, the whole log is $build/fuzz.log" >&2
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$build/fuzz.log" | tail -n 1)
say "no crash in ${seconds} s, ${runs:-?} inputs tried (log: $build/fuzz.log)"
