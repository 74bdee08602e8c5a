#!/usr/bin/env bash
# The main job: builds everything, assembles the package and starts the setup
# program from it under Wine in a fresh prefix, then the uninstaller and the
# toolkit demo form. On the current display a user answers each window; with
# no display each window is shown on a private Xvfb display, captured into
# build/artifacts/ and closed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh

# The i686 build is the one users get.
build=build/mingw-i686
root=$(mktemp -d)
export WINEPREFIX="$root/prefix" HOME="$root/home" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$HOME" build/artifacts

interactive=0
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then interactive=1; fi

# Shows one program; without a user, waits for its window, captures and ends it.
show() {
  local name=$1 title=$2; shift 2
  if ((interactive)); then
    /usr/lib/wine/wine64 "$@"
    return
  fi
  /usr/lib/wine/wine64 "$@" &
  local program=$!
  if /usr/lib/wine/wine64 "$build/tests/e2e/uidriver.exe" wait "$title"; then
    sleep 1
    import -window root "build/artifacts/run-$name.png"
    echo "shown: $title (build/artifacts/run-$name.png)"
  fi
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
}

main() {
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  if ((!interactive)); then
    # No window manager on the private display: Wine draws the captions itself.
    for value in Managed Decorated; do
      /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v "$value" /d N /f >/dev/null 2>&1
    done
  fi
  show setup "Strumbolt 3.6 Installation" "$build/package/setupwiz.exe"
  show uninstaller "Confirmation Required" "$build/package/include/Uninstall Strumbolt 3.6.exe"
  show toolkit-demo "Toolkit Demo" "$build/tools/toolkit-demo/toolkit-demo.exe"
}

if ((interactive)); then
  main
else
  export -f main show
  export build interactive
  scripts/with-display.sh bash -c main
fi
