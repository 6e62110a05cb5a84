#!/usr/bin/env bash
# Configures and builds everything in build/ as the test command does: the program, the tests, the
# benchmarks, with compiler warnings as errors, in Release with debug information. Prints one line,
# and while Ninja builds a line every 20 seconds with the count of its steps done; the output of
# CMake and Ninja goes to build/build.log, shown only when the build fails.
# Usage: scripts/build.sh [TARGET...]   (everything by default)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${QUOR_SAY_AS:-build}
. "$top/scripts/lib.sh"

build="$top/build"
mkdir -p "$build"
log="$build/build.log"
: >"$log"
say "building ${*:-everything} in build/ (log: $log)"
logged "$log" "configuring" cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_WERROR=ON
targets=()
for target in "$@"; do targets+=(--target "$target"); done
watched "$log" "building" ninja_count cmake --build "$build" --parallel "${targets[@]}"
