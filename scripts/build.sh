#!/usr/bin/env bash
# Configures and builds the three presets and assembles the package folders.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in native mingw-x86_64 mingw-i686; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
for preset in mingw-x86_64 mingw-i686; do
  cmake --build --preset "$preset" --target package
done
