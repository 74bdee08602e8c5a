#!/usr/bin/env bash
# Runs a command with a private Xvfb display (1024 x 768, 24-bit), unless a
# display is already there. Fails, saying why, when no display number is free
# or Xvfb does not come up.
set -euo pipefail

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
display=
for n in $(seq 90 130); do
  [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
if [ -z "$display" ]; then
  echo "with-display.sh: no free display number in :90-:130 (see /tmp/.X*-lock)" >&2
  exit 1
fi
log=$(mktemp)
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$log"' EXIT
export DISPLAY="$display"
ready=
for _ in $(seq 50); do
  if xdpyinfo >/dev/null 2>&1; then ready=1; break; fi
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$ready" ]; then
  echo "with-display.sh: Xvfb did not start on $display:" >&2
  cat "$log" >&2
  exit 1
fi
"$@"
