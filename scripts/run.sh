#!/usr/bin/env bash
# The main job: builds everything, assembles the package and starts the setup
# program from it under wine64, in a fresh prefix, on the current display (or
# a private Xvfb one when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh

root=$(mktemp -d)
trap 'WINEPREFIX="$root/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$root"' EXIT
export WINEPREFIX="$root/prefix" HOME="$root/home" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
package=build/mingw-x86_64/package
[ -d "$package" ] || package=build/mingw-x86_64/setupwiz
scripts/with-display.sh bash -c "/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 && /usr/lib/wine/wine64 '$package/setupwiz.exe'"
