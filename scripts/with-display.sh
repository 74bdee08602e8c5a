#!/usr/bin/env bash
# Runs a command with an X display: the current one when there is one, else a
# private Xvfb that ends with the command. With --new the command always gets
# a private display of its own, so that commands running side by side never
# see each other's windows; --screen WxH sets its size (1024x768 by default;
# 24-bit, with a black root window, so that whatever is left on it shows).
# Xvfb picks a free display number itself (-displayfd). Fails, saying why,
# when Xvfb does not come up.
# Usage: with-display.sh [--new] [--screen WxH] <command> [<argument> ...]
set -euo pipefail

new=0 screen=1024x768
while :; do
  case ${1:-} in
    --new) new=1 ;;
    --screen) screen=$2; shift ;;
    *) break ;;
  esac
  shift
done
if ((!new)) && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
xvfb_files=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${screen}x24" -br -nolisten tcp 3>"$xvfb_files/number" \
  >"$xvfb_files/log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -rf "$xvfb_files"' EXIT
# Killed with its command (a test stops both at once), it still stops Xvfb.
trap 'exit 143' TERM
# The number is written, with a newline, once the server accepts clients.
for _ in $(seq 200); do
  [ "$(wc -l <"$xvfb_files/number")" -ge 1 ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ "$(wc -l <"$xvfb_files/number")" -lt 1 ]; then
  echo "with-display.sh: Xvfb did not start at $screen:" >&2
  cat "$xvfb_files/log" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$xvfb_files/number")"
export DISPLAY
"$@"
