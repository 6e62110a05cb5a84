#!/usr/bin/env bash
# Checks that the translation file is complete: lupdate, run over the sources as the target
# update_translations runs it but on a copy of the file, finds no new string and drops no obsolete
# one, and lrelease then compiles every string as finished. Reads the two tools' own reports; on a
# failure it names the strings concerned and how to bring the file up to date.
# Usage: check_translations.sh LUPDATE LRELEASE SOURCES_LIST TS_FILE -- LUPDATE_OPTIONS...
set -euo pipefail

lupdate=$1 lrelease=$2 sources=$3 ts=$4
shift 4
[ "${1:-}" = -- ] && shift
options=("$@")

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[ -f "$ts" ] || { echo "FAIL: no translation file $ts" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/$(basename "$ts")
cp "$ts" "$copy"

# lupdate's report, for example:
#   Scanning directory '...'...          (or the files one by one)
#   Updating 'x.ts'...
#       Found 33 source text(s) (0 new and 33 already existing)
#       Removed 1 obsolete entries
if ! report=$("$lupdate" "${options[@]}" "@$sources" -ts "$copy" 2>&1); then
  echo "$report" >&2
  echo "FAIL: lupdate failed" >&2
  exit 1
fi
echo "lupdate: $report"
found=$(sed -n 's/.*Found \([0-9]*\) source text(s) (\([0-9]*\) new and \([0-9]*\) already existing).*/\1 \2 \3/p' \
  <<<"$report")
[ -n "$found" ] || fail "lupdate's report has no line \"Found N source text(s) (N new and N already existing)\""
read -r total new existing <<<"${found:-0 0 0}"
[ "$total" -gt 0 ] || fail "lupdate found no source text in the sources"
[ "$new" -eq 0 ] || fail "lupdate found $new new source text(s) that the translation file lacks"
obsolete=$(sed -n 's/.*Removed \([0-9]*\) obsolete entr.*/\1/p' <<<"$report")
[ -z "$obsolete" ] || [ "$obsolete" -eq 0 ] ||
  fail "the translation file keeps $obsolete string(s) that the sources no longer have"
if ! cmp -s "$ts" "$copy"; then
  fail "lupdate changes the translation file; the differences:"
  diff "$ts" "$copy" >&2 || true
fi

# lrelease's report, for example:
#   Updating 'x.qm'...
#       Generated 33 translation(s) (33 finished and 0 unfinished)
#       Ignored 2 untranslated source text(s)
if ! report=$("$lrelease" "$copy" -qm "$scratch/check.qm" 2>&1); then
  echo "$report" >&2
  echo "FAIL: lrelease failed" >&2
  exit 1
fi
echo "lrelease: $report"
generated=$(sed -n 's/.*Generated \([0-9]*\) translation(s) (\([0-9]*\) finished and \([0-9]*\) unfinished).*/\1 \2 \3/p' \
  <<<"$report")
[ -n "$generated" ] || fail "lrelease's report has no line \"Generated N translation(s) (N finished and N unfinished)\""
read -r made finished unfinished <<<"${generated:-0 0 0}"
[ "$unfinished" -eq 0 ] || fail "$unfinished translation(s) are unfinished"
untranslated=$(sed -n 's/.*Ignored \([0-9]*\) untranslated source text(s).*/\1/p' <<<"$report")
[ -z "$untranslated" ] || [ "$untranslated" -eq 0 ] || fail "$untranslated source text(s) have no translation"
[ "$finished" -eq "$total" ] || fail "lrelease finished $finished translation(s) of the $total source texts"

if [ "$failures" -ne 0 ]; then
  # The strings without a finished translation, as lupdate left them in the copy.
  unfinished_sources=$(awk '
    /<source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source) }
    /type="unfinished"/ { print "  " source }
  ' "$copy")
  if [ -n "$unfinished_sources" ]; then
    echo "strings without a finished English translation:" >&2
    echo "$unfinished_sources" >&2
  fi
  echo "$failures check(s) failed: run scripts/update-translations.sh, then write the English of every" \
    "unfinished string in $(basename "$ts")" >&2
  exit 1
fi
echo "all $total source texts have a finished translation"
