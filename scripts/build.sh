#!/usr/bin/env bash
# Configures and builds the presets: native, the two Windows test builds with
# their package folders, and the shipped programs with theirs.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in native mingw-x86_64 mingw-i686; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
for preset in mingw-x86_64 mingw-i686; do
  cmake --build --preset "$preset" --target package
done
for preset in mingw-i686-shipped mingw-x86_64-shipped; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
