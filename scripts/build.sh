#!/usr/bin/env bash
# Configures and builds the presets: native, the two Windows test builds (the
# Windows test binaries and the end-to-end tests' helpers), and the shipped
# programs with their package folders, which the run command and the tests use.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in native mingw-x86_64 mingw-i686 mingw-i686-shipped mingw-x86_64-shipped; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
