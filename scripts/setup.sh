#!/usr/bin/env bash
# Installs the Debian packages that the project needs, for one of two uses:
#   scripts/setup.sh app    building and running the program (the run command)
#   scripts/setup.sh test   everything: also the tests, benchmarks, fuzzing, packaging and
#                           its checks (the test command; the default)
# With --list before the use (scripts/setup.sh --list app) it only prints that use's packages, one
# a line, and installs nothing. Packages that are already present are skipped; apt-get runs as root
# or through sudo. Prints one line on what it does, and while it installs a line every 20 seconds
# with the count of packages set up; apt-get's own output goes to the log file named by
# QUOR_SETUP_LOG (default: a temporary file), which is shown when the install fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${QUOR_SAY_AS:-setup}
. "$top/scripts/lib.sh"

list=no
if [ "${1:-}" = --list ]; then
  list=yes
  shift
fi
profile=${1:-test}

# Building and running the program. qt6-base-dev brings moc and the Qt 6 Widgets headers, and Qt
# Print Support for printing and PDF files; qt6-svg-dev writes SVG files. Qt's CMake files ask for
# OpenGL's (libgl-dev). The window's English texts are compiled from translations/ by Qt's lrelease
# (qt6-l10n-tools, with lupdate), through the CMake functions of qt6-tools-dev. The window and the
# printout draw with "Arial", which fontconfig finds in Liberation Sans. Qt's own dialogs (the print
# dialog) use the desktop's sans-serif font, DejaVu Sans on Debian's desktops; without it fontconfig
# would give them Liberation Mono (tests/desktop/fonts_test.cpp checks that they get a proportional
# one). The picture reader uses OpenCV's core, imgproc and ml modules (only those: libopencv-dev
# would bring every module and VTK); its digit classifier learns at build time from the digits of
# fonts-dejavu-core, fonts-liberation2 and fonts-urw-base35, and of digits written by hand: the
# handwriting-like faces of fonts-comic-neue, fonts-humor-sans and fonts-dkg-handwriting. Qt's own
# dialogs (open, save, print) speak the window's Dutch with Qt's translations, qt6-translations-l10n.
app_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-l10n-tools qt6-tools-dev
  fonts-liberation2 fonts-dejavu-core fonts-urw-base35 fontconfig
  fonts-comic-neue fonts-humor-sans fonts-dkg-handwriting qt6-translations-l10n
  libopencv-core-dev libopencv-imgproc-dev libopencv-ml-dev
)
# Everything else:
# - clang and libclang-rt-14-dev (libFuzzer and the sanitizer runtimes of clang 14, which clang
#   only recommends) for the fuzz build;
# - clang-format and clang-tidy (14), which check the sources' form and common faults, on the files
#   that git lists;
# - GoogleTest and Google Benchmark;
# - Xvfb, xauth, xdotool, x11-utils and ImageMagick for the tests on a real X server;
# - poppler-utils (pdfinfo, pdftoppm) and libxml2-utils (xmllint) to check the printed and
#   exported pages;
# - fonts-freefont-ttf, fonts the digit classifier did not learn from, for the picture tests'
#   pictures, and fonts-breip and fonts-dancingscript, handwriting faces it did not learn from, for
#   the tests' handwritten digits;
# - libtesseract-dev and tesseract-ocr-eng, for the measurement that compares the digit classifier
#   with Tesseract (bench/digit_compare, built when Tesseract is there);
# - dpkg-dev and file for building the package, lintian for checking it, and the tools that
#   validate the desktop files: desktop-file-utils, appstream, shared-mime-info, man-db for the
#   manual page, and tidy for the help pages.
test_packages=(
  "${app_packages[@]}"
  clang libclang-rt-14-dev clang-format clang-tidy git
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick poppler-utils libxml2-utils
  dpkg-dev file lintian desktop-file-utils appstream shared-mime-info man-db tidy
  fonts-freefont-ttf fonts-breip fonts-dancingscript libtesseract-dev tesseract-ocr-eng
)

case "$profile" in
  app) packages=("${app_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--list] [app|test]" >&2; exit 2 ;;
esac
if [ "$list" = yes ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  say "the ${#packages[@]} packages needed are installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  say "these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

log=${QUOR_SETUP_LOG:-$(mktemp -t quorvane-setup.XXXXXX.log)}
mkdir -p "$(dirname "$log")"
# Shows the end of the log and stops.
failed() {
  tail -n 40 "$log" >&2
  say "$1; the whole log is $log" >&2
  exit 1
}
export DEBIAN_FRONTEND=noninteractive
: >"$log"
say "updating the package lists"
watch_run "$log" "updating the package lists" apt_update_count "${as_root[@]}" apt-get update ||
  failed "apt-get update failed"
# Every package that the install brings, dependencies included.
count=$(apt-get install -s --no-install-recommends "${missing[@]}" 2>>"$log" | grep -c '^Inst ') ||
  failed "apt-get cannot install ${missing[*]}"
say "installing $count packages (log: $log)"
# What apt-get and dpkg have done so far, from the log's lines after the update's (apt_count in
# scripts/lib.sh).
apt_total=$count
apt_skip=$(wc -l <"$log")
watch_run "$log" "installing" apt_count "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}" ||
  failed "the install failed"
