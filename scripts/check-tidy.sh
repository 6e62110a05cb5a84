#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) on the program's sources in model/, file/, picture/, ui/ and
# app/, with the compile commands of build/ (scripts/build.sh makes them). Any warning fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${QUOR_SAY_AS:-check-tidy}
. "$top/scripts/lib.sh"
build="$top/build"
[ -f "$build/compile_commands.json" ] || { say "no $build/compile_commands.json: run scripts/build.sh first" >&2; exit 1; }

log="$build/tidy.log"
mapfile -t sources < <(cd "$top" && git ls-files --cached --others --exclude-standard -- 'model/*.cpp' 'file/*.cpp' 'picture/*.cpp' 'ui/*.cpp' 'app/*.cpp')
[ ${#sources[@]} -gt 0 ] || { say "git listed no sources: is this a git checkout, with git installed?" >&2; exit 1; }
say "clang-tidy on ${#sources[@]} sources (log: $log)"
status=0
(cd "$top" && run-clang-tidy -quiet -p "$build" -j "$(nproc)" "${sources[@]}") >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -q 'warning:' "$log"; then
  grep -E 'warning:|error:' "$log" | sort -u >&2 || tail -n 40 "$log" >&2
  say "clang-tidy found something; the whole log is $log" >&2
  exit 1
fi
