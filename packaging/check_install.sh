#!/usr/bin/env bash
# Installs the build into a scratch prefix with `cmake --install` and checks the desktop program's
# layout there, and the build tree's own copies of the help pages.
# Usage: check_install.sh BUILD_DIR HELP_SOURCE_DIR PROGRAM_FILE
# HELP_SOURCE_DIR holds the help pages; PROGRAM_FILE is the built binary, or empty when the window
# is not built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"

build=$1 help_source=$2 program=${3:-}

# The program run from the build tree looks beside its own folder: build/app/../share/...
if [ -n "$program" ]; then
  build_pages=$(dirname "$program")/../$quor_help_dir
  has_program=1
else
  build_pages=$build/$quor_help_dir
  has_program=0
fi
for page in "${quor_help_pages[@]}"; do
  if ! cmp -s "$help_source/$page" "$build_pages/$page"; then
    fail "the build tree's help page is missing or stale: $build_pages/$page"
  fi
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
check_layout "$prefix" "$help_source" "$has_program"
finish
