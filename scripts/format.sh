#!/usr/bin/env bash
# Formats every C++ source and header of the project in place as .clang-format says.
set -euo pipefail
name=format
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
project_files '*.cpp' '*.h' | tr '\n' '\0' | xargs -0 -r clang-format -i
