#!/usr/bin/env bash
# Takes the README's screenshots: starts the program on an Xvfb server of its
# own, works through a 15 x 10 puzzle of the test data (one that the program's
# generator made) with the mouse and the keyboard as a user would (xdotool),
# and saves a picture of just the window at each stage into docs/images/:
#   grid.png    grid mode, every wall of the puzzle drawn with the mouse;
#   digits.png  digits mode, the given digits typed, "opties" ticked;
#   play.png    play mode in the middle of the solve, after a run of hint
#               clicks, with the green and red frames of a hint on the board;
#   chain.png   deeper help showing a what-if's chain on a deep 15 x 10 puzzle,
#               which the help pages carry in themselves as well.
#
# Usage: scripts/screenshots.sh [puzzle id]     (basic-15x10-2 by default)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
puzzle=${1:-basic-15x10-2}

if [ -z "${QUOR_SHOTS_INSIDE:-}" ]; then
  "$top/scripts/setup.sh"
  "$top/scripts/build.sh" quorvane-helper >/dev/null
  export QUOR_SHOTS_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$puzzle"
fi

# ---------------------------------------------------------------------------
# Inside the Xvfb session.

fail() {
  echo "screenshots: $*" >&2
  exit 1
}

line=$(awk -F'\t' -v id="$puzzle" '$1 == id' "$top/tests/data/puzzles.tsv")
[ -n "$line" ] || fail "no puzzle $puzzle in tests/data/puzzles.tsv"
IFS=$'\t' read -r _ width height givens layout _ <<<"$line"
# The board keeps the place the window gives it at start (8, 128) as long as
# the size stays at 15 x 10; other sizes would move it.
if [ "$width" != 15 ] || [ "$height" != 10 ]; then fail "$puzzle is not a 15 x 10 puzzle"; fi
cells=$((width * height))
boardLeft=8
boardTop=128

# The givens, run-length coded: a digit is a cell with that given, a letter
# a to z stands for 1 to 26 empty cells.
given=()
for ((k = 0; k < ${#givens}; k++)); do
  ch=${givens:k:1}
  case $ch in
    [1-5]) given+=("$ch") ;;
    [a-z])
      n=$(($(printf '%d' "'$ch") - 96))
      for ((j = 0; j < n; j++)); do given+=(0); done
      ;;
    *) fail "bad givens of $puzzle" ;;
  esac
done
[ "${#given[@]}" -eq "$cells" ] || fail "the givens of $puzzle do not fill the board"

out="$top/docs/images"
mkdir -p "$out"
work=$(mktemp -d)
# The README shows the Dutch window, whatever the language of the desktop that runs this.
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$top/build/app/quorvane-helper" 2>"$work/messages" &
app=$!
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
window=$(xdotool search --sync --onlyvisible --name '^quorvane-helper$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"

# Pixels of the window for a cell (numbered from 0 here) and a place in it.
cellX() { echo $((boardLeft + 48 * ($1 % width) + $2)); }
cellY() { echo $((boardTop + 48 * ($1 / width) + $2)); }

# Where the pointer rests while a picture is taken: on the window, away from
# the board (no hover frame) and from the buttons (no pop-up hint).
rest() { xdotool mousemove --window "$window" 600 40; }

capture() { import -window "$window" "$1"; }

# Waits until the window shows the same picture twice in a row, 0.2 s apart:
# the program has handled everything it was sent.
settle() {
  local before after tries
  capture "$work/settle.png"
  before=$(md5sum <"$work/settle.png")
  for ((tries = 0; tries < 150; tries++)); do
    sleep 0.2
    capture "$work/settle.png"
    after=$(md5sum <"$work/settle.png")
    [ "$after" = "$before" ] && return 0
    before=$after
  done
  fail "the window never settled"
}

# A picture of the window, small: 256 colours are plenty for it.
save() {
  rest
  settle
  capture "$work/shot.png"
  convert "$work/shot.png" -strip -colors 256 "PNG8:$out/$1"
  echo "screenshots: $out/$1"
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Grid mode: one stroke along every inner side between two groups, as the
# user draws them: in the right edge zone of the left cell, in the bottom
# edge zone of the upper cell.
strokes=()
for ((i = 0; i < cells; i++)); do
  c=$((i % width))
  r=$((i / width))
  if ((c < width - 1)) && [ "${layout:i:1}" != "${layout:i+1:1}" ]; then
    strokes+=(mousemove --window "$window" "$(cellX $i 30)" "$(cellY $i 20)" mousedown 1
      mousemove --window "$window" "$(cellX $i 45)" "$(cellY $i 20)" mouseup 1)
  fi
  if ((r < height - 1)) && [ "${layout:i:1}" != "${layout:i+width:1}" ]; then
    strokes+=(mousemove --window "$window" "$(cellX $i 24)" "$(cellY $i 30)" mousedown 1
      mousemove --window "$window" "$(cellX $i 24)" "$(cellY $i 45)" mouseup 1)
  fi
done
xdotool "${strokes[@]}"
save grid.png

# Digits mode: "cijfers", "opties" ticked, then the givens typed cell by
# cell; the cursor starts on the first cell and moves on with the right arrow.
click 276 22
click 328 72
xdotool windowfocus --sync "$window"
keys=()
for ((i = 0; i < cells; i++)); do
  [ "${given[i]}" = 0 ] || keys+=("${given[i]}")
  keys+=(Right)
done
xdotool key --delay 5 "${keys[@]}"
save digits.png

# Play mode: "zoek..", then "hint" a hundred times (each click carries out
# the hint before and shows the next), then one click at a time until a hint
# with frames is on the board: its green frames hold RGB (0, 224, 0).
click 356 22
xdotool mousemove --window "$window" 516 78 click --repeat 100 --delay 20 1
framed=no
for ((n = 0; n < 100; n++)); do
  xdotool mousemove --window "$window" 516 78 click 1
  rest
  settle
  green=$(convert "$work/settle.png" -alpha off -fill black +opaque 'rgb(0,224,0)' \
    -format '%[fx:mean>0?1:0]' info:)
  if [ "$green" = 1 ]; then
    framed=yes
    break
  fi
done
[ "$framed" = yes ] || fail "no hint with frames came up"
save play.png

# A chain: a deep 15 x 10 puzzle that the command line makes (seed 19: its
# hints come to a what-if whose chain places four digits), opened in play mode
# at start; "opties" ticked, then "hint" until a what-if shows a chain of
# several placed digits: their blue, RGB (0, 96, 224), covers many pixels.
kill "$app"
wait "$app" 2>/dev/null || true
"$top/build/app/quorvane-helper" --new deep --size 15x10 --seed 19 "$work/quor_chain" >/dev/null
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$top/build/app/quorvane-helper" \
  "$work/quor_chain" 2>>"$work/messages" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^quorvane-helper:' | head -n 1)
[ -n "$window" ] || fail "the window with the deep puzzle did not appear"
click 328 72
chained=no
for ((n = 0; n < 400; n++)); do
  xdotool mousemove --window "$window" 516 78 click 1
  rest
  settle
  blue=$(convert "$work/settle.png" -alpha off -fill black +opaque 'rgb(0,96,224)' -fill white \
    -opaque 'rgb(0,96,224)' -format '%[fx:mean*w*h]' info:)
  if [ "${blue%.*}" -ge 380 ]; then
    chained=yes
    break
  fi
done
[ "$chained" = yes ] || fail "no chain of several digits came up"
save chain.png
# The help pages load nothing from outside themselves: they carry the picture
# in the img element with the id chain-picture, as a data address.
data="data:image/png;base64,$(base64 -w 0 "$out/chain.png")"
for page in "$top/help/quor-ned.html" "$top/help/quor-eng.html"; do
  perl -0pi -e 's{(<img id="chain-picture" src=")[^"]*(")}{$1'"$data"'$2}' "$page"
done

if [ -s "$work/messages" ]; then
  echo "screenshots: the program said:" >&2
  cat "$work/messages" >&2
fi
