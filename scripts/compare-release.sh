#!/usr/bin/env bash
# Checks that a published release was built from this source: unpacks its
# archive, takes the signatures off the two signed programs and compares every
# file with a package folder built here (by default the one release.sh leaves
# in build/release). Non-zero, naming each file that differs, when they are
# not the same.
# Usage: compare-release.sh <Strumbolt-3.6-Setup.zip> [<package folder>]
set -euo pipefail
source "$(dirname "$0")/wine-prefix.sh"

archive=$1
ours=${2:-$(dirname "$0")/../build/release/mingw-i686-shipped/package}
if [ ! -d "$ours" ]; then
  echo "compare-release.sh: no package folder at $ours: run scripts/release.sh first" >&2
  exit 2
fi

work=$(mktemp -d /tmp/strumbolt-compare.XXXXXX)
trap 'rm -rf "$work"' EXIT
unzip -q "$archive" -d "$work"
theirs=$work/$release_package
for program in "setupwiz.exe" "include/$uninstaller_exe"; do
  # osslsigncode overwrites no file.
  rm -f "$work/signature"
  if osslsigncode extract-signature -in "$theirs/$program" -out "$work/signature" >/dev/null 2>&1; then
    osslsigncode remove-signature -in "$theirs/$program" -out "$work/unsigned" >/dev/null
    mv "$work/unsigned" "$theirs/$program"
  fi
done

if diff -r "$theirs" "$ours" >&2; then
  echo "compare-release.sh: every file of $archive, without its signatures, is the same as in $ours"
else
  echo "compare-release.sh: $archive does NOT match $ours" >&2
  exit 1
fi
