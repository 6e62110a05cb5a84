#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, and runs each for the given
# number of seconds (30 by default): the puzzle file loader on a copy of the
# seed files in tests/fuzz/corpus, the picture reader on those in
# tests/fuzz/picture_corpus. Fails on any crash, sanitizer report or broken
# property; the input that caused it is kept in build-fuzz/fuzz-artifacts/.
# The file target opens the files through the main window on Qt's offscreen
# platform, so no display is needed.
#
# Says what it does: the building of the fuzz targets (a few minutes the first time), then the
# fuzzing of each for the given time, each with a line every 20 seconds on how far it is, and one
# line when it is done; the build's output goes to build-fuzz/build.log and each fuzzer's to
# build-fuzz/<target>.log, shown when something fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${QUOR_SAY_AS:-fuzz}
. "$top/scripts/lib.sh"
seconds=${1:-30}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
build="$top/build-fuzz"
mkdir -p "$build"
build_log="$build/build.log"
: >"$build_log"

say "building the fuzz targets with clang and the sanitizers in build-fuzz/ (log: $build_log)"
CC=clang CXX=clang++ logged "$build_log" "configuring the fuzz build" \
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUOR_FUZZ=ON -DQUOR_BUILD_UI=ON -DQUOR_BUILD_TESTS=OFF -DQUOR_BUILD_BENCH=OFF
watched "$build_log" "building the fuzz targets" ninja_count cmake --build "$build" --target quor_file_fuzz quor_picture_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/fuzz-artifacts"

# libFuzzer's status lines begin with "#" and the count of inputs tried so far.
fuzz_count() {
  local tried
  tried=$(sed -n 's/^#\([0-9][0-9]*\)[^0-9].*/\1/p' "$1" | tail -n 1)
  echo "${tried:-0} inputs tried"
}

# fuzz TARGET WHAT CORPUS MAX_LEN: runs one target for $seconds on a copy of its seeds.
fuzz() {
  local target=$1 what=$2 corpus=$3 max_len=$4 log="$build/$1.log" status=0
  mkdir "$work/$target"
  cp "$top/tests/fuzz/$corpus"/* "$work/$target/"
  say "fuzzing $what for $seconds s (log: $log)"
  : >"$log"
  UBSAN_OPTIONS=print_stacktrace=1 watch_run "$log" "fuzzing" fuzz_count "$build/tests/fuzz/$target" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/" "$work/$target" || status=$?
  if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY: [A-Za-z]+Sanitizer|runtime error:|broken property' "$log"; then
    tail -40 "$log" >&2
    say "$target FAILED (exit $status); the input is kept in $build/fuzz-artifacts/, the whole log is $log" >&2
    exit 1
  fi
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  say "$what: no crash in ${seconds} s, ${runs:-?} inputs tried"
}

# fontconfig's configuration, loaded once when the window first measures a text, is no leak of ours.
LSAN_OPTIONS=suppressions="$top/tests/fuzz/lsan.supp" fuzz quor_file_fuzz "the file loader" corpus 1024
# Leaks are Qt's and OpenCV's caches, kept for the process's life.
ASAN_OPTIONS=detect_leaks=0 fuzz quor_picture_fuzz "the picture reader" picture_corpus 20000
