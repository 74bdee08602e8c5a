#!/usr/bin/env bash
# The release command end to end with a throwaway CA and code-signing
# certificate made here, run from a copy of the sources in another folder:
# its package the same, byte for byte, as the one the tests ran (so the shipped
# package builds reproducibly, and this is its one second build); without the
# certificate an archive named unsigned,
# with it both programs signed and verified with that CA trusted, a changed
# byte caught, every resource kept, the archive the same as the package folder
# it was made from once the signatures are off, and the signed programs
# installing under Wine (the x86_64 package signed the same way beside the
# i686 release, which some machines cannot run).
# Usage: release-test.sh <e2e_tests>, on an X display, with
# STRUMBOLT_WINE_TEMPLATE as for the end-to-end entries.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
e2e=$1
work=$(mktemp -d /tmp/strumbolt-release-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
source "$root/scripts/wine-prefix.sh"
package=$release_package
uninstaller=include/$uninstaller_exe
# Another source and build folder, so that a path of either that found its way
# into a program shows as a difference; the copy has no history of its own, so
# it is handed the time stamp of the build the tests ran. Both are kept for
# the next run, and the copy keeps the files' times, so that it rebuilds only
# what changed.
again=$root/build/release-test
src=$again/src
rm -rf "$src"
mkdir -p "$src"
tar -C "$root" --exclude=./build --exclude=./artifacts --exclude=./.git -cf - . | tar -C "$src" -xf -
release=$again/release
built=$release/mingw-i686-shipped/package
export STRUMBOLT_RELEASE_DIR=$release CMAKE_BUILD_PARALLEL_LEVEL=2
export STRUMBOLT_ARTIFACTS=$root/build/artifacts/signed-release
epoch=$(build_epoch "$root/build/mingw-i686")
if [ -n "$epoch" ]; then export SOURCE_DATE_EPOCH=$epoch; else unset SOURCE_DATE_EPOCH; fi

fail() {
  echo "FAILED: $*"
  failed=1
}

# expect <what> <text> <part>: the text holds the part.
expect() {
  grep -qF -- "$3" <<<"$2" || { fail "$1: no \"$3\" in:"; echo "$2"; }
}

# A CA and a code-signing certificate it issued, the latter in a PKCS#12 file
# with a password that holds a blank.
make_certificate() {
  local c=$work/cert
  mkdir "$c"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Throwaway Test CA" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign \
    -keyout "$c/ca.key" -out "$c/ca.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=Strumbolt Test Publisher" \
    -keyout "$c/signer.key" -out "$c/signer.csr" 2>/dev/null
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' \
    >"$c/signer.ext"
  openssl x509 -req -in "$c/signer.csr" -CA "$c/ca.pem" -CAkey "$c/ca.key" -CAcreateserial \
    -days 2 -extfile "$c/signer.ext" -out "$c/signer.pem" 2>/dev/null
  openssl pkcs12 -export -inkey "$c/signer.key" -in "$c/signer.pem" -certfile "$c/ca.pem" \
    -passout "pass:throwaway password" -out "$c/signer.pfx"
}

# verify <program> <name>: its signature holds, with the name, a URL and SHA-256.
verify() {
  local output
  if ! output=$(osslsigncode verify -CAfile "$work/cert/ca.pem" -in "$1" 2>&1); then
    fail "osslsigncode verify of $1:"
    echo "$output"
    return
  fi
  expect "$1's signature" "$output" "Text description: $2"
  expect "$1's signature" "$output" "URL description: https://"
  expect "$1's signature" "$output" "Message digest algorithm  : SHA256"
}

# install_under_wine <arch> <package folder>: the setup program installs from
# that folder and the uninstaller it installed removes the installation again.
install_under_wine() {
  local arch=$1 shipped=$work/shipped-$1 output status=0
  mkdir "$shipped"
  cp -r "$2" "$shipped/package"
  output=$(STRUMBOLT_WIN_BUILD=$root/build/mingw-$arch STRUMBOLT_SHIPPED_BUILD=$shipped "$e2e" \
    --gtest_filter='WizardUnderWine.DefaultInstallThenNoEndsTheProgram:UninstallUnderWine.RemovesARealInstallationAndKeepsTheReplacedSystemFiles' \
    2>&1) || status=$?
  if ((status != 0)); then
    fail "the signed $arch programs under Wine:"
    echo "$output"
  elif grep -q '^\[  SKIPPED \]' <<<"$output"; then
    echo "release-test: the signed $arch programs under Wine SKIPPED: $(grep -m1 -A1 'Skipped$' <<<"$output" | tail -n 1)"
  elif grep -q '^\[  PASSED  \] 2 tests' <<<"$output"; then
    echo "release-test: the signed $arch programs install and uninstall under Wine"
  else
    fail "the two Wine tests did not both run for the signed $arch programs:"
    echo "$output"
  fi
}

make_certificate

# Without a certificate: labelled unsigned, and otherwise the package as built.
output=$(env -u STRUMBOLT_SIGN_PFX "$src/scripts/release.sh" 2>&1) || {
  echo "$output"
  echo "FAILED: release.sh without a certificate"
  exit 1
}
expect "release.sh without a certificate" "$output" "building an UNSIGNED release"
"$root/scripts/reproducible.sh" mingw-i686 "$built" || fail "the release's package is not the one the tests ran"
unsigned=$release/$package-UNSIGNED.zip
[ -f "$unsigned" ] || fail "no $unsigned"
(cd "$release" && sha256sum --check --quiet "$package-UNSIGNED.zip.sha256") || fail "the unsigned archive's SHA-256"
"$root/scripts/compare-release.sh" "$unsigned" "$built" || fail "the unsigned archive against its package"
# The same archive from a copy of the folder with other file times and modes, in another zone.
mkdir "$work/copy"
cp -r "$release/$package" "$work/copy/"
find "$work/copy" -exec touch -d '2001-02-03 04:05:06' {} + -exec chmod go-rwx {} +
epoch=$(build_epoch "$release/mingw-i686-shipped")
TZ=Pacific/Kiritimati python3 "$root/scripts/zip-folder.py" "$work/copy/$package" "$work/copy.zip" "$epoch"
cmp "$unsigned" "$work/copy.zip" || fail "the archive depends on the files' times, modes or the zone"

# With the certificate: the uninstaller inside the package and the setup program signed.
output=$(STRUMBOLT_SIGN_PFX=$work/cert/signer.pfx STRUMBOLT_SIGN_PASSWORD="throwaway password" \
  "$src/scripts/release.sh" 2>&1) || {
  echo "$output"
  echo "FAILED: release.sh with a certificate"
  exit 1
}
expect "release.sh with a certificate" "$output" "release.sh: $release/$package.zip (signed with"
signed=$release/$package.zip
[ -f "$signed" ] || fail "no $signed"
[ ! -e "$unsigned" ] || fail "the unsigned archive of the run before is still there"
(cd "$release" && sha256sum --check --quiet "$package.zip.sha256") || fail "the signed archive's SHA-256"
unzip -q "$signed" -d "$work/signed"
programs=("$work/signed/$package/$uninstaller" "$work/signed/$package/setupwiz.exe")
verify "${programs[0]}" "$uninstaller_name"
verify "${programs[1]}" "$setup_description"

# The control: one byte changed in the signed setup program's code.
tampered=$work/tampered.exe
cp "${programs[1]}" "$tampered"
python3 - "$tampered" <<'EOF'
import sys
with open(sys.argv[1], "r+b") as f:
    middle = f.seek(0, 2) // 2
    f.seek(middle)
    byte = f.read(1)[0]
    f.seek(middle)
    f.write(bytes([byte ^ 0x01]))
EOF
if osslsigncode verify -CAfile "$work/cert/ca.pem" -in "$tampered" >/dev/null 2>&1; then
  fail "a signed program with one byte changed still verifies"
fi

# Signing adds the signature and touches no resource: version record, icons, manifest.
for program in setupwiz.exe "$uninstaller"; do
  mkdir -p "$work/resources/before" "$work/resources/after"
  wrestool -x --raw -o "$work/resources/before" "$built/$program"
  wrestool -x --raw -o "$work/resources/after" "$work/signed/$package/$program"
  [ -n "$(ls "$work/resources/before")" ] || fail "wrestool found no resources in $program"
  diff -r "$work/resources/before" "$work/resources/after" || fail "signing changed $program's resources"
  rm -rf "$work/resources"
done

# A rebuild compares with the signed release once the signatures are off (that
# every build is the same is reproducible.sh's part, above); the control:
# a package folder with one lesson changed does not.
"$root/scripts/compare-release.sh" "$signed" "$built" || fail "the signed archive against its package"
cp -r "$built" "$work/changed"
printf ' ' >>"$work/changed/include/1 - Getting Started.rtf"
if "$root/scripts/compare-release.sh" "$signed" "$work/changed" >/dev/null 2>&1; then
  fail "compare-release.sh took a package with a changed lesson for the release"
fi

install_under_wine i686 "$work/signed/$package"
cp -r "$root/build/mingw-x86_64/package" "$work/x86_64"
STRUMBOLT_SIGN_PFX=$work/cert/signer.pfx STRUMBOLT_SIGN_PASSWORD="throwaway password" \
  "$root/scripts/sign.sh" "$work/x86_64/$uninstaller" "$uninstaller_name" \
  "$work/x86_64/setupwiz.exe" "$setup_description" >/dev/null
verify "$work/x86_64/$uninstaller" "$uninstaller_name"
verify "$work/x86_64/setupwiz.exe" "$setup_description"
install_under_wine x86_64 "$work/x86_64"

if ((failed)); then
  echo "release-test: FAILED"
  exit 1
fi
echo "release-test: passed"
