#!/usr/bin/env bash
# The release: builds the shipped i686 package in a folder of its own,
# signs the uninstaller inside it (the copy the setup program installs) and
# then the setup program, with the certificate the publisher names in the
# environment (see sign.sh), and writes the package folder as one archive with
# its SHA-256 beside it, in build/release (STRUMBOLT_RELEASE_DIR). Without a
# certificate it says so and the archive is named "-UNSIGNED".
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-prefix.sh

preset=mingw-i686-shipped
out=${STRUMBOLT_RELEASE_DIR:-build/release}
package=$release_package

scripts/deps.sh
mkdir -p "$out"
rm -rf "${out:?}/$package" "$out/$package".zip* "$out/$package"-UNSIGNED.zip*

if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
  echo "release.sh: WARNING: the checkout has uncommitted changes: no one can rebuild this release from a commit" >&2
fi
cmake --preset "$preset" -B "$out/$preset" >/dev/null
cmake --build "$out/$preset" --target package
cp -r "$out/$preset/package" "$out/$package"

if [ -n "${STRUMBOLT_SIGN_PFX:-}" ]; then
  # The uninstaller first: the package carries it, and the setup program
  # installs that copy.
  scripts/sign.sh "$out/$package/include/$uninstaller_exe" "$uninstaller_name" \
                  "$out/$package/setupwiz.exe" "$setup_description"
  archive=$package.zip
  verdict="signed with $STRUMBOLT_SIGN_PFX"
  if [ -z "${STRUMBOLT_SIGN_TIMESTAMP_URL:-}" ]; then
    verdict="$verdict; not time-stamped: the signatures end with the certificate"
  fi
else
  echo "release.sh: no certificate (STRUMBOLT_SIGN_PFX is not set): building an UNSIGNED release"
  archive=$package-UNSIGNED.zip
  verdict="UNSIGNED"
fi

epoch=$(build_epoch "$out/$preset")
python3 scripts/zip-folder.py "$out/$package" "$out/$archive" "${epoch:-0}"
(cd "$out" && sha256sum "$archive" >"$archive.sha256")
echo "release.sh: $out/$archive ($verdict), from commit $(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
cat "$out/$archive.sha256"
