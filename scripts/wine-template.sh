#!/usr/bin/env bash
# Boots the prefix every end-to-end test starts from a copy of: booting takes
# Wine seconds that a copy does not. Usage: wine-template.sh <folder>; the
# folder is made anew, for a display without a window manager, and left with
# no Wine process running so that its registry is on disk. A template booted
# by the same Wine with the same scripts is kept: tests only ever copy it.
set -euo pipefail
source "$(dirname "$0")/wine-prefix.sh"

template=$(realpath -m "$1")
made_by="$("$wine64" --version) $(cat "$0" "$(dirname "$0")/wine-prefix.sh" | sha256sum)"
if [ -d "$template" ] && [ "$(cat "$template.made-by" 2>/dev/null)" = "$made_by" ]; then
  echo "wine-template.sh: $template is booted already"
  exit 0
fi
rm -rf "$template" "$template.home" "$template.made-by"
mkdir -p "$template.home"
use_prefix "$template" "$template.home"
prepare_prefix unmanaged
"$wineserver" -w
rm -rf "$template.home"
echo "$made_by" >"$template.made-by"
