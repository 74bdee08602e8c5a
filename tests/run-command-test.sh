#!/usr/bin/env bash
# The run command as it goes on without a display, once everything is built:
# it walks a default installation on a private display and lists what a user
# would find, which must be the program, the uninstaller beside its folder,
# all three shortcuts and the file type.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-prefix.sh

status=0
output=$(STRUMBOLT_ON_PRIVATE_DISPLAY=1 scripts/with-display.sh --new bash scripts/run.sh 2>&1) ||
  status=$?
echo "$output"
if ((status != 0)); then
  echo "run-command-test: FAILED: the run command ended with status $status"
  exit 1
fi
missing=0
for expected in "Strumbolt 3.6/sb360.exe" "$uninstaller_exe" "/Desktop/Strumbolt 3.6.lnk" \
  "/Start Menu/Strumbolt 3.6.lnk" "/Start Menu/Uninstall Strumbolt.lnk" \
  "REG_SZ    Strumbolt 3.6 Music.Document"; do
  if ! grep -qF -- "$expected" <<<"$output"; then
    echo "run-command-test: FAILED: the listing lacks \"$expected\""
    missing=1
  fi
done
((missing == 0)) && echo "run-command-test: the listing shows all a user would find"
exit "$missing"
