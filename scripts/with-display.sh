#!/usr/bin/env bash
# Runs a command with an X display: the current one when there is one, else a
# private Xvfb (1024 x 768, 24-bit) that ends with the command. With --new the
# command always gets a private display of its own, so that commands running
# side by side never see each other's windows. Xvfb picks a free display
# number itself (-displayfd). Fails, saying why, when Xvfb does not come up.
set -euo pipefail

if [ "${1:-}" = --new ]; then
  shift
elif [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
xvfb_files=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$xvfb_files/number" >"$xvfb_files/log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -rf "$xvfb_files"' EXIT
# The number is written, with a newline, once the server accepts clients.
for _ in $(seq 200); do
  [ "$(wc -l <"$xvfb_files/number")" -ge 1 ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ "$(wc -l <"$xvfb_files/number")" -lt 1 ]; then
  echo "with-display.sh: Xvfb did not start:" >&2
  cat "$xvfb_files/log" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$xvfb_files/number")"
export DISPLAY
"$@"
