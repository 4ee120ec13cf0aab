#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer's round trip under Wine, in a prefix of its own: a
# silent install, its files, registry keys and shortcut; the installed
# programs run; a silent uninstall leaves nothing behind. And the zip holds
# the same files, the Tiled extension among them.
#   installer_test.sh WINE SETUP.EXE ZIP WINDOW_PROBE.EXE GRIDORA-MATRIX VERSION MAKER SHOTS-DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/x_session.sh"
source "$here/../e2e/x_input.sh"
source "$here/wine_prefix.sh"
source "$here/../support/check.sh"
require_tools Xvfb openbox xdotool unzip

wine=$1
setup=$(realpath "$2")
zip=$(realpath "$3")
probe_exe=$(realpath "$4")
gridora_matrix=$(realpath "$5")
version=$6
maker=$7
shots=$8
title="Gridora $version Lite"

work=$(mktemp -d)
app_pid=""
cleanup() {
  if [[ -n "$app_pid" ]]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  stop_wine_prefix
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT

poll_tries=400 # twenty seconds a wait: Wine's programs start slowly
start_x_session
start_wine_prefix "$wine" "$work/prefix"

drive_c="$WINEPREFIX/drive_c"
install_dir="$drive_c/Program Files/Gridora"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Gridora.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Gridora'
installed_files="LICENSE.txt README.md gridora-matrix.exe gridora.exe tiled uninstall.exe"

# A value of the uninstall key, as reg.exe prints it: NAME TYPE DATA.
reg_value() {  # reg_value NAME -> "TYPE DATA"
  "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name {$1 = ""; sub(/^ +/, ""); print}'
}
key_exists() { "$wine" reg query "$key" >/dev/null 2>&1; }

# The zip: a folder named for the release, with both programs, the LICENSE
# and the README.
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
check "the zip holds both programs, the LICENSE and the README ($listing)" \
  test "$listing" = "gridora-$version-win64/ gridora-$version-win64/LICENSE.txt gridora-$version-win64/README.md gridora-$version-win64/gridora-matrix.exe gridora-$version-win64/gridora.exe gridora-$version-win64/tiled/ gridora-$version-win64/tiled/gridora/ gridora-$version-win64/tiled/gridora/gridora-tiles.png gridora-$version-win64/tiled/gridora/gridora.js "

# Without /S the installer opens on the license.
"$wine" "$setup" >/dev/null 2>&1 &
app_pid=$!
# Its pages add their own words to the caption.
setup_shown() { "$wine" "$probe_exe" find "$title Setup*" >/dev/null 2>&1; }
check "the installer's window comes up" poll setup_shown
page=$("$wine" "$probe_exe" describe "$title Setup*" 2>/dev/null || true)
check "its first page shows the license" grep -q 'MIT License.*Permission is hereby granted' <<<"$page"
check "and asks to agree to it" grep -q -E '^control Button .* I &?Agree$' <<<"$page"
if command -v import >/dev/null 2>&1; then
  mkdir -p "$shots"
  import -window root -crop 520x420+252+174 "$shots/installer-license.png" &&
    echo "screenshot: $shots/installer-license.png"
fi
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""
check "no install without an answer" test ! -e "$install_dir"

# A silent install.
status=0
"$wine" "$setup" /S >/dev/null 2>&1 || status=$?
check "the silent install ends with 0 (got $status)" test "$status" = 0
check "the files are in Program Files\\Gridora: $installed_files" \
  test "$(cd "$install_dir" 2>/dev/null && ls | sort | tr '\n' ' ')" = "$installed_files "
check "the Tiled extension is in tiled\\gridora" \
  test "$(cd "$install_dir/tiled/gridora" 2>/dev/null && ls | tr '\n' ' ')" = "gridora-tiles.png gridora.js "
check "the installed programs are the built ones" \
  cmp -s "$install_dir/gridora.exe" <(unzip -p "$zip" "gridora-$version-win64/gridora.exe")
check "a Start-menu shortcut to the window" \
  grep -q -a -i 'Program Files.Gridora.gridora.exe' "$shortcut"
expect_value() {  # expect_value NAME "TYPE DATA"
  local seen
  seen=$(reg_value "$1")
  check "Uninstall\\Gridora $1 is $2 (got $seen)" test "$seen" = "$2"
}
expect_value DisplayName "REG_SZ $title"
expect_value DisplayVersion "REG_SZ $version"
expect_value Publisher "REG_SZ $maker"
expect_value DisplayIcon 'REG_SZ C:\Program Files\Gridora\gridora.exe,0'
expect_value UninstallString 'REG_SZ "C:\Program Files\Gridora\uninstall.exe"'
expect_value QuietUninstallString 'REG_SZ "C:\Program Files\Gridora\uninstall.exe" /S'
expect_value NoModify "REG_DWORD 0x1"
expect_value NoRepair "REG_DWORD 0x1"
size=$(reg_value EstimatedSize | awk '{print $2}')
actual_kib=$(du -sk "$install_dir" | cut -f1)
check "EstimatedSize is the folder's size in KiB ($size, du says $actual_kib)" \
  test $((size)) -gt 0 -a $((size)) -le $((actual_kib + 8)) -a $((size * 10)) -ge $((actual_kib * 9))

# The installed programs run: gridora-matrix writes the example, and the window
# comes up and closes.
mkdir -p "$work/run"
(cd "$work/run" && "$wine" "C:\\Program Files\\Gridora\\gridora-matrix.exe" 3 4 10 >/dev/null 2>&1)
check "the installed gridora-matrix writes the example" \
  cmp -s "$work/run/matrix.txt" <(printf '5578\r\n6858\r\n4663\r\n')
(cd "$work/run" && exec "$wine" "C:\\Program Files\\Gridora\\gridora.exe" >/dev/null 2>&1) &
app_pid=$!
window_shown() { "$wine" "$probe_exe" find "$title" >/dev/null 2>&1; }
check "the installed window comes up" poll window_shown
window=$(xdotool search --onlyvisible --name "^$title\$" | head -n1)
xdotool windowactivate "$window" >/dev/null 2>&1 || true
xdotool key alt+F4
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
check "and Alt+F4 ends it" poll app_ended
status=0
wait "$app_pid" || status=$?
app_pid=""
check "with status 0 (got $status)" test "$status" = 0

# A silent uninstall. The uninstaller runs from a copy of itself, so the
# command returns before it is done: the test waits for the key to go.
"$wine" "C:\\Program Files\\Gridora\\uninstall.exe" /S >/dev/null 2>&1 || true
key_gone() { ! key_exists; }
check "the silent uninstall removes the Uninstall key" poll key_gone
uninstalled() { [[ ! -e "$install_dir" && ! -e "$shortcut" ]]; }
check "and Program Files\\Gridora and the shortcut" poll uninstalled
leftovers=$(find "$drive_c" -iname '*gridora*' -not -path "$work/run/*" 2>/dev/null)
check "no file named for Gridora is left in the prefix ($leftovers)" test -z "$leftovers"
"$wine" reg export 'HKLM\Software' "$work/software.reg" >/dev/null 2>&1
left_keys=$(iconv -f UTF-16LE -t UTF-8 "$work/software.reg" | tr -d '\r' | grep -i gridora || true)
check "the registry's HKLM\\Software names Gridora nowhere ($left_keys)" \
  test -s "$work/software.reg" -a -z "$left_keys"

finish_checks
