#!/usr/bin/env bash
# An unpacked copy of the project (no .git, no git to ask) finds the same C++ sources for the format
# check and clang-tidy as the git checkout does (scripts/lib.sh, project_files).
# Usage: source_list_test.sh PROJECT_DIR
set -euo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "source_list_test: $*" >&2
  exit 1
}
if ! git -C "$top" rev-parse --show-toplevel >/dev/null 2>&1; then
  echo "source_list_test: skipped: $top is no git checkout to compare with"
  exit 77
fi

patterns=('*.cpp' '*.h')
(cd "$top" && name=list && . scripts/lib.sh && project_files "${patterns[@]}") | LC_ALL=C sort >"$work/git"
[ -s "$work/git" ] || fail "git listed no C++ files in $top"

# The copy as an unpacked archive would give it: the tree without .git and the build folders, with a
# build folder of its own holding sources that are not the project's.
mkdir "$work/copy"
tar -C "$top" --exclude=./.git --exclude='./build*' --exclude=./.cache -cf - . | tar -C "$work/copy" -xf -
mkdir -p "$work/copy/build/ui/quor_ui_autogen"
echo 'int generated;' >"$work/copy/build/ui/quor_ui_autogen/moc.cpp"
[ ! -e "$work/copy/.git" ] || fail "the copy has a .git"
# Without git on the path at all, as on a machine that never installed it: only the tools the
# listing needs besides.
mkdir "$work/bin"
for tool in find sed sort; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
(cd "$work/copy" && PATH=$work/bin && name=list && . scripts/lib.sh && project_files "${patterns[@]}") >"$work/copied"
if ! diff -u "$work/git" "$work/copied" >"$work/diff"; then
  cat "$work/diff" >&2
  fail "the unpacked copy lists other files than git"
fi
echo "source_list_test: the copy without git lists the $(wc -l <"$work/git") C++ files that git lists"
