#!/usr/bin/env bash
# The progress lines of the scripts' long steps (scripts/lib.sh): while a step runs, watch_run says
# how far it is, with the count that the step's log shows in the tool's own form (Ninja's and
# CTest's status lines here), and then gives back the step's exit status. Each step below writes
# one status line at a time and goes on only once the line about it has been said, so the test
# waits on what is said, not on the clock.
# Usage: progress_test.sh LIB_SH
set -euo pipefail
lib=$1
name=progress
. "$lib"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "progress_test: $*" >&2
  exit 1
}

[ "$progress_every" -le 30 ] || fail "a line only every $progress_every s; at least one every half minute"
progress_every=1

said="$work/said"

# Waits, for at most 30 s, until the watcher has said the text.
wait_for() {
  local i
  for ((i = 0; i < 300; i++)); do
    grep -qF -- "$1" "$said" && return 0
    sleep 0.1
  done
  echo "never said: $1" >&2
  exit 1
}

# A step that writes each status line of its arguments, a status line and then the words that must
# be said about it, and ends with exit status 3.
step() {
  while [ $# -ge 2 ]; do
    echo "$1"
    wait_for "$2"
    shift 2
  done
  return 3
}

check() {
  local what=$1 count=$2
  shift 2
  : >"$said"
  : >"$work/log"
  local status=0
  watch_run "$work/log" "$what" "$count" step "$@" >"$said" || status=$?
  [ "$status" -eq 3 ] || fail "$what: exit status $status, not the step's 3"
  local expected=()
  while [ $# -ge 2 ]; do
    expected+=("progress: $what: $2 (")
    grep -qxF -- "$1" "$work/log" || fail "$what: the log lacks \"$1\""
    shift 2
  done
  # Every line said is a progress line, and they come in the order of the step.
  local line k=0
  while IFS= read -r line; do
    if [ "$k" -lt ${#expected[@]} ] && [[ $line == "${expected[k]}"* ]]; then
      k=$((k + 1))
    elif [ "$k" -eq 0 ] || [[ $line != "${expected[k - 1]}"* ]]; then
      fail "$what: unexpected line \"$line\""
    fi
  done <"$said"
  [ "$k" -eq ${#expected[@]} ] || fail "$what: said $(cat "$said")"
}

check building ninja_count \
  "[1/3] Building CXX object model/board.cpp.o" "1 of 3 steps done" \
  "[3/3] Linking CXX executable app/quorvane-helper" "3 of 3 steps done"
check testing ctest_count \
  "  1/482 Test   #1: packaging.install_layout ....   Passed    0.50 sec" "1 of 482 tests done" \
  " 12/482 Test  #12: Names/FileNameBytes.ComeBackWhole/ByteFF ....   Passed    0.01 sec" "12 of 482 tests done"
check updating apt_update_count \
  "Hit:1 http://deb.debian.org/debian bookworm InRelease" "1 lists read" \
  "Get:2 http://deb.debian.org/debian bookworm-updates InRelease [52.1 kB]" "2 lists read"
# An install of two packages: downloaded, unpacked and set up as dpkg reports them, then what dpkg
# still does once all are set up.
apt_total=2
apt_skip=0
check installing apt_count \
  "Get:1 http://deb.debian.org/debian bookworm/main amd64 libfoo1 amd64 1.0-1 [10 kB]" \
  "1 of 2 packages downloaded, 0 unpacked, 0 set up" \
  "Get:2 http://deb.debian.org/debian bookworm/main amd64 bar amd64 2.0-1 [20 kB]" \
  "2 of 2 packages downloaded, 0 unpacked, 0 set up" \
  "Unpacking libfoo1:amd64 (1.0-1) ..." "2 of 2 packages downloaded, 1 unpacked, 0 set up" \
  "Unpacking bar (2.0-1) ..." "2 of 2 packages downloaded, 2 unpacked, 0 set up" \
  "Setting up libfoo1:amd64 (1.0-1) ..." "2 of 2 packages downloaded, 2 unpacked, 1 set up" \
  "Setting up bar (2.0-1) ..." "2 of 2 packages downloaded, 2 unpacked, 2 set up" \
  "Processing triggers for man-db (2.11.2-2) ..." "all 2 packages set up, processing triggers for man-db"
echo "progress_test: the progress lines come as the steps go"
