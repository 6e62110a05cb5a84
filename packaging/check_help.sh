#!/usr/bin/env bash
# Checks an offline help page: it must be valid HTML (tidy finds nothing to report), open without a
# network or other files, its table of contents must lead somewhere, and it must use the program's
# own texts in its language, which the user sees in the window. Given the Dutch page as well, the
# page must have the Dutch page's structure (its sections, tables, lists and marked-up texts, in the
# same order) and name the same keys.
# Usage: check_help.sh nl|en HELP_PAGE [DUTCH_PAGE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"

language=$1 page=$2 dutch=${3:-}
[ -f "$page" ] || { echo "FAIL: no help page at $page" >&2; exit 1; }

iconv -f UTF-8 -t UTF-8 "$page" >/dev/null 2>&1 || fail "the page is not valid UTF-8"
grep -qi '<meta charset="utf-8">' "$page" || fail "the page does not declare its UTF-8 encoding"
grep -q "<html lang=\"$language\">" "$page" || fail "the page does not declare its language as $language"
if ! out=$(tidy -q -e "$page" 2>&1) || [ -n "$out" ]; then
  fail "tidy finds faults in the page: $out"
fi

# Self-contained: every link and source stays inside the page; a picture is carried in the page
# itself, as a data address of a PNG image.
while IFS= read -r ref; do
  value=${ref#*=\"}
  value=${value%\"}
  case $ref in
    src=*) [[ $value == data:image/png\;base64,?* ]] || fail "a picture that is not in the page: ${ref:0:60}" ;;
    *) [[ $value == \#?* ]] || fail "reference leaves the page: $ref" ;;
  esac
done < <(grep -oiE '(href|src|srcset|action|data|poster)="[^"]*"' "$page")
if grep -qiE "(href|src)=[^\"]|url\(|@import|<(link|script|iframe|object|embed)[ >]" "$page"; then
  fail "the page loads or links something outside itself:"
  grep -niE "(href|src)=[^\"]|url\(|@import|<(link|script|iframe|object|embed)[ >]" "$page" >&2
fi

# Every in-page link has its target.
while IFS= read -r anchor; do
  grep -q "id=\"$anchor\"" "$page" || fail "link #$anchor has no target"
done < <(grep -oE 'href="#[^"]+"' "$page" | sed 's/^href="#//; s/"$//' | sort -u)

# The window's texts, exactly as the program shows them (blanks included; written as they stand in
# the HTML source, so ">" appears as "&gt;"); the pop-up hints are English in both languages.
tooltips=(
  "open new game from disc" "save game on disc" "draw new grid" "add new digits" "play game"
  "open help file" "show field options" "show warnings" "process/find hint"
  "reset options in fields"
)
case $language in
  nl)
    texts=(
      "open" "save" "rooster" "cijfers" "zoek.." "help" "horizontaal" "vertikaal"
      "opties" "waarschuwingen" "hint" "reset opts." "clear"
      "teken lijnen, klik DIGIT" "cijfers toevoegen(?), klik PLAY" "zoek oplossing.."
      "Puzzel is opgelost. Gefeliciteerd !" "Gefeliciteerd ! (3 hints)"
      "fout: teveel groepen" "fout: groep &gt; 5"
      "geen opties in veld </span>" "optie 2 mist in groep </span>"
      "enkele optie 3" "enige veld voor optie 4" "selecteer OPTIES voor meer hulp"
      "klik HINT om rode optie(s) te verwijderen" "klik HINT om overbodige opties te verwijderen"
      "geen hints gevonden"
      "fout: 2 veld(en) klopt niet met de oplossing" "fout: puzzel heeft geen oplossing"
      "met 4 hier loopt het vast na 3 stap(pen)" "elke optie van dat veld geeft dit na 5 stap(pen)"
      "elke plek voor 2 in die groep geeft dit na 5 stap(pen)"
      "oplossing: 3" "puzzel heeft meer dan één oplossing"
      "oplossing niet te bepalen"
      "nieuwe puzzel: basis" "nieuwe puzzel: diep"
      " stap(pen) (deel 1 van 2)"
      "plaatje gelezen: 15 × 10, 33 groepen, 38 cijfers" "plaatje gelezen, 2 plek(ken) onzeker; "
      "geen puzzel gevonden in het plaatje" "plaatje niet te lezen" "plaatje te groot"
      "geen plaatje op het klembord"
      "puzzle opgeslagen" "puzzel niet opgeslagen" "schrijffout"
      "file niet gevonden" "foute filename" "leesfout" "foute file ID" "foute inhoud"
      "quor_" "quorvane-helper:"
    )
    ;;
  en)
    texts=(
      "open" "save" "grid" "digits" "solve" "help" "width" "height"
      "options" "warnings" "hint" "reset opts." "clear"
      "draw the walls, click DIGITS" "enter the given digits, click SOLVE" "find the solution.."
      "Puzzle solved. Congratulations!" "Congratulations! (3 hints)" "(1 hint)"
      "error: too many groups" "error: group &gt; 5"
      "no options left in a cell" "option 2 is missing in a group"
      "single option 3" "only cell for option 4" "tick OPTIONS for more help"
      "click HINT to remove the red option(s)" "click HINT to remove superfluous options"
      "no hints found"
      "error: 2 cells disagree with the solution" "error: the puzzle has no solution"
      "a 4 here runs into a contradiction after 3 steps"
      "every option of that cell leads to this after 5 steps"
      "every place for 2 in that group leads to this after 5 steps" "solution: 3"
      "the puzzle has more than one solution" "the solution cannot be worked out"
      "new puzzle: basic" "new puzzle: deep"
      " steps (part 1 of 2)"
      "picture read: 15 × 10, 33 groups, 38 digits" "picture read, 2 places in doubt; "
      "no puzzle found in the picture" "picture cannot be read" "picture too large"
      "no picture on the clipboard"
      "puzzle saved" "puzzle not saved" "write error"
      "file not found" "wrong file name" "read error" "wrong file ID" "damaged contents"
      "quor_" "quorvane-helper:"
    )
    ;;
  *) echo "usage: $0 nl|en HELP_PAGE [DUTCH_PAGE]" >&2; exit 2 ;;
esac
for text in "${texts[@]}" "${tooltips[@]}"; do
  grep -qF -- "$text" "$page" || fail "the page does not use the program's text \"$text\""
done

# The play button has two dots; a third one is a common slip.
if [ "$language" = nl ] && grep -qF 'zoek...' "$page"; then
  fail "the page writes \"zoek...\" where the button says \"zoek..\""
fi

if [ -n "$dutch" ]; then
  # The outline: every block, list item, table cell and marked-up text, with its id and class.
  outline() {
    perl -ne 'while (/<(h[1-6]|p|ul|ol|li|table|tr|th|td|div|figure|nav|header|footer|main|span)\b([^>]*)>/g) {
      my ($tag, $attributes) = ($1, $2);
      my ($id) = $attributes =~ /\bid="([^"]*)"/;
      my ($class) = $attributes =~ /\bclass="([^"]*)"/;
      print "<$tag", ($id ? " id=\"$id\"" : ""), ($class ? " class=\"$class\"" : ""), ">\n";
    }' "$1"
  }
  if ! difference=$(diff <(outline "$dutch") <(outline "$page")); then
    fail "the page's structure differs from the Dutch page's (< Dutch, > this page):"
    echo "$difference" >&2
  fi
  # The keys, each as often as on the Dutch page; the Dutch page's "Spatie" is the Space key.
  keys() { grep -oE '<kbd>[^<]*</kbd>' "$1" | sed "$2" | sort | uniq -c; }
  if ! difference=$(diff <(keys "$dutch" 's|<kbd>Spatie</kbd>|<kbd>Space</kbd>|') <(keys "$page" '')); then
    fail "the page names other keys than the Dutch page (< Dutch, > this page):"
    echo "$difference" >&2
  fi
fi

finish
