#!/usr/bin/env bash
# The timed half of the benchmark, run by bench/run on a display in its fresh
# prefix: for each architecture the host runs, stages the shipped package and
# its peers in the prefix and records one sample a line in $work/samples/<figure>.
# An architecture the host cannot run is noted in $work/skipped with the reason.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-prefix.sh

# Set by bench/run, which starts this.
work=${work:?} runs=${runs:?} large_program=${large_program:?}

wine=$wine64
samples=$work/samples
drive_c=$WINEPREFIX/drive_c

note() { echo "bench: $*" >&2; }

# The setup program's list of package files, in its order, a line each:
# "<place in the package>|<folder below the installation folder>|<name installed>".
package_files() {
  local lessons music beats
  lessons=$(product_name STRUMBOLT_LESSONS_FOLDER)
  music=$(product_name STRUMBOLT_SAMPLE_MUSIC_FOLDER)
  beats=$(product_name STRUMBOLT_SAMPLE_DRUMBEATS_FOLDER)
  sed -n -e "s/^LESSON(\"\\([^\"]*\\)\")\$/include\\/\\1|$lessons|\\1/p" \
    -e 's/^PROGRAM_FILE("\([^"]*\)", [0-9]*)$/include\/\1||\1/p' \
    -e 's/^COMPONENT("\([^"]*\)", "\([^"]*\)")$/\1||\2/p' \
    -e "s/^SAMPLE(\"\\([^\"]*\\)\")\$/include\\/\\1|$music|\\1/p" \
    -e "s/^BEAT(\"\\([^\"]*\\)\", \"\\([^\"]*\\)\")\$/include\\/\\1|$beats|\\2/p" \
    setupwiz/PackageFiles.def
}

# The same files as NSIS File lines, for the peer installers.
nsis_file_lines() {
  local source folder target last=none
  package_files | while IFS='|' read -r source folder target; do
    if [ "$folder" != "$last" ]; then
      echo "SetOutPath \"\$INSTDIR${folder:+\\$folder}\""
      last=$folder
    fi
    echo "File \"/oname=$target\" \"\${PACKAGE}/$source\""
  done
}

# The terms of use the wizard shows, as the text of the walked NSIS peer's
# licence page: the source's string literals, unescaped, a CRLF line each.
terms_text() {
  sed -n 's/^ *"\(.*\)\(\\r\\n"\|";\)$/\1/p' setupwiz/TermsOfUse.cpp | sed 's/\\"/"/g; s/$/\r/'
}

# The installation as the install run lays it out, for xcopy to copy whole:
# package_payload <package> <payload>.
package_payload() {
  local source folder target
  mkdir -p "$2"
  cp "$1/include/$uninstaller_exe" "$2/"
  package_files | while IFS='|' read -r source folder target; do
    mkdir -p "$2/$folder"
    cp "$1/$source" "$2/$folder/$target"
  done
}

# record <run> <figure> <value>: run 0 warms the caches and is not counted.
record() { if (($1)); then echo "$3" >>"$samples/$2"; fi; }

min_of() { sort -g "$samples/$1" | head -n 1; }

# One driver command; its output line in $reply. The output goes through a
# file: services Wine starts keep a pipe open after the program ends. The
# driver fails with 2 and answers 0; an exit with neither and no answer is
# Wine failing to start it, which is tried once more, saying why.
drive() {
  local out=$work/driver.out err=$work/driver.err status attempt
  for attempt in 1 2; do
    status=0
    "$wine" "$tools_win\\benchdriver.exe" "$@" >"$out" 2>"$err" || status=$?
    reply=$(tr -d '\r' <"$out")
    if ((status == 0)) && [ -n "$reply" ]; then return; fi
    if ((status == 2 || attempt == 2)) || [ -n "$reply" ]; then break; fi
    echo "bench: Wine did not start the driver (exit $status: $(tr -s '\r\n' ' ' <"$err" | tail -c 300)), once more" >&2
  done
  echo "bench: the driver failed (exit $status): benchdriver $*" >&2
  exit 1
}

# A process-based peer: seconds with a trivial program's start taken off; its
# fastest start, so that a quiet run of the peer never comes out below zero.
peer_seconds() { awk -v s="$1" -v t="$trivial" 'BEGIN {d = s - t; printf "%.6f", (d > 0 ? d : 0)}'; }

clean_installation() {
  rm -rf "$installed" "${installed_parent:?}/$uninstaller_exe"
  rm -f "$drive_c"/users/*/Desktop/*.lnk \
    "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/*.lnk
}

# Proves the run really installed the program, so a silent failure cannot
# pass for a fast run.
require_installed() {
  local expected
  expected=$(stat -c %s "$here/$1/include/sb360.exe")
  if [ "$(stat -c %s "$installed/sb360.exe" 2>/dev/null)" != "$expected" ]; then
    echo "bench: $2 did not install sb360.exe into $installed" >&2
    exit 1
  fi
}

stage() {
  local shipped=$PWD/build/mingw-$arch-shipped kind
  note "$arch: staging the packages and the peers"
  rm -rf "$here"
  mkdir -p "$here/tools"
  cp "$shipped"/bench/{benchdriver,minimalwindow,trivial,copyprobe}.exe "$here/tools/"
  cp -r "$shipped/package" "$here/demo"
  cp -r "$shipped/package" "$here/large"
  cp "$large_program" "$here/large/include/sb360.exe"
  cp "$shipped/bench/setupwiz_large.exe" "$here/large/setupwiz.exe"
  for kind in demo large; do
    package_payload "$here/$kind" "$here/$kind-payload"
    local defines=()
    [ "$arch" = x86_64 ] && defines=(-DAMD64)
    defines+=(-DSAMPLE_MUSIC="$(product_name STRUMBOLT_SAMPLE_MUSIC_FOLDER)"
      -DSAMPLE_DRUMBEATS="$(product_name STRUMBOLT_SAMPLE_DRUMBEATS_FOLDER)")
    makensis -V1 -DPACKAGE="$here/$kind" -DFILES="$work/files.nsh" -DUNINSTALLER="$uninstaller_exe" \
      -DOUTFILE="$here/tools/nsis-$kind.exe" "${defines[@]}" bench/peer.nsi >&2
    makensis -V1 -DPACKAGE="$here/$kind" -DFILES="$work/files.nsh" -DUNINSTALLER="$uninstaller_exe" \
      -DTERMS="$work/terms.txt" -DOUTFILE="$here/tools/nsis_mui-$kind.exe" "${defines[@]}" \
      bench/peer-mui.nsi >&2
  done
}

start_order=(minimal_window setupwiz nsis_mui)
install_order=(setupwiz xcopy nsis nsis_mui)

# in_round_order <round> <program>...: the programs, one a line, starting
# with program <round> mod n and going round, so that no program always runs
# first (on cold caches) or right after another's writes.
in_round_order() {
  local round=$1 k
  shift
  for ((k = 0; k < $#; k++)); do
    echo "${@:(round + k) % $# + 1:1}"
  done
}

start_minimal_window() {
  drive start "Minimal Window" "$tools_win" "\"$tools_win\\minimalwindow.exe\""
  record "$1" "start.minimal_window.$arch" "$reply"
}

start_setupwiz() {
  drive start "Strumbolt 3.6 Installation" "$bench_win\\demo" "\"$bench_win\\demo\\setupwiz.exe\""
  record "$1" "start.setupwiz.$arch" "$reply"
}

start_nsis_mui() {
  drive start_nsis_mui "$tools_win" "\"$tools_win\\nsis_mui-demo.exe\""
  record "$1" "start.nsis_mui.$arch" "$reply"
}

measure_start() {
  local i program
  note "$arch: start of a trivial program, of the minimal window program and of the wizards"
  for i in $(seq 0 "$runs"); do
    drive process "\"$tools_win\\trivial.exe\""
    record "$i" "process_start.trivial.$arch" "${reply%% *}"
  done
  trivial=$(min_of "process_start.trivial.$arch")
  for i in $(seq 0 "$runs"); do
    for program in $(in_round_order "$i" "${start_order[@]}"); do
      "start_$program" "$i"
    done
  done
}

# install_<program> <kind> <round>: one timed install of the package; on the
# demo package the setup program's is followed by the uninstaller and the
# silent NSIS peer's by rmdir.
install_setupwiz() {
  local seconds peak gap
  drive install "$bench_win\\$1"
  read -r seconds peak gap <<<"$reply"
  require_installed "$1" "the install run"
  record "$2" "install.$1.setupwiz.$arch" "$seconds"
  record "$2" "memory.install.$1.setupwiz.$arch" "$peak"
  record "$2" "repaint_gap.install.$1.setupwiz.$arch" "$gap"
  if [ "$1" = demo ]; then
    drive uninstall "$installed_parent_win\\$uninstaller_exe"
    record "$2" "uninstall.demo.uninstaller.$arch" "$reply"
    [ ! -e "$installed" ] || { echo "bench: the uninstaller left $installed" >&2; exit 1; }
  fi
}

install_xcopy() {
  drive process "xcopy \"$bench_win\\$1-payload\" \"$installed_win\" /E /I /Q /Y"
  require_installed "$1" "xcopy"
  record "$2" "install.$1.xcopy.$arch" "$(peer_seconds "${reply%% *}")"
}

# The NSIS peers are started directly, not through Wine's loader: /D= takes
# the rest of the line, blanks and all, unquoted.
install_nsis() {
  local seconds peak
  drive process "\"$tools_win\\nsis-$1.exe\" /S /D=$installed_win"
  read -r seconds peak <<<"$reply"
  require_installed "$1" "the NSIS installer"
  record "$2" "install.$1.nsis.$arch" "$(peer_seconds "$seconds")"
  record "$2" "memory.install.$1.nsis.$arch" "$peak"
  if [ "$1" = demo ]; then
    drive process "cmd /c rmdir /s /q \"$installed_win\""
    record "$2" "uninstall.demo.rmdir.$arch" "$(peer_seconds "${reply%% *}")"
    [ ! -e "$installed" ] || { echo "bench: rmdir left $installed" >&2; exit 1; }
  fi
}

install_nsis_mui() {
  local seconds peak
  drive nsis_mui "\"$tools_win\\nsis_mui-$1.exe\" /D=$installed_win"
  read -r seconds peak <<<"$reply"
  require_installed "$1" "the walked NSIS installer"
  record "$2" "install.$1.nsis_mui.$arch" "$seconds"
  record "$2" "memory.install.$1.nsis_mui.$arch" "$peak"
}

# The install run beside xcopy and the two NSIS installers.
measure_install() {
  local kind=$1 i program
  note "$arch: install runs on the $kind package"
  for i in $(seq 0 "$runs"); do
    for program in $(in_round_order "$i" "${install_order[@]}"); do
      clean_installation
      "install_$program" "$kind" "$i"
    done
  done
  clean_installation
}

# The SHA-256 package digest's own rate on this machine: the large program
# digested in memory, so that the large install's copy can be read apart from it.
measure_digest() {
  local i rate
  for i in $(seq 0 "$runs"); do
    rate=$("$wine" "$tools_win\\copyprobe.exe" digest "$bench_win\\large\\include\\sb360.exe" |
      tr -d '\r' | sed -n 's/^digest: [0-9.]* s, \([0-9]*\) MB\/s$/\1/p')
    [ -n "$rate" ] || { note "$arch: the digest probe failed"; exit 1; }
    record "$i" "digest_rate.large.$arch" "$rate"
  done
}

prepare_prefix unmanaged
keep_server_running
nsis_file_lines >"$work/files.nsh"
echo "order: round r starts with program r mod n of (${start_order[*]}) for the starts," \
  "of (${install_order[*]}) for the installs" >"$work/order"
terms_text >"$work/terms.txt"

for arch in i686 x86_64; do
  if [ "$arch" = i686 ] && host_refuses_32bit; then
    echo "$arch $refused_why" >>"$work/skipped"
    note "$arch: timings skipped: $refused_why"
    continue
  fi
  # The folder a program of this architecture reads as Program Files.
  program_files="Program Files"
  [ "$arch" = i686 ] && program_files="Program Files (x86)"
  installed_parent=$drive_c/$program_files
  install_folder=$(product_name STRUMBOLT_INSTALL_FOLDER)
  installed="$installed_parent/$install_folder"
  installed_parent_win="C:\\$program_files"
  installed_win="$installed_parent_win\\$install_folder"
  here=$drive_c/bench/$arch
  bench_win="C:\\bench\\$arch"
  tools_win="$bench_win\\tools"
  stage
  measure_start
  measure_install demo
  measure_install large
  measure_digest
  rm -rf "$here"
done
