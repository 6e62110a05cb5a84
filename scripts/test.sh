#!/usr/bin/env bash
# The test command: installs everything the project needs, checks the sources' format, builds
# everything in build/ with compiler warnings as errors, runs clang-tidy on the program's sources,
# runs every test through CTest, builds the program as the run command does (scripts/build-app.sh),
# fuzzes the opening of puzzle files and the picture reader for 30 s each (scripts/fuzz.sh) and
# makes the Debian package
# in build/. Arguments go to ctest
# (for example -L packaging). Prints a few lines on what it does, and during each long step a line at
# least every half minute with a count of what is done, and ends with "test: N passed, N failed";
# the output of the tools goes to log files, shown when something fails.
# Exits non-zero when anything fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=test
. "$top/scripts/lib.sh"

QUOR_SAY_AS=test QUOR_SETUP_LOG="$top/build/setup.log" "$top/scripts/setup.sh" test
QUOR_SAY_AS=test "$top/scripts/check-format.sh"
QUOR_SAY_AS=test "$top/scripts/build.sh"
QUOR_SAY_AS=test "$top/scripts/check-tidy.sh"
build="$top/build"

log="$build/ctest.log"
count=$(cd "$build" && ctest -N "$@" 2>/dev/null | sed -n 's/^Total Tests: \([0-9]*\)$/\1/p')
say "running $count tests (log: $log)"
: >"$log"
status=0
(cd "$build" && watch_run "$log" "testing" ctest_count ctest --output-on-failure --timeout 600 "$@") || status=$?

# ctest's summary: "100% tests passed, 0 tests failed out of 211"; skipped tests are listed under
# "The following tests did not run:" with "(Skipped)".
total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
failed=$(sed -n 's/.* tests passed, \([0-9]*\) tests\{0,1\} failed out of .*/\1/p' "$log" | tail -n 1)
skipped=$(grep -c '(Skipped)$' "$log" || true)
if [ -z "$total" ] || [ -z "$failed" ]; then
  tail -n 60 "$log" >&2
  say "ctest ended without its summary (exit $status); the whole log is $log" >&2
  exit 1
fi
closing="$((total - failed - skipped)) passed, $failed failed"
[ "$skipped" -eq 0 ] || closing+=", $skipped skipped"
if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ]; then
  # The log without the start lines and the lines of the tests that passed: the failures' output
  # and the summary.
  grep -vE '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$' "$log" >&2 || true
  say "$closing"
  exit 1
fi

QUOR_SAY_AS=test "$top/scripts/build-app.sh"

QUOR_SAY_AS=test "$top/scripts/fuzz.sh" 30

deb=$("$top/scripts/package.sh" "$build")
say "made the package ${deb#"$top"/}"
say "$closing"
