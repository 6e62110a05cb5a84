#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test through CTest
# and then fuzzes the opening of puzzle files for a minute (scripts/fuzz.sh).
# Exits non-zero when anything fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
(cd "$top/build" && ctest --output-on-failure --timeout 600 "$@")
"$top/scripts/fuzz.sh" 60
