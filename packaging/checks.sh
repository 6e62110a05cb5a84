# Shared checks of the installed desktop program, sourced by the packaging tests.
# Each check prints what is wrong and counts it in $failures; the caller ends with `finish`.

failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# Value of KEY in the [Desktop Entry] group of a desktop file (unlocalised key only).
desktop_value() {
  awk -v key="$2" '
    /^\[/ { in_entry = ($0 == "[Desktop Entry]"); next }
    in_entry && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$1"
}

# The files of the desktop integration, under an install prefix. The help pages: Dutch, English.
quor_help_dir=share/quorvane-helper
quor_help_pages=(quor-ned.html quor-eng.html)
quor_entry=share/applications/quorvane-helper.desktop
quor_icon=share/icons/hicolor/scalable/apps/quorvane-helper.svg
quor_mime=share/mime/packages/quorvane-helper.xml
quor_metainfo=share/metainfo/invalid.quorvane_helper.quorvane_helper.metainfo.xml
quor_manual=share/man/man6/quorvane-helper.6.gz
quor_copyright=share/doc/quorvane-helper/copyright
quor_changelog=share/doc/quorvane-helper/changelog.gz
quor_program=games/quorvane-helper
# The picture reader's library, loaded by the program from
# <folder of the binary>/../lib/<multiarch>/quorvane-helper/.
quor_reader=lib/$(gcc -print-multiarch)/quorvane-helper/quorvane-helper-reader.so

# check_layout ROOT HELP_SOURCE_DIR HAS_PROGRAM
# ROOT is an installed prefix (the scratch prefix of `cmake --install`, or usr/ of the package);
# HELP_SOURCE_DIR holds the help pages as written. Checks that exactly the program's files are
# there, that the help pages sit where the program looks for them (<folder of the binary>/../share/
# quorvane-helper/quor-ned.html and quor-eng.html), and that the desktop entry is valid and starts
# the installed binary with the installed icon on a puzzle file.
check_layout() {
  local root=$1 help_source=$2 has_program=$3

  local expected=("$quor_entry" "$quor_icon" "$quor_mime" "$quor_metainfo" "$quor_manual"
    "$quor_copyright" "$quor_changelog")
  local page
  for page in "${quor_help_pages[@]}"; do expected+=("$quor_help_dir/$page"); done
  if [ "$has_program" = 1 ]; then
    expected+=("$quor_program" "$quor_reader")
  fi
  local want got
  want=$(printf '%s\n' "${expected[@]}" | sort)
  got=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
  if [ "$want" != "$got" ]; then
    fail "installed files differ from the expected set"
    diff <(echo "$want") <(echo "$got") >&2 || true
  fi

  for page in "${quor_help_pages[@]}"; do
    if ! cmp -s "$help_source/$page" "$root/$quor_help_dir/$page"; then
      fail "installed help page $quor_help_dir/$page differs from its source"
    fi
  done
  if [ "$has_program" = 1 ]; then
    if [ ! -x "$root/$quor_program" ]; then
      fail "$quor_program is not executable"
    else
      for page in "${quor_help_pages[@]}"; do
        [ -f "$(dirname "$root/$quor_program")/../$quor_help_dir/$page" ] ||
          fail "the program would not find its help page $page beside its folder"
      done
      [ -f "$(dirname "$root/$quor_program")/../$quor_reader" ] ||
        fail "the program would not find its picture reader beside its folder"
    fi
  fi
  if [ -f "$root/$quor_manual" ] && ! gzip -t "$root/$quor_manual"; then
    fail "$quor_manual is not a gzip file"
  fi

  [ -f "$root/$quor_entry" ] || return 0
  local out
  if ! out=$(desktop-file-validate "$root/$quor_entry" 2>&1); then
    fail "desktop-file-validate rejects $quor_entry: $out"
  elif [ -n "$out" ]; then
    fail "desktop-file-validate warns about $quor_entry: $out"
  fi
  # Exec names the program by its bare name, found through PATH, and hands it one file.
  local exec_cmd program
  exec_cmd=$(desktop_value "$root/$quor_entry" Exec)
  program=${exec_cmd%% *}
  if [ "$program" != quorvane-helper ]; then
    fail "desktop entry Exec runs '$program', not quorvane-helper"
  elif [ "$has_program" = 1 ] && [ ! -x "$(dirname "$root/$quor_program")/$program" ]; then
    fail "desktop entry Exec runs '$program', which is not installed in $(dirname "$quor_program")/"
  fi
  if [ "$exec_cmd" != "quorvane-helper %f" ]; then
    fail "desktop entry Exec is '$exec_cmd', not 'quorvane-helper %f'"
  fi
  local icon_name
  icon_name=$(desktop_value "$root/$quor_entry" Icon)
  if [ "share/icons/hicolor/scalable/apps/$icon_name.svg" != "$quor_icon" ]; then
    fail "desktop entry Icon '$icon_name' does not name the installed icon"
  fi
  # The entry opens the MIME type that the installed definition gives puzzle files.
  if [ -f "$root/$quor_mime" ]; then
    local mime_type
    mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$root/$quor_mime")
    if [ "$(desktop_value "$root/$quor_entry" MimeType)" != "$mime_type;" ]; then
      fail "desktop entry MimeType is not '$mime_type;'"
    fi
  fi
}
