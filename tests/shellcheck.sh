#!/usr/bin/env bash
# Checks every shell script of the checkout with ShellCheck: each file git
# knows whose first line names bash or sh, sourced files followed.
set -euo pipefail
cd "$(dirname "$0")/.."

# One awk for every file: a few processes for each of hundreds of files took
# most of the check's time.
mapfile -t scripts < <(git ls-files -z | xargs -0 awk '
  FNR == 1 && /^#!.*[\/ ](ba)?sh([ \t]|$)/ { print FILENAME; nextfile }
  FNR <= 2 && /shellcheck shell=/ { print FILENAME; nextfile }
  FNR == 2 { nextfile }')
echo "shellcheck: ${#scripts[@]} scripts"
shellcheck -x -P SCRIPTDIR "${scripts[@]}"
