#!/usr/bin/env bash
# Configures and builds the project in build/ (Release with debug information).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_WERROR=ON >/dev/null
cmake --build "$top/build" --parallel
