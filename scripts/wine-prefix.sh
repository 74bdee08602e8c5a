# shellcheck shell=bash
# Sourced by every script: the names they share, the build's time stamp, and
# Wine: its paths and environment, the 32-bit check, and readying a fresh
# prefix in $WINEPREFIX (with its own $HOME). Every step is checked; Wine's
# start-up is sometimes flaky, so a failed Wine step is retried once, with the
# reason printed.

# A name the programs and the build take from shared/ProductNames.h, by its
# macro; found from any folder the caller has moved to since.
product_names_header=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../shared/ProductNames.h")
product_name() {
  sed -n "s/^#define $1 \"\(.*\)\"\$/\1/p" "$product_names_header"
}
uninstaller_name=$(product_name STRUMBOLT_UNINSTALLER_NAME)
# shellcheck disable=SC2034 # read by the scripts that source this
uninstaller_exe="$uninstaller_name.exe"
# The release's folder and archive, and the description its signature gives the setup program.
# shellcheck disable=SC2034
release_package=Strumbolt-3.6-Setup
# shellcheck disable=SC2034
setup_description=$(product_name STRUMBOLT_SETUP_TITLE)

# The link time stamp of the build in folder $1 (empty when it has none).
build_epoch() {
  sed -n 's/^STRUMBOLT_SOURCE_DATE_EPOCH:INTERNAL=//p' "$1/CMakeCache.txt"
}

# Debian's Wine: wine64 starts i686 and x86_64 programs alike once wine32 is
# installed beside it; wine32 is the 32-bit loader alone.
wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver
# No Mono or Gecko prompt, no menu entries or .desktop files on the host.
wine_dll_overrides="mscoree,mshtml=;winemenubuilder.exe=d"

# Points Wine at the prefix $1 with a home of its own ($2; never ~/.wine),
# quiet and with the DLL overrides above.
use_prefix() {
  export WINEPREFIX=$1 HOME=$2 WINEDEBUG=-all WINEDLLOVERRIDES=$wine_dll_overrides
}

# Makes a new, empty temporary folder for a throwaway prefix and its home and
# points Wine at them; the folder goes, with the prefix's server, when the
# script exits (this takes the script's EXIT trap).
use_fresh_prefix() {
  fresh_root=$(mktemp -d)
  use_prefix "$fresh_root/prefix" "$fresh_root/home"
  trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$fresh_root"' EXIT
  mkdir -p "$HOME"
}

# True where an X display answers.
display_answers() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

# Starts the script $1 again, with the arguments after it, on a private X
# display, with STRUMBOLT_ON_PRIVATE_DISPLAY=1 telling it that it is the second
# start. Call it before the script makes anything it would leave behind.
again_on_private_display() {
  local script
  script=$(realpath "$1")
  shift
  STRUMBOLT_ON_PRIVATE_DISPLAY=1 exec "$(dirname "${BASH_SOURCE[0]}")/with-display.sh" \
    bash "$script" "$@"
}

# Runs a Wine start-up step; returns non-zero, having printed both failures'
# output, when it fails twice.
wine_step() {
  local log status
  log=$(mktemp)
  for attempt in 1 2; do
    status=0
    "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
      rm -f "$log"
      return 0
    fi
    echo "wine-prefix.sh: '$*' failed with exit status $status (attempt $attempt of 2):" >&2
    tail -n 20 "$log" >&2
  done
  rm -f "$log"
  return 1
}

# A failed boot can leave a half-made prefix behind: each attempt starts anew.
boot_prefix() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  "$wine64" wineboot -i
}

# Makes the prefix; with "unmanaged", for a display without a window manager.
prepare_prefix() {
  wine_step boot_prefix || return 1
  # A new prefix links the desktop and documents to $HOME; real folders keep
  # the shortcuts inside the prefix.
  local link
  for link in "$WINEPREFIX"/drive_c/users/*/{Desktop,Documents,Downloads,Music,Pictures,Videos}; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link" || return 1; fi
  done
  if [ "${1:-}" = unmanaged ]; then
    # No window manager on the private display: unmanaged windows hide and
    # show without waiting for one, and Wine draws their captions itself.
    local value
    for value in Managed Decorated; do
      wine_step "$wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v "$value" /d N /f ||
        return 1
    done
  fi
  # Debian puts Wine's own fonts where this Wine does not look; the wizard's
  # texts need its Tahoma.
  local font
  for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
    if [ -f "/usr/share/wine/fonts/$font" ]; then
      cp "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
    fi
  done
}

# A warm server for every timed run: the one wineboot left would end after a
# few idle seconds, and only a new server can be made persistent.
keep_server_running() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  "$wineserver" -p
}

# True when the kernel refuses 32-bit programs outright ("Exec format error"
# even for Wine's own 32-bit loader); the reason is in $refused_why.
host_refuses_32bit() {
  local status=0
  "$wine32" --version >/dev/null 2>&1 || status=$?
  # shellcheck disable=SC2034 # read by the callers
  refused_why="the kernel refuses 32-bit programs (exec of $wine32: Exec format error)"
  [ "$status" -eq 126 ]
}
