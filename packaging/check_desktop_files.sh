#!/usr/bin/env bash
# Checks the files that make the program a desktop citizen, each with its own tool: the MIME type of
# puzzle files (update-mime-database), the desktop entry (desktop-file-validate), the AppStream
# metadata (appstreamcli, offline) and the manual page (man). Also checks that they name each other
# consistently: the desktop entry opens the MIME type, the metadata launches the desktop entry and
# provides the MIME type and the program.
# Usage: check_desktop_files.sh MIME_XML DESKTOP_ENTRY METAINFO MANUAL_PAGE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"

mime_xml=$1 entry=$2 metainfo=$3 manual=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# MIME: the definition builds a database without a word of complaint, with the name pattern and
# the first bytes of a puzzle file in it.
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime_xml")
[ "$mime_type" = application/x-quorvane-puzzle ] || fail "MIME type is '$mime_type'"
mkdir -p "$scratch/mime/packages"
cp "$mime_xml" "$scratch/mime/packages/quorvane-helper.xml"
# (The scratch folder is put on the search path, or the tool notes that it is not.)
if ! out=$(XDG_DATA_DIRS=$scratch update-mime-database "$scratch/mime" 2>&1) || [ -n "$out" ]; then
  fail "update-mime-database complains: $out"
fi
grep -qxF "50:$mime_type:quor_*" "$scratch/mime/globs2" || fail "the database has no pattern quor_* for $mime_type"
grep -q "^\[50:$mime_type\]" "$scratch/mime/magic" || fail "the database has no magic for $mime_type"
# The magic file writes a match as >OFFSET=, the length in two bytes, then the value.
LC_ALL=C grep -qaP '>0=\x00\x04quor' "$scratch/mime/magic" || fail "the magic does not look for \"quor\" at offset 0"
[ -f "$scratch/mime/${mime_type}.xml" ] || fail "the database has no entry of its own for $mime_type"

# Desktop entry.
if ! out=$(desktop-file-validate "$entry" 2>&1) || [ -n "$out" ]; then
  fail "desktop-file-validate: $out"
fi
[ "$(desktop_value "$entry" MimeType)" = "$mime_type;" ] || fail "the desktop entry does not open $mime_type"
[ "$(desktop_value "$entry" Exec)" = "quorvane-helper %f" ] || fail "the desktop entry does not hand over a file"

# AppStream: valid offline, with no warnings or errors (notes are allowed), and naming the rest.
if ! out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1); then
  fail "appstreamcli rejects $metainfo: $out"
elif grep -qE '^[WE]: ' <<<"$out"; then
  fail "appstreamcli warns about $metainfo: $out"
fi
grep -qF "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" ||
  fail "the metadata does not launch $(basename "$entry")"
grep -qF "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "the metadata does not provide $mime_type"
grep -qF "<binary>quorvane-helper</binary>" "$metainfo" || fail "the metadata does not provide the program"
for part in '<summary>' '<description>' '<screenshot' '<content_rating type="oars-1.1"' \
  '<project_license>MIT</project_license>'; do
  grep -qF "$part" "$metainfo" || fail "the metadata has no $part"
done

# Manual page, section 6, rendered without warnings.
head -n 1 "$manual" | grep -q '^\.TH QUORVANE-HELPER 6 ' || fail "the manual page is not in section 6"
if ! out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null) || [ -n "$out" ]; then
  fail "man warns about the manual page: $out"
fi

finish
