#!/usr/bin/env bash
# The benchmark's table printed from a small set of samples: with nothing
# skipped, with an architecture skipped, and with a figure's samples missing.
set -euo pipefail
table=$(cd "$(dirname "$0")/../.." && pwd)/bench/table.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

expect() { # expect <what> <text> <line>: the text holds the line
  if ! grep -qxF -- "$3" <<<"$2"; then
    echo "FAILED: $1: no line \"$3\" in:"
    echo "$2"
    failed=1
  fi
}

# Every figure of one architecture, each with three samples; a few of known
# value to check the statistics and ratios.
samples() {
  local arch=$1 figure
  mkdir -p "$work/samples"
  for figure in process_start.trivial start.{minimal_window,setupwiz,nsis_mui} \
    install.{demo,large}.{setupwiz,xcopy,nsis,nsis_mui} uninstall.demo.{uninstaller,rmdir} \
    memory.install.{demo,large}.{setupwiz,nsis,nsis_mui} repaint_gap.install.large.setupwiz \
    digest_rate.large; do
    printf '0.5\n0.5\n0.5\n' >"$work/samples/$figure.$arch"
  done
  printf '3\n1\n2\n' >"$work/samples/start.setupwiz.$arch"
  printf '1\n1\n1\n' >"$work/samples/start.minimal_window.$arch"
  printf '4\n4\n4\n' >"$work/samples/start.nsis_mui.$arch"
  printf '0.25\n0.25\n0.25\n' >"$work/samples/install.large.nsis_mui.$arch"
  printf '2097152\n1048576\n3145728\n' >"$work/samples/memory.install.demo.setupwiz.$arch"
  printf '1048576\n1048576\n1048576\n' >"$work/samples/memory.install.demo.nsis_mui.$arch"
}

samples x86_64
out=$("$table" "$work" x86_64)
expect "nothing skipped" "$out" "start.setupwiz.x86_64: min 1.000 median 2.000 max 3.000 s"
expect "nothing skipped" "$out" "start.setupwiz_to_minimal_window.x86_64: 2.00 x"
expect "nothing skipped" "$out" "memory.install.demo.setupwiz.x86_64: min 1.0 median 2.0 max 3.0 MB"
expect "nothing skipped" "$out" "install.large.setupwiz_to_nsis.x86_64: 1.00 x"
expect "nothing skipped" "$out" "start.setupwiz_to_nsis_mui.x86_64: 0.50 x"
expect "nothing skipped" "$out" "install.large.nsis_mui.x86_64: min 0.250 median 0.250 max 0.250 s"
expect "nothing skipped" "$out" "install.large.setupwiz_to_nsis_mui.x86_64: 2.00 x"
expect "nothing skipped" "$out" "install.demo.setupwiz_to_nsis_mui.x86_64: 1.00 x"
expect "nothing skipped" "$out" "memory.install.demo.setupwiz_to_nsis_mui.x86_64: 2.00 x"
expect "nothing skipped" "$out" "install.large.setupwiz_to_xcopy.x86_64: 1.00 x"
expect "nothing skipped" "$out" "repaint_gap.install.large.setupwiz.x86_64: min 0.500 median 0.500 max 0.500 s"

echo "i686 the kernel refuses 32-bit programs" >"$work/skipped"
out=$("$table" "$work" i686)
expect "i686 skipped" "$out" "start.setupwiz.i686: skipped (the kernel refuses 32-bit programs)"
expect "i686 skipped" "$out" "install.demo.setupwiz_to_nsis.i686: skipped (the kernel refuses 32-bit programs)"
expect "i686 skipped" "$out" "install.demo.setupwiz_to_nsis_mui.i686: skipped (the kernel refuses 32-bit programs)"
if grep -v -q "skipped (the kernel refuses 32-bit programs)$" <<<"$out"; then
  echo "FAILED: i686 skipped: a line that is not skipped:"
  echo "$out"
  failed=1
fi
out=$("$table" "$work" x86_64)
expect "x86_64 beside a skipped i686" "$out" "start.setupwiz.x86_64: min 1.000 median 2.000 max 3.000 s"

rm "$work/samples/install.large.nsis_mui.x86_64"
if errors=$("$table" "$work" x86_64 2>&1 >/dev/null); then
  echo "FAILED: a figure without samples still ended the table with success"
  failed=1
fi
expect "missing samples" "$errors" "bench: no samples of install.large.nsis_mui.x86_64 in $work/samples"

exit "$failed"
