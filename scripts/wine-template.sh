#!/usr/bin/env bash
# Boots the prefix every end-to-end test starts from a copy of: booting takes
# Wine seconds that a copy does not. Usage: wine-template.sh <folder>; the
# folder is made anew, for a display without a window manager, and left with
# no Wine process running so that its registry is on disk.
set -euo pipefail
source "$(dirname "$0")/wine-prefix.sh"

template=$(realpath -m "$1")
rm -rf "$template" "$template.home"
mkdir -p "$template.home"
use_prefix "$template" "$template.home"
prepare_prefix unmanaged
"$wineserver" -w
rm -rf "$template.home"
