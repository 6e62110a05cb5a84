# Shared by the scripts: a few plain lines on what they do, with the output of the tools in a log
# file that is shown only when something fails. Sourced; the script sets `name` first.

# say TEXT: one line of narration, "name: TEXT".
say() { echo "$name: $*"; }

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
