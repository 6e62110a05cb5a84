#!/usr/bin/env bash
# Installs the build into a scratch prefix with `cmake --install` and checks the desktop program's
# layout there, and the build tree's own copy of the help page.
# Usage: check_install.sh BUILD_DIR HELP_SOURCE PROGRAM_FILE
# PROGRAM_FILE is the built binary, or empty when the window is not built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"

build=$1 help_source=$2 program=${3:-}

# The program run from the build tree looks beside its own folder: build/app/../share/...
if [ -n "$program" ]; then
  build_page=$(dirname "$program")/../share/quorvane-helper/quor-ned.html
  has_program=1
else
  build_page=$build/share/quorvane-helper/quor-ned.html
  has_program=0
fi
if ! cmp -s "$help_source" "$build_page"; then
  fail "the build tree's help page is missing or stale: $build_page"
fi

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
check_layout "$prefix" "$help_source" "$has_program"
finish
