#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer's round trip under Wine, in a prefix of its own: an
# install through its pages, whose finish page starts the window in the
# user's Documents; a silent install, its files, registry keys and shortcut
# (read through IShellLinkW by shortcut_probe.exe); the window started
# through the shortcut writes matrix.txt into Documents, never into Program
# Files; the uninstaller leaves nothing of its own behind and every user's
# file. And the zip holds the same files, and its window writes beside itself.
#   installer_test.sh WINE SETUP.EXE ZIP WINDOW_PROBE.EXE SHORTCUT_PROBE.EXE GRIDORA-MATRIX
#                     VERSION MAKER SHOTS-DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/x_session.sh"
source "$here/../e2e/x_input.sh"
source "$here/wine_prefix.sh"
source "$here/../support/check.sh"
require_tools Xvfb openbox xdotool xwininfo unzip

wine=$1
setup=$(realpath "$2")
zip=$(realpath "$3")
probe_exe=$(realpath "$4")
shortcut_probe=$(realpath "$5")
gridora_matrix=$(realpath "$6")
version=$7
maker=$8
shots=$9
title="Gridora $version Lite"
license="$here/../../LICENSE"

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

poll_seconds=120 # two minutes a wait: Wine's programs start slowly, on a loaded machine more so
# Wine links the user's Documents to HOME: here, a folder of the test's own.
export HOME="$work/home"
mkdir -p "$HOME"
start_x_session
start_wine_prefix "$wine" "$work/prefix"

drive_c="$WINEPREFIX/drive_c"
install_dir="$drive_c/Program Files/Gridora"
shortcut_path='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Gridora.lnk'
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Gridora.lnk"
profile=$("$wine" cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')
documents=$("$wine" winepath -u "$profile\\Documents" 2>/dev/null | tr -d '\r')
if [[ "$(realpath "$documents")" != "$(realpath "$HOME")" ]]; then
  echo "installer_test: the user's Documents ($profile\\Documents, $documents) is not $HOME" >&2
  exit 1
fi
example=$'5578\r\n6858\r\n4663\r\n'
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Gridora'
installed_files="LICENSE.txt README.txt gridora-matrix-rules.txt gridora-matrix.exe gridora.exe tiled uninstall.exe"

# A value of the uninstall key, as reg.exe prints it: NAME TYPE DATA.
reg_value() {  # reg_value NAME -> "TYPE DATA"
  "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name {$1 = ""; sub(/^ +/, ""); print}'
}
key_exists() { "$wine" reg query "$key" >/dev/null 2>&1; }
key_gone() { ! key_exists; }

# The zip: a folder named for the release, with both programs, the LICENSE,
# the README and the rules, and the library (its DLL, import library and headers).
listing=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
folder=gridora-$version-win64
check "the zip holds both programs, the LICENSE, the README, the rules and the library ($listing)" \
  test "$listing" = "$folder/ $folder/LICENSE.txt $folder/README.txt $folder/gridora-matrix-rules.txt $folder/gridora-matrix.exe $folder/gridora.dll $folder/gridora.exe $folder/include/ $folder/include/gridora/ $folder/include/gridora/error.h $folder/include/gridora/export.h $folder/include/gridora/generator.h $folder/include/gridora/gridora.h $folder/include/gridora/map_description.h $folder/include/gridora/sequence.h $folder/include/gridora/write.h $folder/lib/ $folder/lib/libgridora.dll.a $folder/tiled/ $folder/tiled/gridora/ $folder/tiled/gridora/gridora-tiles.png $folder/tiled/gridora/gridora.js "

# The texts beside the programs open in Notepad: UTF-8 (with its byte order
# mark), every line ended by CR LF.
notepad_text() {  # notepad_text FILE
  [[ -s "$1" && "$(head -c 3 "$1" | od -An -tx1 | tr -d ' ')" == efbbbf ]] &&
    iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1 &&
    [[ "$(grep -c $'\r$' "$1")" == "$(wc -l <"$1")" && "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' ')" == 0d0a ]] &&
    ! tr -d '\r' <"$1" | grep -q $'\r'
}
expect_texts() {  # expect_texts FOLDER WHERE
  local text
  for text in LICENSE.txt README.txt gridora-matrix-rules.txt; do
    check "$2: $text is UTF-8 text with CR LF line ends" notepad_text "$1/$text"
  done
  check "$2: LICENSE.txt is the MIT License, after the byte order mark" \
    test "$(head -n1 "$1/LICENSE.txt")" = $'\xef\xbb\xbfMIT License\r'
  check "$2: and LICENSE otherwise" test "$(tail -c +4 "$1/LICENSE.txt" | tr -d '\r')" = "$(cat "$license")"
  check "$2: the rules state the smoothing and the regions, without the manual page's markup" \
    test -n "$(grep -x '   Smoothing (--smooth N)'$'\r' "$1/gridora-matrix-rules.txt")" -a \
    -n "$(grep -x '   Regions (--regions S)'$'\r' "$1/gridora-matrix-rules.txt")" -a \
    -z "$(grep -E '\\-|\\f|^\.|GRIDORA-MATRIX\(1\)' "$1/gridora-matrix-rules.txt")"
  check "$2: the README is for Windows: Documents, the console, the zip, Wine" \
    test -n "$(grep 'Documents folder' "$1/README.txt")" -a -n "$(grep 'Command Prompt' "$1/README.txt")" \
    -a -n "$(grep "zip's folder" "$1/README.txt")" -a -n "$(grep 'under Wine' "$1/README.txt")"
  check "$2: and nothing of Linux's (make, apt, man, pictures)" \
    test -z "$(grep -i -E '\bmake\b|\bapt\b|\bman |\.png\)|!\[|/usr/' "$1/README.txt")"
}
unzip -q "$zip" -d "$work/unzipped"
expect_texts "$work/unzipped/gridora-$version-win64" "the zip"

probe() { "$wine" "$probe_exe" "$@" 2>/dev/null; }
window_shown() { probe find "$title" >/dev/null; }
window_gone() { ! window_shown; }
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
file_is() { [[ -f "$1" ]] && cmp -s "$1" <(printf '%s' "$2"); }
screenshot() {  # screenshot TITLE NAME: the window's rectangle on the screen
  local x y w h
  if command -v import >/dev/null 2>&1; then
    read -r x y w h <<<"$(probe describe "$1" | awk '$1 == "window" {print $2, $3, $4, $5}')"
    mkdir -p "$shots"
    import -window root -crop "${w}x$h+$x+$y" "$shots/$2.png" && echo "screenshot: $shots/$2.png"
  fi
}
# The largest X window whose title matches (a taskbar entry has one of a
# pixel), made the active one.
activate() {  # activate TITLE-PATTERN
  local window
  window=$(for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    echo "$(xwininfo -id "$id" | awk '/Width:/ {print $2}') $id"
  done | sort -n | tail -n1 | cut -d' ' -f2)
  xdotool windowactivate "$window" >/dev/null 2>&1 || true
  poll is_active "$window"
}
is_active() { [[ -n "$1" && "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }
# In the window: the fields 3, 4 and 10, then the button; the example follows.
press_the_example() {
  activate "^$title\$"
  keys Tab ctrl+a
  type_text 3
  keys Tab ctrl+a
  type_text 4
  keys Tab ctrl+a
  type_text 10
  keys Tab space
}

# The zip is portable: its window, started in its own folder, writes there.
portable="$work/portable/gridora-$version-win64"
mkdir -p "$work/portable"
unzip -q "$zip" -d "$work/portable"
(cd "$portable" && exec "$wine" gridora.exe >/dev/null 2>&1) &
app_pid=$!
check "the zip's window comes up" poll window_shown
press_the_example
check "and writes matrix.txt beside itself, byte for byte" \
  poll file_is "$portable/matrix.txt" "$example"
check "and nowhere else" test ! -e "$documents/matrix.txt"
activate "^$title\$"
keys alt+F4
check "Alt+F4 ends it" poll app_ended
wait "$app_pid" 2>/dev/null || true
app_pid=""

# Without /S the installer goes through its pages: the license, the folder,
# the finish page, whose Run starts the window as the user does, from the
# Start menu.
"$wine" "$setup" >/dev/null 2>&1 &
app_pid=$!
# Its pages add their own words to the caption.
setup_shown() { probe find "$title Setup*" >/dev/null; }
page_says() { probe describe "$title Setup*" | grep -q -E "$1"; }
check "the installer's window comes up" poll setup_shown
page=$(probe describe "$title Setup*" || true)
check "its first page shows the license" grep -q 'MIT License.*Permission is hereby granted' <<<"$page"
check "and asks to agree to it" grep -q -E '^control Button .* I &?Agree$' <<<"$page"
screenshot "$title Setup*" installer-license
check "no install without an answer" test ! -e "$install_dir"
activate "^$title Setup"
keys Return
check "I Agree: the folder page" poll page_says '^control Button 1 1 .* &Install$'
keys Return
check "Install: the finish page, with its Run box" \
  poll page_says '^control Button 1203 1 .* 0x5[0-9a-f]*3 &Run '"$title"'$'
screenshot "$title Setup*" installer-finish
activate "^$title Setup"
keys Return
check "Finish ends the installer" poll app_ended
status=0
wait "$app_pid" || status=$?
app_pid=""
check "with status 0 (got $status)" test "$status" = 0
check "and Run starts the window" poll window_shown
press_the_example
check "which writes matrix.txt into the user's Documents, byte for byte" \
  poll file_is "$documents/matrix.txt" "$example"
check "and not into Program Files" test ! -e "$install_dir/matrix.txt"
activate "^$title\$"
keys alt+F4
check "Alt+F4 ends it" poll window_gone

# An earlier version wrote its matrix.txt into the program's folder: the
# uninstaller leaves it there, and so the folder, and the user's Documents.
printf 'kept\r\n' >"$install_dir/matrix.txt"
"$wine" "C:\\Program Files\\Gridora\\uninstall.exe" /S >/dev/null 2>&1 || true
check "uninstalling removes the Uninstall key" poll key_gone
uninstalled_around() { [[ "$(ls "$install_dir" 2>/dev/null)" == matrix.txt && ! -e "$shortcut" ]]; }
check "uninstalling removes its own files and keeps a user's in its folder" poll uninstalled_around
check "that file unchanged" file_is "$install_dir/matrix.txt" $'kept\r\n'
check "and the matrix.txt in Documents" file_is "$documents/matrix.txt" "$example"
rm -r "$install_dir"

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
link=$("$wine" "$shortcut_probe" "$shortcut_path" 2>/dev/null | tr -d '\r')
echo "$link"
check "the shortcut, read through IShellLinkW, starts the installed window" \
  grep -q -x 'target C:\\Program Files\\Gridora\\gridora.exe' <<<"$link"
check "in %USERPROFILE%\\Documents, as written, so in each user's own" \
  grep -q -x 'folder %USERPROFILE%\\Documents' <<<"$link"
check "with the program's icon" grep -q -x 'icon C:\\Program Files\\Gridora\\gridora.exe 0' <<<"$link"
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

# The installed programs run: gridora-matrix writes the example, and the
# window, started through the shortcut, writes it into Documents.
mkdir -p "$work/run"
(cd "$work/run" && "$wine" "C:\\Program Files\\Gridora\\gridora-matrix.exe" 3 4 10 >/dev/null 2>&1)
check "the installed gridora-matrix writes the example" \
  cmp -s "$work/run/matrix.txt" <(printf '5578\r\n6858\r\n4663\r\n')
expect_texts "$install_dir" "installed"
# The README's examples, as a user would type them in a console.
mapfile -t examples < <(tr -d '\r' <"$install_dir/README.txt" | sed -n 's/^    gridora-matrix //p')
check "the README gives three examples of gridora-matrix (${#examples[@]})" test "${#examples[@]}" = 3
mkdir -p "$work/readme" "$drive_c/Maps"
for example_line in "${examples[@]}"; do
  status=0
  # shellcheck disable=SC2086 # the example's words, as a console splits them
  (cd "$work/readme" && "$wine" "C:\\Program Files\\Gridora\\gridora-matrix.exe" \
    $example_line >out 2>err) || status=$?
  check "the README's gridora-matrix $example_line: status 0 (got $status), no message" \
    test "$status" = 0 -a ! -s "$work/readme/err"
done
check "and they write level.tmx, level-tiles.png, C:\\Maps\\level.png and 20 rows of 40 cells" \
  test -s "$work/readme/level.tmx" -a -s "$work/readme/level-tiles.png" -a -s "$drive_c/Maps/level.png" \
  -a "$(tr -d '\r' <"$work/readme/out" | awk -F, 'NF == 40' | wc -l)" = 20
rm -r "$drive_c/Maps"
# gridora-matrix.exe carries the icon and a version, as Explorer shows them.
matrix_resources=$(probe resources 'C:\Program Files\Gridora\gridora-matrix.exe')
echo "$matrix_resources"
check "gridora-matrix.exe's icon holds 256, 128, 64, 48, 32 and 16 pixels, 32 bits each" \
  test "$(awk '$1 == "icon" {print $2 "x" $3 "x" $4}' <<<"$matrix_resources" | sort -n | tr '\n' ' ')" = \
  "16x16x32 32x32x32 48x48x32 64x64x32 128x128x32 256x256x32 "
for pair in "FileVersion $version" "ProductVersion $version" "ProductName $title" \
  "CompanyName $maker" "OriginalFilename gridora-matrix.exe" \
  "FileDescription Gridora's tile maps on the command line"; do
  check "gridora-matrix.exe's VERSIONINFO $pair" grep -q -x "version $pair" <<<"$matrix_resources"
done
rm -f "$documents/matrix.txt"
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && exec "$wine" start /wait "$shortcut_path" >/dev/null 2>&1) &
app_pid=$!
check "the window comes up through its shortcut (wine start)" poll window_shown
press_the_example
check "it writes matrix.txt into the user's Documents, byte for byte" \
  poll file_is "$documents/matrix.txt" "$example"
written=$(find "$drive_c/Program Files" "$work/elsewhere" -name matrix.txt)
check "and nothing into Program Files or the folder it was started from ($written)" \
  test -z "$written"
activate "^$title\$"
keys alt+F4
check "and Alt+F4 ends it" poll app_ended
status=0
wait "$app_pid" || status=$?
app_pid=""
check "with status 0 (got $status)" test "$status" = 0

# A silent uninstall. The uninstaller runs from a copy of itself, so the
# command returns before it is done: the test waits for the key to go.
"$wine" "C:\\Program Files\\Gridora\\uninstall.exe" /S >/dev/null 2>&1 || true
check "the silent uninstall removes the Uninstall key" poll key_gone
uninstalled() { [[ ! -e "$install_dir" && ! -e "$shortcut" ]]; }
check "and Program Files\\Gridora and the shortcut" poll uninstalled
check "the user's matrix.txt stays in Documents, unchanged" file_is "$documents/matrix.txt" "$example"
# A reinstall finds the installed copy's folder: C:\Games\Gridora, made with
# its parent by the first install.
games="$drive_c/Games"
listing_of() { (cd "$1" 2>/dev/null && ls | sort | tr '\n' ' '); }
status=0
"$wine" "$setup" /S '/D=C:\Games\Gridora' >/dev/null 2>&1 || status=$?
check "/D=C:\\Games\\Gridora installs there (status $status)" \
  test "$status" = 0 -a "$(listing_of "$games/Gridora")" = "$installed_files "
expect_value InstallLocation 'REG_SZ C:\Games\Gridora'
rm "$games/Gridora/README.txt"
status=0
"$wine" "$setup" /S >/dev/null 2>&1 || status=$?
check "a silent reinstall without /D goes into C:\\Games\\Gridora again (status $status)" \
  test "$status" = 0 -a "$(listing_of "$games/Gridora")" = "$installed_files "
check "and makes no second copy in Program Files" test ! -e "$install_dir"
"$wine" "$setup" >/dev/null 2>&1 &
app_pid=$!
check "a reinstall through its pages comes up" poll setup_shown
activate "^$title Setup"
keys Return
check "its folder page proposes C:\\Games\\Gridora" \
  poll page_says '^control Edit 1019 1 .* C:\\\\Games\\\\Gridora(\\\\)?$'
screenshot "$title Setup*" installer-reinstall-folder
keys Escape
check "Cancel (Escape) ends it" poll app_ended
wait "$app_pid" 2>/dev/null || true
app_pid=""
check "having changed nothing" test "$(listing_of "$games/Gridora")" = "$installed_files "
# /D names another folder: the copy moves there, the old one is uninstalled
# with the folders made for it.
status=0
"$wine" "$setup" /S '/D=C:\Other\Gridora' >/dev/null 2>&1 || status=$?
check "/D=C:\\Other\\Gridora moves the copy there (status $status)" \
  test "$status" = 0 -a "$(listing_of "$drive_c/Other/Gridora")" = "$installed_files "
check "C:\\Games, made by the first install, went with the old copy" test ! -e "$games"
expect_value InstallLocation 'REG_SZ C:\Other\Gridora'
expect_value UninstallString 'REG_SZ "C:\Other\Gridora\uninstall.exe"'
link=$("$wine" "$shortcut_probe" "$shortcut_path" 2>/dev/null | tr -d '\r')
check "the one shortcut starts the moved window" \
  grep -q -x 'target C:\\Other\\Gridora\\gridora.exe' <<<"$link"
"$wine" 'C:\Other\Gridora\uninstall.exe' /S >/dev/null 2>&1 || true
check "uninstalling it removes the Uninstall key" poll key_gone
other_gone() { [[ ! -e "$drive_c/Other" && ! -e "$shortcut" ]]; }
check "and C:\\Other\\Gridora with C:\\Other, which the install made, and the shortcut" poll other_gone

leftovers=$(find "$drive_c" -iname '*gridora*' -not -path "$work/run/*" 2>/dev/null)
check "no file named for Gridora is left in the prefix ($leftovers)" test -z "$leftovers"
"$wine" reg export 'HKLM\Software' "$work/software.reg" >/dev/null 2>&1
left_keys=$(iconv -f UTF-16LE -t UTF-8 "$work/software.reg" | tr -d '\r' | grep -i gridora || true)
check "the registry's HKLM\\Software names Gridora nowhere ($left_keys)" \
  test -s "$work/software.reg" -a -z "$left_keys"

finish_checks
