#!/usr/bin/env bash
# Every test tier: installs what is missing, builds the presets, then runs the
# native unit and contract tests and, under wine64, the Windows tier and the
# end-to-end tests, two entries at a time, each Wine entry on an X display of
# its own. Non-zero on any failure; the last line says how it went, and that
# the i686 Wine entries were skipped where the kernel refuses 32-bit programs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-prefix.sh

scripts/deps.sh
scripts/build.sh
status=0
ctest --preset all || status=$?
verdict="all tests passed"
((status == 0)) || verdict="tests FAILED"
if host_refuses_32bit; then
  verdict="$verdict; the i686 Wine entries were SKIPPED ($refused_why), so the shipped build was not run here"
fi
echo "test.sh: $verdict"
exit "$status"
