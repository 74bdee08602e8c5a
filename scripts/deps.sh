#!/usr/bin/env bash
# Installs what the build and the test tiers need, only where it is missing.
# The shipped build is 32-bit: Wine runs it only with Debian's wine32:i386
# beside wine64, so the i386 architecture is added first where it is absent.
# fonts-wine gives Wine its own Tahoma, the wizard's font.
# xdotool types real key events from the X server for the keyboard tests.
# osslsigncode signs a release; openssl makes the signing test's certificates.
# ShellCheck reads the scripts in the test command; diffoscope says what differs
# when a build is not reproducible. NSIS builds the benchmark's peer installers.
set -euo pipefail

packages=(cmake ninja-build g++ googletest libgtest-dev
          g++-mingw-w64-i686 g++-mingw-w64-x86-64 g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
          wine wine64 wine32:i386 fonts-wine xvfb x11-utils xdotool imagemagick liblnk-utils icoutils python3
          osslsigncode openssl unzip shellcheck diffoscope-minimal nsis)

if [[ " $(dpkg --print-foreign-architectures | tr '\n' ' ') " != *" i386 "* ]]; then
  dpkg --add-architecture i386
fi
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
