#!/usr/bin/env bash
# Checks that every C++ source and header of the project is formatted as .clang-format says, with
# Debian's clang-format 14. Prints the files that are not and exits 1; scripts/format.sh mends them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${QUOR_SAY_AS:-check-format}
. "$top/scripts/lib.sh"
cd "$top"

mapfile -t files < <(project_files '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { say "found no C++ files under $top" >&2; exit 1; }
say "checking the ${#files[@]} C++ files with clang-format"
bad=()
done=0 last=$SECONDS
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done=$((done + 1))
  if ((SECONDS - last >= progress_every)); then
    last=$SECONDS
    say "$done of ${#files[@]} files checked"
  fi
done
if [ ${#bad[@]} -ne 0 ]; then
  say "not formatted as .clang-format says (scripts/format.sh mends them): ${bad[*]}" >&2
  exit 1
fi
say "the ${#files[@]} C++ files are formatted"
