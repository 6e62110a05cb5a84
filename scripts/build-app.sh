#!/usr/bin/env bash
# Builds the program alone in build-app/, as the run command does: no tests and no benchmarks,
# compiler warnings do not stop it, and no debug information, which roughly halves the build.
# The test command runs it too, so a change that breaks this build is caught there. Prints one
# line, and while Ninja builds a line every 20 seconds with the count of its steps done; the output
# of CMake and Ninja goes to build-app/build.log, shown only when the build fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${QUOR_SAY_AS:-build-app}
. "$top/scripts/lib.sh"

build="$top/build-app"
mkdir -p "$build"
log="$build/build.log"
: >"$log"
say "building the program in build-app/ (log: $log)"
logged "$log" "configuring" cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DQUOR_BUILD_TESTS=OFF -DQUOR_BUILD_BENCH=OFF -DQUOR_WERROR=OFF
watched "$log" "building" ninja_count cmake --build "$build" --parallel --target quorvane-helper
