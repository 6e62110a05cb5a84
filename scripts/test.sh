#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
# Exits non-zero when anything fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "$top/build"
ctest --output-on-failure --timeout 600 "$@"
