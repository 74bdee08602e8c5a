#!/usr/bin/env bash
# Configures and builds the presets: native, and one build for each Windows
# architecture, which makes the programs as they ship with their package
# folder, which the run command and the tests use, and beside them the Windows
# test binaries and the end-to-end tests' helpers.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in native mingw-x86_64 mingw-i686; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
