#!/usr/bin/env bash
# Measures how long quorvane-helper takes from its start until its window is
# mapped, and how much resident memory it then holds, side by side with a
# comparable GTK puzzle program from Debian: Keen from the sgt-puzzles
# package (/usr/games/sgt-keen), a number-placement puzzle on a grid divided
# into cages. Both run on
# the same Xvfb server (1024 x 768, 24 bits), one at a time, in the same runs;
# the order of the two alternates from run to run. Prints a table to stdout.
#
# Usage: scripts/measure-startup.sh [runs]      (7 runs by default)
#   QUOR_COMPARE=/usr/games/sgt-solo  compares with another sgt-puzzles program
#   QUOR_COMPARE=none                 measures quorvane-helper alone (before and after
#                                     a change of its own), installing nothing
#   QUOR_PROGRAM=path                 measures that build of quorvane-helper (a copy of an
#                                     earlier one, say) instead of build/app/quorvane-helper
#
# sgt-puzzles is NOT a dependency of quorvane-helper: the program, its build
# and its tests never use it, so scripts/setup.sh does not install it. Only
# this measurement needs it, and this script installs it itself, through
# apt-get, when it runs and finds it missing.
#
# How it measures, for each program in each run:
# - start: from just before the program is started until the X server reports
#   the program's top-level window mapped. The map is seen as it happens, as a
#   MapNotify event on the root window read from xev (polling xdotool or
#   xwininfo costs tens of milliseconds per look on a busy machine); the
#   window's name is checked afterwards. Without a window manager a mapped
#   window is a visible one (xdotool search --onlyvisible would find it).
#   Timestamps come from bash's EPOCHREALTIME, the clock of date +%s%N, read
#   without starting a process inside the measured interval.
# - memory: VmRSS from /proc/PID/status once the window is mapped and the
#   figure has settled (unchanged for 1 s, read every 100 ms, at most 10 s),
#   with RssAnon (the program's own heap and pictures) and RssFile (pages of
#   shared libraries and fonts) beside it.
# One run of each before the counted runs warms the disk cache.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
case "$runs" in
  '' | *[!0-9]* | 0) echo "usage: $0 [runs]" >&2; exit 2 ;;
esac
ours=${QUOR_PROGRAM:-$top/build/app/quorvane-helper}
compare=${QUOR_COMPARE:-/usr/games/sgt-keen}

if [ -z "${QUOR_MEASURE_INSIDE:-}" ]; then
  "$top/scripts/setup.sh"
  "$top/scripts/build.sh" quorvane-helper >/dev/null
  if [ "$compare" != none ] && [ ! -x "$compare" ]; then
    # Only for this comparison; see the top of this file.
    if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
    echo "measure-startup: installing sgt-puzzles for the comparison (not needed by the program)" >&2
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends sgt-puzzles >/dev/null
  fi
  [ "$compare" = none ] || [ -x "$compare" ] || { echo "measure-startup: $compare not found" >&2; exit 1; }
  export QUOR_MEASURE_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$runs"
fi

# ---------------------------------------------------------------------------
# Inside the Xvfb session.

log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Every map of a top-level window on this server, as it happens. xev prints
# a MapNotify as two lines: "MapNotify event, serial ..." and then
# "event 0x..., window 0x..., override NO".
coproc XEV { exec xev -root -event substructure; }
# xev has no way to say that it is listening; give it a moment to select the
# events before the first program starts (a missed map would end in a timeout).
sleep 1

now_us() { echo "${EPOCHREALTIME/./}"; }

# Drops what xev has reported so far (the ends of the last run).
drain_events() {
  local line
  while IFS= read -r -t 0.3 line <&"${XEV[0]}"; do :; done
}

# One run of one program: prints "start_ms vmrss_kb rssanon_kb rssfile_kb".
measure_once() {
  local title=$1 program=$2
  local t0 t1 pid line window name
  drain_events
  t0=$(now_us)
  "$program" >/dev/null 2>>"$log" &
  pid=$!
  while :; do
    if ! IFS= read -r -t 30 line <&"${XEV[0]}"; then
      echo "measure-startup: no window of $program within 30 s; its messages:" >&2
      cat "$log" >&2
      kill "$pid" 2>/dev/null || true
      return 1
    fi
    [[ $line == MapNotify* ]] || continue
    t1=$(now_us)
    IFS= read -r -t 5 line <&"${XEV[0]}" || continue
    [[ $line =~ window\ (0x[0-9a-f]+),\ override\ NO ]] || continue
    window=${BASH_REMATCH[1]}
    name=$(xdotool getwindowname "$window" 2>/dev/null || true)
    [ "$name" = "$title" ] && break
  done

  # Resident memory once it has settled.
  local rss previous="" same=0 i
  for ((i = 0; i < 100; i++)); do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    if [ "$rss" = "$previous" ]; then
      same=$((same + 1))
      [ "$same" -ge 10 ] && break
    else
      same=0
      previous=$rss
    fi
    sleep 0.1
  done
  local memory
  memory=$(awk '/^(VmRSS|RssAnon|RssFile):/ {printf " %s", $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(((t1 - t0) / 1000))$memory"
}

# Median, minimum and maximum of column $1 of the lines on stdin.
stats() {
  sort -n -k"$1","$1" | awk -v c="$1" '{v[NR] = $c} END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    print m, v[1], v[NR]
  }'
}

mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

# The sgt-puzzles programs call their window by the game's name: sgt-keen "Keen".
compare_title=$(basename "$compare")
compare_title=${compare_title#sgt-}
compare_title=${compare_title^}

declare -A results=([ours]="" [compare]="")
measure_once "quorvane-helper" "$ours" >/dev/null
[ "$compare" = none ] || measure_once "$compare_title" "$compare" >/dev/null
for ((r = 1; r <= runs; r++)); do
  if [ "$compare" = none ]; then
    order=(ours)
  elif ((r % 2)); then order=(ours compare); else order=(compare ours); fi
  for which in "${order[@]}"; do
    if [ "$which" = ours ]; then
      results[ours]+="$(measure_once "quorvane-helper" "$ours")"$'\n'
    else
      results[compare]+="$(measure_once "$compare_title" "$compare")"$'\n'
    fi
  done
done
kill "$XEV_PID" 2>/dev/null || true

version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "?"; }
echo "Start-up to a mapped window and resident memory once settled; Xvfb 1024x768x24, no window manager;"
echo "$runs runs of each, medians (minimum-maximum); memory in MiB."
echo "Qt $(version libqt6widgets6), GTK $(version libgtk-3-0), sgt-puzzles $(version sgt-puzzles)."
echo
echo "| program | start (ms) | VmRSS | RssAnon | RssFile |"
echo "|---|---|---|---|---|"
row() {
  local label=$1 data=$2
  local s s_min s_max rss rss_min rss_max anon file
  read -r s s_min s_max <<<"$(printf '%s' "$data" | grep . | stats 1)"
  read -r rss rss_min rss_max <<<"$(printf '%s' "$data" | grep . | stats 2)"
  read -r anon _ _ <<<"$(printf '%s' "$data" | grep . | stats 3)"
  read -r file _ _ <<<"$(printf '%s' "$data" | grep . | stats 4)"
  echo "| $label | $s ($s_min-$s_max) | $(mib "$rss") ($(mib "$rss_min")-$(mib "$rss_max")) |" \
    "$(mib "$anon") | $(mib "$file") |"
}
row "quorvane-helper" "${results[ours]}"
[ "$compare" = none ] || row "$(basename "$compare") (sgt-puzzles, GTK 3)" "${results[compare]}"
