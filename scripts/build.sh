#!/usr/bin/env bash
# Configures and builds the presets: native, and one build for each Windows
# architecture, which makes the programs as they ship with their package
# folder, which the run command and the tests use, and beside them the Windows
# test binaries and the end-to-end tests' helpers. The three build side by
# side, so that one's compile fills the cores while another links or makes a
# precompiled header; each writes its log to build/<preset>.log, and the
# warnings and a failed build's end are printed.
set -euo pipefail
cd "$(dirname "$0")/.."

presets=(native mingw-x86_64 mingw-i686)
mkdir -p build
builds=()
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  echo "build.sh: building $preset (log: build/$preset.log)"
  cmake --build --preset "$preset" >"build/$preset.log" 2>&1 &
  builds+=($!)
done
status=0
for i in "${!presets[@]}"; do
  log=build/${presets[$i]}.log
  if ! wait "${builds[$i]}"; then
    status=1
    echo "build.sh: ${presets[$i]} FAILED; the end of $log:" >&2
    tail -n 40 "$log" >&2
  fi
  grep -h -A3 'warning:' "$log" >&2 || true
done
exit "$status"
