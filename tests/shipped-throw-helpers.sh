#!/usr/bin/env bash
# The shipped programs' throw helpers (shared/platform/win32/shipped/
# LibraryErrors.cpp) throw a plain std::exception where libstdc++ threw
# std::out_of_range and its kin. Fails when shipped code catches one of those
# types, which would then never match; and when a toolchain's library file of
# helpers defines one that LibraryErrors.cpp does not, which would pull that
# file back in. Its control: the catch pattern finds a planted catch.
set -euo pipefail
cd "$(dirname "$0")/.."

helpers=shared/platform/win32/shipped/LibraryErrors.cpp
status=0
types='logic_error|domain_error|invalid_argument|length_error|out_of_range|runtime_error|range_error|overflow_error|underflow_error'
pattern="catch[[:space:]]*\\([[:space:]]*(const[[:space:]]+)?std::($types)\\b"

# The programs' sources: everything the two programs are built from, the
# simulated machine aside.
shipped_catches() {
  grep -rnE --include='*.cpp' --include='*.h' "$pattern" "$@" || true
}

planted=$(mktemp -d)
trap 'rm -rf "$planted"' EXIT
printf 'void f() {\n    try {\n    } catch (const std::out_of_range& error) {\n    }\n}\n' >"$planted/Planted.cpp"
if [ -z "$(shipped_catches "$planted")" ]; then
  echo "shipped-throw-helpers: the control failed: a planted catch of std::out_of_range was not found" >&2
  status=1
fi

found=$(shipped_catches setupwiz uninstaller shared --exclude-dir=sim)
if [ -n "$found" ]; then
  echo "shipped-throw-helpers: shipped code catches a standard type the shipped throw helpers never throw (they throw std::exception; see $helpers):" >&2
  echo "$found" >&2
  status=1
fi

ours=$(grep -oE 'void __throw_[a-z_]+\(' "$helpers" | sed 's/^void //; s/($//' | sort -u)
for compiler in i686-w64-mingw32-g++-win32 x86_64-w64-mingw32-g++-win32; do
  if ! command -v "$compiler" >/dev/null; then
    echo "shipped-throw-helpers: $compiler not installed: its library not compared"
    continue
  fi
  library=$("$compiler" -print-file-name=libstdc++.a)
  theirs=$("${compiler%-g++-win32}-nm" -C --defined-only "$library" 2>/dev/null |
             awk '/^functexcept\.o:/ {inside = 1; next} /^$/ {inside = 0} inside' |
             grep -oE 'std::__throw_[a-z_]+' | sed 's/^std:://' | sort -u)
  if [ -z "$theirs" ]; then
    echo "shipped-throw-helpers: $library has no functexcept.o: compare its throw helpers by hand" >&2
    status=1
  elif missing=$(comm -13 <(echo "$ours") <(echo "$theirs")) && [ -n "$missing" ]; then
    echo "shipped-throw-helpers: $library defines helpers that $helpers lacks: $(tr '\n' ' ' <<<"$missing")" >&2
    status=1
  else
    echo "shipped-throw-helpers: $("$compiler" --version | head -n 1): all $(echo "$theirs" | wc -l) helpers replaced"
  fi
done
((status == 0)) && echo "shipped-throw-helpers: no shipped catch of a type the helpers do not throw"
exit "$status"
