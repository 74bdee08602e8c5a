#!/usr/bin/env bash
# The main job: builds everything, assembles the package and starts the setup
# wizard from it under Wine in a fresh, throwaway prefix. On the current display
# a user answers the wizard, then the installed uninstaller and the toolkit demo
# form. With no display, the UI driver walks through a default installation on
# a private Xvfb display, saves screenshots as build/artifacts/run-*.png, lists
# what was installed, and captures the uninstaller's question and the demo form.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-prefix.sh

scripts/deps.sh
scripts/build.sh

# The i686 build is the one users get; a kernel without 32-bit support cannot
# start 32-bit Wine at all, and then the x86_64 build stands in.
arch=i686
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  arch=x86_64
  echo "This machine cannot run 32-bit programs (exec of /usr/lib/wine/wine failed):" \
    "running the x86_64 build instead of the i686 build that ships."
fi
build=$PWD/build/mingw-$arch
# The package as it ships; the test binaries beside it give the UI driver and the demo.
package=$build/package
program_files="Program Files"
[ "$arch" = i686 ] && program_files="Program Files (x86)"

root=$(mktemp -d)
export WINEPREFIX="$root/prefix" HOME="$root/home" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$HOME" build/artifacts

interactive=0
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then interactive=1; fi

wizard="Strumbolt 3.6 Installation"
downloads="$WINEPREFIX/drive_c/Downloads/Strumbolt 3.6"

ui() { /usr/lib/wine/wine64 "$build/tests/e2e/uidriver.exe" "$@"; }

shot() {
  sleep 0.5
  import -window root "build/artifacts/run-$1.png"
  echo "screenshot: build/artifacts/run-$1.png"
}

# Waits until the wizard shows a text of the page it should be on.
page() {
  for _ in $(seq 100); do
    ui text "$wizard" 2>/dev/null | grep -qF "$1" && return 0
    sleep 0.2
  done
  echo "the wizard did not show \"$1\"" >&2
  return 1
}

# Without a user, waits for a program's window, captures it and ends it.
show() {
  local name=$1 title=$2; shift 2
  if ((interactive)); then
    /usr/lib/wine/wine64 "$@"
    return
  fi
  /usr/lib/wine/wine64 "$@" &
  local program=$!
  if ui wait "$title"; then
    shot "$name"
  fi
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
}

# A default installation, as a user clicks through it.
walk_through() {
  ui wait "$wizard"
  page "Thank you for downloading" && shot 1-welcome
  ui click "$wizard" "Next >"
  page "By installing this program" && shot 2-terms
  ui click "$wizard" "Next >"
  page "Double click a folder" && shot 3-options
  ui click "$wizard" "Next >"
  page "Would you like to launch it now?" && shot 4-complete
  ui click "$wizard" "No"
}

list_installed() {
  local c="$WINEPREFIX/drive_c"
  echo "Installed into C:\\$program_files:"
  (cd "$c/$program_files" && find "Strumbolt 3.6" "Uninstall Strumbolt 3.6.exe" | sort)
  echo "Shortcuts:"
  (cd "$c/users" && find . -name '*.lnk' | sed 's#^\./#C:/users/#' | sort)
  echo "File type:"
  /usr/lib/wine/wine64 reg query 'HKCR\.sb4' 2>/dev/null | grep -F REG_SZ || true
}

main() {
  if ((interactive)); then prepare_prefix; else prepare_prefix unmanaged; fi
  # Started from its own folder, as a user opening the downloaded package does.
  mkdir -p "$(dirname "$downloads")"
  cp -r "$package" "$downloads"
  if ((interactive)); then
    (cd "$downloads" && /usr/lib/wine/wine64 setupwiz.exe)
  else
    (cd "$downloads" && /usr/lib/wine/wine64 setupwiz.exe) &
    local setup=$!
    walk_through
    wait "$setup"
    list_installed
  fi
  local uninstaller="$WINEPREFIX/drive_c/$program_files/Uninstall Strumbolt 3.6.exe"
  [ -f "$uninstaller" ] || uninstaller="$package/include/Uninstall Strumbolt 3.6.exe"
  show uninstaller "Confirmation Required" "$uninstaller"
  show toolkit-demo "Toolkit Demo" "$build/tools/toolkit-demo/toolkit-demo.exe"
}

if ((interactive)); then
  main
else
  export -f main prepare_prefix show shot page ui walk_through list_installed
  export build package interactive wizard downloads program_files
  scripts/with-display.sh bash -c main
fi
