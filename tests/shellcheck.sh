#!/usr/bin/env bash
# Checks every shell script of the checkout with ShellCheck: each file git
# knows whose first line names bash or sh, sourced files followed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts=()
while IFS= read -r file; do
  if head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b' || head -n 2 "$file" | grep -q 'shellcheck shell='; then
    scripts+=("$file")
  fi
done < <(git ls-files)
echo "shellcheck: ${#scripts[@]} scripts"
shellcheck -x -P SCRIPTDIR "${scripts[@]}"
