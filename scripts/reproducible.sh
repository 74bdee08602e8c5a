#!/usr/bin/env bash
# Shows that a shipped package builds byte for byte the same: compares every
# file of the package folder in build/<preset> with a second build's, made from
# a copy of the sources in another folder with the link time stamp the first
# build used. That second build is the one given, or else this script makes it
# of the same preset.
# Usage: reproducible.sh <preset> [<the second build's package folder>], after
# the preset was built in build/<preset>. Non-zero, naming each file that
# differs, when they are not the same.
set -euo pipefail
second=${2:+$(realpath -m "$2")}
cd "$(dirname "$0")/.."
source scripts/wine-prefix.sh

preset=$1
first=build/$preset
if [ ! -d "$first/package" ]; then
  echo "reproducible.sh: build $preset first (no $first/package)" >&2
  exit 2
fi
if [ -z "$second" ]; then
  epoch=$(build_epoch "$first")
  work=$(mktemp -d /tmp/strumbolt-reproducible.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  # Another source folder and another build folder: a path of either that found
  # its way into a program shows as a difference. The copy has no history of its
  # own, so it is handed the first build's time stamp.
  mkdir "$work/src"
  tar -C . --exclude=./build --exclude=./artifacts --exclude=./.git -cf - . | tar -C "$work/src" -xf -
  (
    cd "$work/src"
    if [ -n "$epoch" ]; then export SOURCE_DATE_EPOCH=$epoch; else unset SOURCE_DATE_EPOCH; fi
    cmake --preset "$preset" -B "$work/second" >"$work/configure.log" 2>&1 ||
      { cat "$work/configure.log" >&2; exit 1; }
    cmake --build "$work/second" --target package -j 2 >"$work/build.log" 2>&1 ||
      { tail -n 40 "$work/build.log" >&2; exit 1; }
  )
  second=$work/second/package
elif [ ! -d "$second" ]; then
  echo "reproducible.sh: no second build's package folder at $second" >&2
  exit 2
fi

differ=0
while IFS= read -r name; do
  a=$first/package/$name
  b=$second/$name
  if [ ! -f "$a" ] || [ ! -f "$b" ]; then
    echo "reproducible.sh: $preset: package/$name is only in one of the two builds" >&2
    differ=1
  elif ! where=$(cmp "$a" "$b" 2>&1); then
    byte=${where##*byte }
    printf 'reproducible.sh: %s: package/%s differs between the two builds (first at offset 0x%x)\n' \
      "$preset" "$name" "$((${byte%%,*} - 1))" >&2
    # What differs and where, section by section, as diffoscope reads the two.
    diffoscope --text - "$a" "$b" 2>&1 | head -n 80 >&2 || true
    differ=1
  fi
done < <( (cd "$first/package" && find . -type f; cd "$second" && find . -type f) |
  sed 's|^\./||' | sort -u)

if ((differ)); then
  echo "reproducible.sh: $preset is NOT reproducible: $first and a second build differ" >&2
  exit 1
fi
echo "reproducible.sh: $preset: every file of the two packages is the same ($(find "$first/package" -type f | wc -l) files)"
