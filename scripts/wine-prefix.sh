# Sourced by the run command and the benchmark: readies a fresh Wine prefix
# in $WINEPREFIX (with its own $HOME) the way the end-to-end tests do.

# Makes the prefix; with "unmanaged", for a display without a window manager.
prepare_prefix() {
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  # A new prefix links the desktop and documents to $HOME; real folders keep
  # the shortcuts inside the prefix.
  local link
  for link in "$WINEPREFIX"/drive_c/users/*/{Desktop,Documents,Downloads,Music,Pictures,Videos}; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
  done
  if [ "${1:-}" = unmanaged ]; then
    # No window manager on the private display: Wine draws the captions itself.
    local value
    for value in Managed Decorated; do
      /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v "$value" /d N /f >/dev/null 2>&1
    done
  fi
  # Debian puts Wine's own fonts where this Wine does not look; the wizard's
  # texts need its Tahoma.
  local font
  for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
    if [ -f "/usr/share/wine/fonts/$font" ]; then
      cp "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
  done
}

# True when the kernel refuses 32-bit programs outright ("Exec format error"
# even for Wine's own 32-bit loader); the reason is in $refused_why.
host_refuses_32bit() {
  local status=0
  /usr/lib/wine/wine --version >/dev/null 2>&1 || status=$?
  refused_why="the kernel refuses 32-bit programs (exec of /usr/lib/wine/wine: Exec format error)"
  [ "$status" -eq 126 ]
}
