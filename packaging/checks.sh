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

# check_layout ROOT HELP_SOURCE HAS_PROGRAM
# ROOT is an installed prefix (the scratch prefix of `cmake --install`, or usr/ of the package).
# Checks that exactly the program's files are there, that the help page sits where the program
# looks for it (<folder of the binary>/../share/quorvane-helper/quor-ned.html), and that the desktop
# entry is valid and starts the installed binary with the installed icon.
check_layout() {
  local root=$1 help_source=$2 has_program=$3
  local page=share/quorvane-helper/quor-ned.html
  local entry=share/applications/quorvane-helper.desktop
  local icon=share/icons/hicolor/scalable/apps/quorvane-helper.svg

  local expected=("$page" "$entry" "$icon")
  if [ "$has_program" = 1 ]; then
    expected+=(bin/quorvane-helper)
  fi
  local want got
  want=$(printf '%s\n' "${expected[@]}" | sort)
  got=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
  if [ "$want" != "$got" ]; then
    fail "installed files differ from the expected set"
    diff <(echo "$want") <(echo "$got") >&2 || true
  fi

  if ! cmp -s "$help_source" "$root/$page"; then
    fail "installed help page $page differs from its source"
  fi
  if [ "$has_program" = 1 ]; then
    if [ ! -x "$root/bin/quorvane-helper" ]; then
      fail "bin/quorvane-helper is not executable"
    elif [ ! -f "$root/bin/../$page" ]; then
      fail "the program would not find its help page at bin/../$page"
    fi
  fi

  [ -f "$root/$entry" ] || return 0
  local out
  if ! out=$(desktop-file-validate "$root/$entry" 2>&1); then
    fail "desktop-file-validate rejects $entry: $out"
  elif [ -n "$out" ]; then
    fail "desktop-file-validate warns about $entry: $out"
  fi
  # Exec names the program by its bare name, found through PATH in bin/.
  local exec_cmd program
  exec_cmd=$(desktop_value "$root/$entry" Exec)
  program=${exec_cmd%% *}
  if [ "$program" != quorvane-helper ]; then
    fail "desktop entry Exec runs '$program', not quorvane-helper"
  elif [ "$has_program" = 1 ] && [ ! -x "$root/bin/$program" ]; then
    fail "desktop entry Exec runs '$program', which is not installed in bin/"
  fi
  local icon_name
  icon_name=$(desktop_value "$root/$entry" Icon)
  if [ "share/icons/hicolor/scalable/apps/$icon_name.svg" != "$icon" ]; then
    fail "desktop entry Icon '$icon_name' does not name the installed icon"
  fi
}
