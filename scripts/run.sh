#!/usr/bin/env bash
# The run command: installs what building and running the program needs, builds the program alone
# in build-app/ (scripts/build-app.sh: no tests, no benchmarks, compiler warnings do not stop it)
# and starts it. Arguments go to the program: scripts/run.sh quor_puzzle opens that puzzle file at
# start.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=run
. "$top/scripts/lib.sh"

QUOR_SAY_AS=run QUOR_SETUP_LOG="$top/build-app/setup.log" "$top/scripts/setup.sh" app

QUOR_SAY_AS=run "$top/scripts/build-app.sh"

say "starting quorvane-helper; close its window to end"
status=0
"$top/build-app/app/quorvane-helper" "$@" || status=$?
if [ "$status" -eq 0 ]; then
  say "quorvane-helper ended"
else
  say "quorvane-helper stopped with exit code $status"
fi
exit "$status"
