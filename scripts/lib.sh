# Shared by the scripts: a few plain lines on what they do, with the output of the tools in a log
# file that is shown only when something fails. Sourced; the script sets `name` first.

# say TEXT: one line of narration, "name: TEXT".
say() { echo "$name: $*"; }

# The seconds between two progress lines of a long step: at least one every half minute.
progress_every=20

# project_files PATTERN...: the project's files whose paths match the patterns (git's pathspecs, such
# as '*.cpp' or 'ui/*.cpp', where * matches a / too), one a line, run from the top of the tree. In a
# git checkout git lists them (tracked and new, not ignored); in an unpacked copy without git they
# are found on disk, leaving out what .gitignore leaves out at the top: the build folders, .cache
# (and .git).
project_files() {
  if command -v git >/dev/null 2>&1 && [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
    git ls-files --cached --others --exclude-standard -- "$@"
    return
  fi
  local names=() pattern
  for pattern in "$@"; do names+=(-o -path "./$pattern"); done
  find . \( -path './build*' -o -path './.git' -o -path './.cache' \) -prune -o -type f \( "${names[@]:1}" \) -print |
    sed 's|^\./||' | LC_ALL=C sort
}

# logged LOG WHAT COMMAND...: runs the command with its output appended to LOG. When it fails,
# shows the end of LOG and stops the script, saying what failed.
logged() {
  local log=$1 what=$2
  shift 2
  if ! "$@" >>"$log" 2>&1; then
    tail -n 60 "$log" >&2
    say "$what failed; the whole log is $log" >&2
    exit 1
  fi
}

# watch_run LOG WHAT COUNT COMMAND...: runs the command with its output appended to LOG, and while
# it runs, says every $progress_every seconds how far it is: "name: WHAT: " and what the function
# COUNT prints when given LOG (a count of what is done), with the time taken so far. Returns the
# command's exit status.
watch_run() {
  # (counter, not count: the COUNT function may read a count of its caller's)
  local log=$1 what=$2 counter=$3
  shift 3
  local start=$SECONDS last=$SECONDS status=0 pid
  "$@" >>"$log" 2>&1 &
  pid=$!
  # Bash takes note of the command's end at once, so the look with kill -0 fails from then on.
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    if ((SECONDS - last >= progress_every)) && kill -0 "$pid" 2>/dev/null; then
      last=$SECONDS
      say "$what: $("$counter" "$log") ($((SECONDS - start)) s)"
    fi
  done
  wait "$pid" || status=$?
  return "$status"
}

# watched LOG WHAT COUNT COMMAND...: watch_run, and when the command fails, as logged: the end of
# LOG, what failed, and the script stops.
watched() {
  local log=$1 what=$2
  if ! watch_run "$@"; then
    tail -n 60 "$log" >&2
    say "$what failed; the whole log is $log" >&2
    exit 1
  fi
}

# Counts for watched, each read from the log of its tool:
# ninja's last "[n/m]" status line, as "n of m steps done";
ninja_count() {
  local last
  last=$(sed -n 's/^\[\([0-9]*\)\/\([0-9]*\)\].*/\1 of \2/p' "$1" | tail -n 1)
  echo "${last:-0 of ?} steps done"
}
# the tests that CTest has finished ("n/m Test #k: ..."), as "n of m tests done";
ctest_count() {
  local last
  last=$(sed -n 's/^ *\([0-9]*\)\/\([0-9]*\) Test  *#.*/\1 of \2/p' "$1" | tail -n 1)
  echo "${last:-0 of ?} tests done"
}
# the package lists that apt-get update has read, each "Get:", "Hit:" or "Ign:" in its log;
apt_update_count() { echo "$(grep -cE '^(Get|Hit|Ign):' "$1" || true) lists read"; }
# the packages of an install, from apt-get's log: apt-get says "Get:" once for each package it
# downloads, dpkg "Unpacking" once for each package it unpacks and "Setting up" once for each it
# has set up, as "n of m packages downloaded, n unpacked, n set up"; once every package is set up,
# what dpkg still does ("processing triggers for man-db"). The caller sets apt_total to the
# packages of the install and apt_skip to the lines of the log that come before it.
apt_count() {
  local install trigger
  install=$(tail -n "+$((${apt_skip:-0} + 1))" "$1")
  local got unpacked set_up
  got=$(grep -c '^Get:' <<<"$install" || true)
  unpacked=$(grep -c '^Unpacking ' <<<"$install" || true)
  set_up=$(grep -c '^Setting up ' <<<"$install" || true)
  if [ "$set_up" -ge "${apt_total:-0}" ] && [ "$set_up" -gt 0 ]; then
    trigger=$(sed -n 's/^Processing triggers for \([^ ]*\).*/\1/p' <<<"$install" | tail -n 1)
    if [ -n "$trigger" ]; then
      echo "all $set_up packages set up, processing triggers for $trigger"
      return
    fi
  fi
  echo "$got of ${apt_total:-?} packages downloaded, $unpacked unpacked, $set_up set up"
}
