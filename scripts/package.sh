#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree and prints the package's path.
# Usage: scripts/package.sh [BUILD_DIR [OUTPUT_DIR]]   (defaults: build/ and BUILD_DIR)
# The test command runs it on build/ after the tests have passed (scripts/build.sh alone builds
# build/ too). Install the result with: sudo apt install ./build/<package>.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=${2:-$build}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ ! -f "$build/CPackConfig.cmake" ]; then
  echo "package: $build is not a configured build tree (no CPackConfig.cmake)" >&2
  exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! (cd "$build" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out") >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
# cpack reports: "CPack: - package: <path> generated."
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$log" | tail -n 1)
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  cat "$log" >&2
  echo "package: cpack named no .deb file" >&2
  exit 1
fi
echo "$deb"
