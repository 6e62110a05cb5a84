#!/usr/bin/env bash
# Brings the English translation file translations/quorvane-helper_en.ts up to date with the
# sources: configures build/ when needed and builds the target update_translations, Qt's lupdate
# over every source file of the program. A new source string lands in the file as unfinished, a
# string the code no longer has leaves it. Then prints lupdate's summary and the strings that still
# wait for their English, which is written in the file's <translation> elements (by hand or with
# Qt Linguist); the test translations.complete passes once there are none.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${QUOR_SAY_AS:-update-translations}
. "$top/scripts/lib.sh"

build="$top/build"
ts="$top/translations/quorvane-helper_en.ts"
mkdir -p "$build"
log="$build/update-translations.log"
: >"$log"
say "running lupdate over the sources (log: $log)"
logged "$log" "configuring" cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_WERROR=ON
logged "$log" "lupdate" cmake --build "$build" --target update_translations
# lupdate's own lines: "Found N source text(s) (N new and N already existing)", "Removed N obsolete
# entries".
sed -n 's/^ *\(Found .*\|Removed .*\)$/\1/p' "$log" | while IFS= read -r line; do say "$line"; done

unfinished=$(awk '
  /<source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source) }
  /type="unfinished"/ { print source }
' "$ts")
if [ -z "$unfinished" ]; then
  say "every string has its English"
else
  say "write the English of these strings in translations/quorvane-helper_en.ts:"
  while IFS= read -r source; do say "  $source"; done <<<"$unfinished"
fi
