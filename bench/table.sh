#!/usr/bin/env bash
# The benchmark's timing table for one architecture, from the samples that
# bench/measure.sh recorded in <work>/samples (one file a figure, a sample a
# line) and the reasons in <work>/skipped: "name: value unit" lines, each
# timing min / median / max, each ratio a quotient of medians, or why the
# architecture was skipped. Non-zero, naming the figure, when one cannot be
# printed.
set -euo pipefail
work=$1 arch=$2

# min / median / max of a figure's samples, scaled by `divisor`; a figure
# without samples ends the table with its name.
stats() {
  if [ ! -s "$work/samples/$1" ]; then
    echo "bench: no samples of $1 in $work/samples" >&2
    exit 1
  fi
  sort -g "$work/samples/$1" | awk -v d="$2" -v f="$3" '{v[NR] = $1 / d}
    END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
         printf "min " f " median " f " max " f, v[1], m, v[NR]}'
}

median() { stats "$1" 1 %.9f | awk '{print $4}'; }

# Why the architecture was not timed, or nothing. No file: nothing was skipped.
skip_reason() {
  if [ -f "$work/skipped" ]; then sed -n "s/^$1 //p" "$work/skipped"; fi
}

# figure <name> <unit> [divisor] [format]: a timed figure, or why it was skipped.
figure() {
  local arch=${1##*.} why value
  why=$(skip_reason "$arch")
  if [ -n "$why" ]; then
    echo "$1: skipped ($why)"
  else
    value=$(stats "$1" "${3:-1}" "${4:-%.3f}")
    echo "$1: $value $2"
  fi
}

# ratio <name> <figure> <figure>: the quotient of their medians.
ratio() {
  local arch=${1##*.} why a b
  why=$(skip_reason "$arch")
  if [ -n "$why" ]; then
    echo "$1: skipped ($why)"
  else
    a=$(median "$2")
    b=$(median "$3")
    awk -v n="$1" -v a="$a" -v b="$b" \
      'BEGIN {if (b > 0) printf "%s: %.2f x\n", n, a / b; else print n ": n/a (a median of 0)"}'
  fi
}

mb=1048576
figure "process_start.trivial.$arch" s
figure "start.minimal_window.$arch" s
figure "start.setupwiz.$arch" s
figure "start.nsis_mui.$arch" s
ratio "start.setupwiz_to_minimal_window.$arch" "start.setupwiz.$arch" "start.minimal_window.$arch"
ratio "start.setupwiz_to_nsis_mui.$arch" "start.setupwiz.$arch" "start.nsis_mui.$arch"
for kind in demo large; do
  for program in setupwiz xcopy nsis nsis_mui; do figure "install.$kind.$program.$arch" s; done
  for program in xcopy nsis nsis_mui; do
    ratio "install.$kind.setupwiz_to_$program.$arch" "install.$kind.setupwiz.$arch" "install.$kind.$program.$arch"
  done
done
figure "uninstall.demo.uninstaller.$arch" s
figure "uninstall.demo.rmdir.$arch" s
ratio "uninstall.demo.uninstaller_to_rmdir.$arch" "uninstall.demo.uninstaller.$arch" "uninstall.demo.rmdir.$arch"
for kind in demo large; do
  for program in setupwiz nsis nsis_mui; do figure "memory.install.$kind.$program.$arch" MB "$mb" %.1f; done
  for program in nsis nsis_mui; do
    ratio "memory.install.$kind.setupwiz_to_$program.$arch" "memory.install.$kind.setupwiz.$arch" \
      "memory.install.$kind.$program.$arch"
  done
done
figure "repaint_gap.install.large.setupwiz.$arch" s
figure "digest_rate.large.$arch" MB/s 1 %.0f
