#!/usr/bin/env bash
# Checks that every C++ source and header of the project is formatted as .clang-format says, with
# Debian's clang-format 14. Prints the files that are not and exits 1; scripts/format.sh mends them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${QUOR_SAY_AS:-check-format}
. "$top/scripts/lib.sh"
cd "$top"

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { say "git listed no C++ files: is this a git checkout, with git installed?" >&2; exit 1; }
bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
  say "not formatted as .clang-format says (scripts/format.sh mends them): ${bad[*]}" >&2
  exit 1
fi
say "the ${#files[@]} C++ files are formatted"
