#!/usr/bin/env bash
# Screenshots of one program's window at 96, 120 and 144 DPI under wine64, each
# in a fresh prefix whose display DPI (LogPixels) is set first, saved as
# build/artifacts/<name>-<dpi>.png. Usage: dpi-screenshots.sh <exe> <window title> <name>
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$1 title=$2 name=$3
mkdir -p build/artifacts

shoot() {
  local dpi=$1 root
  root=$(mktemp -d)
  export WINEPREFIX="$root/prefix" HOME="$root/home" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  mkdir -p "$HOME"
  local wine=/usr/lib/wine/wine64
  $wine wineboot -i >/dev/null 2>&1
  # No window manager on the private display: Wine draws the captions itself.
  for value in Managed Decorated; do
    $wine reg add 'HKCU\Software\Wine\X11 Driver' /v "$value" /d N /f >/dev/null 2>&1
  done
  # Wine 8 takes the user's setting, as Windows does, over the machine's.
  $wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  $wine "$exe" >/dev/null 2>&1 &
  local program=$!
  for _ in $(seq 80); do
    xwininfo -root -children 2>/dev/null | grep -qF "\"$title\":" && break
    sleep 0.25
  done
  sleep 2
  import -window root "build/artifacts/$name-$dpi.png"
  echo "build/artifacts/$name-$dpi.png"
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$root"
}

run() {
  for dpi in 96 120 144; do shoot "$dpi"; done
}

export -f shoot run
export exe title name
scripts/with-display.sh bash -c run
