#!/usr/bin/env bash
# The main job: builds everything, assembles the package and starts the setup
# wizard from it under Wine in a fresh, throwaway prefix. On the current display
# a user answers the wizard, then the installed uninstaller and the toolkit demo
# form. With no display, the UI driver walks through a default installation on
# a private Xvfb display, saves screenshots as build/artifacts/run-*.png, lists
# what was installed, and captures the uninstaller's question and the demo form.
set -Eeuo pipefail
trap 'echo "run.sh: stopped: \"$BASH_COMMAND\" failed (line $LINENO)" >&2' ERR
cd "$(dirname "$0")/.."
source scripts/wine-prefix.sh

# Without a display the script starts itself again on a private one, where
# everything is already built.
interactive=0
if [ -z "${STRUMBOLT_ON_PRIVATE_DISPLAY:-}" ]; then
  scripts/deps.sh
  scripts/build.sh
  display_answers || again_on_private_display scripts/run.sh
  interactive=1
fi

# The i686 build is the one users get; a kernel without 32-bit support cannot
# start 32-bit Wine at all, and then the x86_64 build stands in.
arch=i686
if host_refuses_32bit; then
  arch=x86_64
  echo "This machine cannot run 32-bit programs ($refused_why):" \
    "running the x86_64 build instead of the i686 build that ships."
fi
build=$PWD/build/mingw-$arch
# The package as it ships; the test binaries beside it give the UI driver and the demo.
package=$build/package
program_files="Program Files"
[ "$arch" = i686 ] && program_files="Program Files (x86)"

use_fresh_prefix
mkdir -p build/artifacts

wizard="Strumbolt 3.6 Installation"
downloads="$WINEPREFIX/drive_c/Downloads/Strumbolt 3.6"

ui() { "$wine64" "$build/tests/e2e/uidriver.exe" "$@"; }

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
    "$wine64" "$@"
    return
  fi
  "$wine64" "$@" &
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
  (cd "$c/$program_files" && find "$(product_name STRUMBOLT_INSTALL_FOLDER)" "$uninstaller_exe" | sort)
  echo "Shortcuts:"
  (cd "$c/users" && find . -name '*.lnk' | sed 's#^\./#C:/users/#' | sort)
  echo "File type:"
  "$wine64" reg query 'HKCR\.sb4' 2>/dev/null | grep -F REG_SZ || true
}

main() {
  if ((interactive)); then prepare_prefix; else prepare_prefix unmanaged; fi
  # Started from its own folder, as a user opening the downloaded package does.
  mkdir -p "$(dirname "$downloads")"
  cp -r "$package" "$downloads"
  if ((interactive)); then
    (cd "$downloads" && "$wine64" setupwiz.exe)
  else
    (cd "$downloads" && "$wine64" setupwiz.exe) &
    local setup=$!
    walk_through
    wait "$setup"
    list_installed
  fi
  local uninstaller="$WINEPREFIX/drive_c/$program_files/$uninstaller_exe"
  [ -f "$uninstaller" ] || uninstaller="$package/include/$uninstaller_exe"
  show uninstaller "Confirmation Required" "$uninstaller"
  show toolkit-demo "Toolkit Demo" "$build/tools/toolkit-demo/toolkit-demo.exe"
}

main
