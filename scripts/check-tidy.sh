#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) on the program's sources in model/, file/, picture/,
# texts/, paper/, ui/ and app/, with the compile commands of build/ (scripts/build.sh makes them), one clang-tidy for each
# processor core at a time. Any warning fails. While it runs, a line every 20 seconds says how many
# sources are done.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${QUOR_SAY_AS:-check-tidy}
. "$top/scripts/lib.sh"
build="$top/build"
[ -f "$build/compile_commands.json" ] || { say "no $build/compile_commands.json: run scripts/build.sh first" >&2; exit 1; }

log="$build/tidy.log"
mapfile -t sources < <(cd "$top" && project_files 'model/*.cpp' 'file/*.cpp' 'picture/*.cpp' 'texts/*.cpp' 'paper/*.cpp' 'ui/*.cpp' 'app/*.cpp')
[ ${#sources[@]} -gt 0 ] || { say "found no sources under $top" >&2; exit 1; }
jobs=$(nproc)
say "clang-tidy on ${#sources[@]} sources, $jobs at a time (log: $log)"
# run-clang-tidy writes the command line of each source that it is done with; Python is told not to
# hold its output back, so that the log shows them as they come.
tidy_count() { echo "$(grep -c '^[^ ]*clang-tidy[^ ]* .* -p=' "$1" || true) of ${#sources[@]} sources done"; }
: >"$log"
export PYTHONUNBUFFERED=1
status=0
cd "$top"
watch_run "$log" "clang-tidy" tidy_count run-clang-tidy -quiet -p "$build" -j "$jobs" "${sources[@]}" || status=$?
if [ "$status" -ne 0 ] || grep -q 'warning:' "$log"; then
  grep -E 'warning:|error:' "$log" | sort -u >&2 || tail -n 40 "$log" >&2
  say "clang-tidy found something; the whole log is $log" >&2
  exit 1
fi
