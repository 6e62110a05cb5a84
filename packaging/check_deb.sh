#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh into a scratch folder and checks it with
# dpkg-deb and lintian: its control fields, its dependencies, Debian's rules for packages, and the
# installed layout of its files.
# Usage: check_deb.sh BUILD_DIR VERSION HELP_SOURCE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"

build=$1 version=$2 help_source=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
deb=$("$here/../scripts/package.sh" "$build" "$scratch/out")
echo "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = quorvane-helper ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project is $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

# Depends: the libraries found by dpkg-shlibdeps plus the font the window draws with.
depends=$(field Depends)
echo "Depends: $depends"
for package in libqt6widgets6 fonts-liberation2; do
  if ! grep -Eq "(^|, )$package( |,|$)" <<<"$depends"; then
    fail "Depends does not name $package"
  fi
done

# lintian: no errors and no warnings. Its notes (I:) stay: the binary keeps a .comment section
# and is built without Debian's hardening flags, and the help pages live beside the program's data
# in share/quorvane-helper/, where the program looks for them, rather than in share/doc/.
if ! report=$(lintian --no-tag-display-limit "$deb" 2>&1); then
  fail "lintian failed: $report"
fi
echo "lintian:"
grep -v '^running with root privileges' <<<"$report" || true
if grep -qE '^[EW]: ' <<<"$report"; then
  fail "lintian reports errors or warnings"
fi

# The files, unpacked as dpkg would lay them out under /.
dpkg-deb -x "$deb" "$scratch/root"
check_layout "$scratch/root/usr" "$help_source" 1
extra=$(cd "$scratch/root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$extra" ] || fail "files outside usr/: $extra"

finish
