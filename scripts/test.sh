#!/usr/bin/env bash
# Every test tier: installs what is missing, builds the three presets, then
# runs the native unit and contract tests and, under wine64 with a private
# display, the Windows tier and the end-to-end tests. Non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh
scripts/with-display.sh ctest --test-dir build/native --output-on-failure
