#!/usr/bin/env bash
# Checks the offline help page: it must open without a network or other files, its table of contents
# must lead somewhere, and it must use the program's own texts, which the user sees in the window.
# Usage: check_help.sh HELP_PAGE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"

page=$1
[ -f "$page" ] || { echo "FAIL: no help page at $page" >&2; exit 1; }

iconv -f UTF-8 -t UTF-8 "$page" >/dev/null 2>&1 || fail "the page is not valid UTF-8"
grep -qi '<meta charset="utf-8">' "$page" || fail "the page does not declare its UTF-8 encoding"
grep -q '<html lang="nl">' "$page" || fail "the page does not declare Dutch as its language"

# Self-contained: every link and source stays inside the page.
while IFS= read -r ref; do
  value=${ref#*=\"}
  value=${value%\"}
  case $value in
    \#?*) ;;
    *) fail "reference leaves the page: $ref" ;;
  esac
done < <(grep -oiE '(href|src|srcset|action|data|poster)="[^"]*"' "$page")
if grep -qiE "(href|src)=[^\"]|url\(|@import|<(link|script|iframe|object|embed|img)[ >]" "$page"; then
  fail "the page loads or links something outside itself:"
  grep -niE "(href|src)=[^\"]|url\(|@import|<(link|script|iframe|object|embed|img)[ >]" "$page" >&2
fi

# Every in-page link has its target.
while IFS= read -r anchor; do
  grep -q "id=\"$anchor\"" "$page" || fail "link #$anchor has no target"
done < <(grep -oE 'href="#[^"]+"' "$page" | sed 's/^href="#//; s/"$//' | sort -u)

# The window's texts, exactly as the program shows them (blanks included; written as they stand in
# the HTML source, so ">" appears as "&gt;").
texts=(
  "open" "save" "rooster" "cijfers" "zoek.." "help" "horizontaal" "vertikaal"
  "opties" "waarschuwingen" "hint" "reset opts." "clear"
  "open new game from disc" "save game on disc" "draw new grid" "add new digits" "play game"
  "open help file" "show field options" "show warnings" "process/find hint"
  "reset options in fields"
  "teken lijnen, klik DIGIT" "cijfers toevoegen(?), klik PLAY" "zoek oplossing.."
  "Puzzel is opgelost. Gefeliciteerd !" "Gefeliciteerd ! (3 hints)"
  "fout: teveel groepen" "fout: groep &gt; 5"
  "geen opties in veld </span>" "optie 2 mist in groep </span>"
  "enkele optie 3" "enige veld voor optie 4" "selecteer OPTIES voor meer hulp"
  "klik HINT om rode optie(s) te verwijderen" "klik HINT om overbodige opties te verwijderen"
  "geen hints gevonden"
  "fout: 2 veld(en) klopt niet met de oplossing" "fout: puzzel heeft geen oplossing"
  "met 4 hier loopt het vast na 6 stap(pen)" "oplossing: 3" "puzzel heeft meer dan één oplossing"
  "oplossing niet te bepalen"
  "puzzle opgeslagen" "puzzel niet opgeslagen" "schrijffout"
  "file niet gevonden" "foute filename" "leesfout" "foute file ID"
  "quor_" "quorvane-helper:"
)
for text in "${texts[@]}"; do
  grep -qF -- "$text" "$page" || fail "the page does not use the program's text \"$text\""
done

# The play button has two dots; a third one is a common slip.
if grep -qF 'zoek...' "$page"; then
  fail "the page writes \"zoek...\" where the button says \"zoek..\""
fi

finish
