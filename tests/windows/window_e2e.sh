#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# gridora.exe, the native Windows window, under Wine in a real X server with a
# window manager, driven by real key events. What it made is read through the
# Win32 API by window_probe.exe, a second Windows process: the window's
# place, its controls and their texts and names, the focus, the dialog and
# what it copies. With a DPI, the system's DPI is that (Wine's LogPixels) and
# every length of the layout is expected scaled to it.
#   window_e2e.sh WINE GRIDORA.EXE WINDOW_PROBE.EXE START_UP_FAILURE.EXE
#                 GRIDORA-MATRIX VERSION X Y WIDTH HEIGHT SHOTS-DIR [DPI]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/x_session.sh"
source "$here/../e2e/x_input.sh"
source "$here/wine_prefix.sh"
source "$here/../support/check.sh"
source "$here/../e2e/window_checks.sh"
require_tools Xvfb openbox xdotool xwininfo xprop xclip import

wine=$1
gridora=$(realpath "$2")
probe_exe=$(realpath "$3")
start_up_failure=$(realpath "$4")
gridora_matrix=$(realpath "$5")
version=$6
shots=${11}
dpi=${12:-96}
# A length of the 96-DPI layout at the test's DPI, rounded as Windows' MulDiv.
px() { echo $((($1 * dpi + 48) / 96)); }
designed="$(px "$7") $(px "$8") $(px "$9") $(px "${10}")"
title="Gridora $version Lite"
mkdir -p "$shots"

work=$(mktemp -d)
cleanup() {
  stop_window
  stop_clipboard
  stop_wine_prefix
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT

# Wine's programs start slower than the X server's, and much slower on a
# loaded machine: two minutes a wait.
poll_seconds=120
# A screen of that DPI has as many more pixels: the window's designed place
# stays on it.
x_screen_width=$(px "$x_screen_width")
x_screen_height=$(px "$x_screen_height")
start_x_session
start_wine_prefix "$wine" "$work/prefix"
if [[ $dpi != 96 ]]; then
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
fi

probe() { "$wine" "$probe_exe" "$@" 2>/dev/null; }
shown() { probe find "$1" >/dev/null; }
gone() { ! shown "$1"; }
dialog_shown() { shown gridora; }
dialog_gone() { gone gridora; }
dialog_ready() { active_with_focus gridora Button "&OK"; }
# One field of `probe describe`: its words after the key.
field_of() {  # field_of DESCRIPTION KEY
  awk -v key="$2" '$1 == key {$1 = ""; sub(/^ /, ""); print; exit}' <<<"$1"
}
control_line() {  # control_line DESCRIPTION CLASS ID -> "visible x y w h style text"
  awk -v class="$2" -v id="$3" '$1 == "control" && $2 == class && $3 == id {
    $1 = ""; $2 = ""; $3 = ""; sub(/^ +/, ""); print; exit}' <<<"$1"
}
focus_in() {  # focus_in TITLE CLASS [TEXT]
  local seen
  seen=$(probe focus "$1" | awk '$1 == "focus" {$1 = ""; sub(/^ /, ""); print}')
  [[ "$seen" == "$2${3:+ $3}" || ( -z "${3:-}" && "$seen" == "$2 "* ) ]]
}
# A key moves the focus once Wine has read it from the X server: each check
# of the focus waits for it.
focus_is() { focus_in "$title" "$@"; }

# The largest X window so named: the taskbar entry has one of a pixel.
x_window() {  # x_window TITLE
  local window
  for window in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    echo "$(xwininfo -id "$window" | awk '/Width:/ {print $2}') $window"
  done | sort -n | tail -n1 | cut -d' ' -f2
}
# The icons Wine gave a window's X window, as xprop prints them; the
# taskbar entry, the program's window of no size, has the program's own.
x_icon() { xprop -id "$1" _NET_WM_ICON 2>/dev/null; }
taskbar_entry() {
  local window
  for window in $(xdotool search --onlyvisible --name '^gridora$' 2>/dev/null); do
    echo "$(xwininfo -id "$window" | awk '/Width:/ {print $2}') $window"
  done | sort -n | head -n1 | cut -d' ' -f2
}
has_program_icons() {  # has_program_icons TITLE: a large and a small one, the entry's
  local icon
  icon=$(x_icon "$(x_window "$1")")
  [[ -n "$icon" && "$icon" == "$(x_icon "$(taskbar_entry)")" &&
    "$(grep -o 'Icon ([0-9]* x [0-9]*)' <<<"$icon" | sort -u | wc -l)" -ge 2 ]]
}
activate() {  # activate TITLE
  local window
  window=$(x_window "$1")
  xdotool windowactivate "$window" >/dev/null 2>&1 || true
  poll is_active "$window"
}
# The window manager gives a new window the focus after it maps it, and Wine
# moves it inside: keys go to a window once both have.
active_with_focus() {  # active_with_focus TITLE CLASS [TEXT]
  is_active "$(x_window "$1")" && focus_in "$@"
}
screenshot() {  # screenshot TITLE NAME
  local frame
  frame=$(frame_of "$(x_window "$1")")
  import -window "$frame" "$shots/$2.png" && echo "screenshot: $shots/$2.png"
}

shown_or_ended() { shown "$1" || gridora_ended; }
start_program() {  # start_program EXE TITLE
  local started status
  started=$(now_us)
  (cd "$work" && exec "$wine" "$1" >/dev/null 2>&1) &
  app_pid=$!
  poll shown_or_ended "$2" || true
  echo "$(basename "$1"): \"$2\" after $((($(now_us) - started) / 1000)) ms"
  if gridora_ended; then
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    check "$(basename "$1") shows \"$2\" (it ended first, with status $status)" false
    return
  fi
  check "$(basename "$1") shows \"$2\"" shown "$2"
  activate "$2"
}
start_window() { start_program "$gridora" "$title"; }

# A field text that can reorder the words around it sits between these two in
# the dialog: first-strong isolate, pop directional isolate.
fsi=$'\xe2\x81\xa8'
pdi=$'\xe2\x81\xa9'
# The dialog's text as the probe prints it: \r for each carriage return.
dialog_text_for() { dialog_text "$1" '\r'; }
expect_dialog() {  # expect_dialog DESCRIPTION CAPTION EXPECTED-TEXT SCREENSHOT
  check "$1: the dialog comes up" poll shown "$2"
  shown "$2" || return 0
  local dialog style x y w h
  dialog=$(probe describe "$2")
  check "$1: the text, exactly" test "$(control_line "$dialog" GridoraMessageView 100 |
    cut -d' ' -f7-)" = "$3"
  check "$1: the error icon" test "$(control_line "$dialog" Static -1 | cut -d' ' -f6)" = 0x50000003
  check "$1: OK, the default button" \
    test "$(control_line "$dialog" Button 1 | cut -d' ' -f7-)" = "&OK"
  style=$(control_line "$dialog" Button 1 | cut -d' ' -f6)
  check "$1: OK is the default push button" test $((style & 0xF)) = 1
  check "$1: then Cancel" test "$(control_line "$dialog" Button 2 | cut -d' ' -f7-)" = "Cancel"
  check "$1: active, the focus on OK" poll active_with_focus "$2" Button "&OK"
  read -r x y w h <<<"$(field_of "$dialog" window)"
  echo "$1: dialog at $x,$y, $w x $h"
  check "$1: wholly on the screen" rect_on_screen "$x" "$y" "$w" "$h"
  check "$1: centred on the screen" rect_centred "$x" "$y" "$w" "$h"
  screenshot "$2" "$4"
}
# The program file: the icon in six sizes, the version, the manifest.
resources=$(probe resources "Z:${gridora//\//\\}")
echo "$resources" | grep -v '^manifest'
check "the icon holds 256, 128, 64, 48, 32 and 16 pixels, 32 bits each" \
  test "$(awk '$1 == "icon" {print $2 "x" $3 "x" $4}' <<<"$resources" | sort -n | tr '\n' ' ')" = \
  "16x16x32 32x32x32 48x48x32 64x64x32 128x128x32 256x256x32 "
for pair in "FileVersion $version" "ProductVersion $version" "ProductName $title" \
  "CompanyName Brastel" "OriginalFilename gridora.exe"; do
  check "VERSIONINFO $pair" grep -q -x "version $pair" <<<"$resources"
done
manifest=$(grep '^manifest ' <<<"$resources")
check "the manifest asks for the common controls 6" \
  grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest"
check "the manifest declares per-monitor DPI awareness, version 2" \
  grep -q '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' <<<"$manifest"
check "and per-monitor, then system DPI awareness for older Windows" \
  grep -q '<dpiAware[^>]*>true/pm</dpiAware>' <<<"$manifest"
check "the manifest runs it as the invoker" grep -q 'level="asInvoker"' <<<"$manifest"

# The window: its place, frame, owner and controls, as the program made them.
start_window
window=$(probe describe "$title")
echo "$window"
check "placed at and sized as designed ($designed): $(field_of "$window" area)" \
  test "$(field_of "$window" area)" = "$designed"
read -r cx cy cw ch <<<"$(field_of "$window" client)"
read -r ax ay aw ah <<<"$designed"
check "the client area below the menu bar, as wide ($cx,$cy ${cw}x$ch)" \
  test "$cx,$cw,$((cy + ch))" = "$ax,$aw,$((ay + ah))" -a "$cy" -gt "$ay"
style=$(field_of "$window" style)
exstyle=$(field_of "$window" exstyle)
# WS_CAPTION and WS_SYSMENU; no WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX;
# WS_EX_DLGMODALFRAME, which also keeps the icon out of the caption.
check "a fixed dialog frame with only the close button ($style $exstyle)" \
  test $((style & 0x00CF0000)) = $((0x00C80000)) -a $((exstyle & 0x1)) = 1
check "the window has no taskbar entry of its own: the application's owns it" \
  test "$(field_of "$window" owner)" = "gridora"
toplevels=$(probe windows "$title")
echo "$toplevels"
check "one taskbar entry, titled by the program file's name" \
  test "$(grep -c 'visible=1 owned=0 tool=0' <<<"$toplevels")" = 1 -a \
  "$(grep 'visible=1 owned=0 tool=0' <<<"$toplevels" | sed 's/.* title=//')" = gridora
check "the tab control fills the window's width and reaches below it" \
  test "$(control_line "$window" SysTabControl32 100 | cut -d' ' -f1-5)" = "1 0 0 $(px 278) $(px 200)"
tabs=$(probe tabs "$title")
check "two pages, Gridora and О Программе, the first shown" \
  test "$tabs" = "$(printf 'tabs 2 selected 0\ntab 0 Gridora\ntab 1 О Программе')"
expect_control() {  # expect_control CLASS ID "VISIBLE X Y W H" TEXT, at 96 DPI
  local line visible x y w h
  line=$(control_line "$window" "$1" "$2")
  read -r visible x y w h <<<"$3"
  check "$1 $2 at $3 (at $dpi DPI) says \"$4\" ($line)" \
    test "$(cut -d' ' -f1-5 <<<"$line") $(cut -d' ' -f7- <<<"$line")" = \
    "$visible $(px "$x") $(px "$y") $(px "$w") $(px "$h") $4"
}
expect_control Edit 101 "1 8 8 80 23" 0
expect_control Edit 102 "1 8 40 80 23" 0
expect_control Edit 103 "1 8 72 80 23" 0
expect_control Button 104 "1 8 104 224 25" "Сотворить!"
# Labels take at least their designed size, more where the font needs it.
expect_label() {  # expect_label "VISIBLE X Y" WIDTH TEXT, at 96 DPI
  local line at
  line=$(awk -v text="$3" '$1 == "control" && $2 == "Static" {
    t = $0; for (i = 0; i < 9; i++) sub(/^[^ ]+ /, "", t); if (t == text) {print $4, $5, $6, $7, $8; exit}}' <<<"$window")
  read -r visible x y w h <<<"$line"
  read -r -a at <<<"$1"
  check "label \"$3\" at $1, at least $2 wide, at $dpi DPI ($line)" \
    test "$visible $x $y" = "${at[0]} $(px "${at[1]}") $(px "${at[2]}")" -a "${w:-0}" -ge "$(px "$2")" \
    -a "${h:-0}" -ge "$(px 16)"
}
expect_label "1 112 15" 84 "Ширина карты"
expect_label "1 112 47" 81 "Длинна карты"
expect_label "1 112 79" 108 "Количество тайлов"
# The about page's two lines start at one left edge.
expect_label "0 8 16" 161 "Gridora $version Lite by Brastel"
expect_label "0 8 40" 128 "https://gridora.example.org"
screenshot "$title" win32-window
check "the window shows the program's icons, large and small: $(x_icon "$(x_window "$title")" |
  grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')" has_program_icons "$title"

# A screen reader names each field after its label.
names=$(probe names "$title")
echo "$names"
check "each field's accessible name is its label's text" test "$names" = "$(printf \
  'name 101 Ширина карты\nname 102 Длинна карты\nname 103 Количество тайлов')"

# The keyboard: the focus starts on the tab row; Tab goes round the page.
check "the focus starts on the tab row" poll focus_is SysTabControl32
keys Tab
check "Tab: the width field" poll focus_is Edit 0
keys Tab Tab Tab
check "three more: the button" poll focus_is Button "Сотворить!"
keys Tab
check "and round to the tab row" poll focus_is SysTabControl32
keys shift+Tab
check "Shift+Tab: back to the button" poll focus_is Button "Сотворить!"
keys Escape
check "Escape does nothing" shown "$title"

# Fields in order, Tab to the button, Space; then Enter in a field, and on
# the button.
keys Tab
check "and on to the tab row" poll focus_is SysTabControl32
expect_example_then_enter_in_a_field Return

# A table of field texts, as typed, with the rows and columns they mean; each
# click goes on in the sequence, and gridora-matrix --skip, given the draws of
# the clicks before, writes the same file.
drawn=24
while read -r rows_text columns_text tiles_text rows columns; do
  rm -f "$work/matrix.txt"
  keys shift+Tab shift+Tab shift+Tab ctrl+a
  type_text "$rows_text"
  keys Tab ctrl+a
  type_text "$columns_text"
  keys Tab ctrl+a
  type_text "$tiles_text"
  keys Tab space
  "$gridora_matrix" --skip "$drawn" -o "$work/expected" -- "$rows_text" "$columns_text" "$tiles_text"
  check "fields \"$rows_text\" \"$columns_text\" \"$tiles_text\": matrix.txt, byte for byte" \
    poll file_is "$work/matrix.txt" "$work/expected"
  drawn=$((drawn + rows * columns))
done <<'CASES'
5 7 1000 5 7
$A %11 -5 10 3
2 0x3 2147483647 2 3
3 0 10 3 0
0 9 3 0 9
CASES
screenshot "$title" win32-window-filled

# The about page: the tab row, then Right; its labels only, and the tab row
# the only stop.
keys shift+Tab shift+Tab shift+Tab shift+Tab
check "back on the tab row" poll focus_is SysTabControl32
keys Right
selected_tab_is() { [[ "$(probe tabs "$title" | head -n1)" == "tabs 2 selected $1" ]]; }
check "Right shows the about page" poll selected_tab_is 1
visible_controls() {
  probe describe "$title" | awk '$1 == "control" && $4 == 1 {print $2}' | sort | tr '\n' ' '
}
about_page_shown() { [[ "$(visible_controls)" == "GridoraPage Static Static SysTabControl32 " ]]; }
check "the about page shows its two labels and nothing of the first" poll about_page_shown
keys Tab
check "Tab on the about page stays on the tab row" poll focus_is SysTabControl32
screenshot "$title" win32-about
check "and with the about page too" has_program_icons "$title"
keys Left
check "Left shows the first page again" poll selected_tab_is 0

# A bad number: the dialog, captioned by the program file's name; OK (Enter)
# leaves the window as it was, the focus back on the button.
rm -f "$work/matrix.txt"
keys Tab ctrl+a
type_text abc
keys Tab Tab Tab space
abc_text=$(dialog_text_for '"abc" is an invalid integer.')
expect_dialog "a bad number" gridora "$abc_text" win32-dialog
check "the dialog shows the program's icons, large and small" has_program_icons gridora
check "the dialog for \"abc\" holds no character but printable ASCII" \
  test -z "$(control_line "$(probe describe gridora)" GridoraMessageView 100 | cut -d' ' -f7- |
    LC_ALL=C tr -d ' -~')"
copied_is() { [[ "$(probe clipboard - | sed -n 's/^clipboard //p')" == "$1" ]]; }
keys ctrl+c
check "Ctrl+C copies the dialog's text, each line ended with CR LF" \
  poll copied_is "$(sed 's/\\r/\\r\\n/g' <<<"$abc_text")"
expect_ok_goes_on
check "the window shows again" shown "$title"
check "the window active again, the focus back on the button" \
  poll active_with_focus "$title" Button "Сотворить!"

# Long and right-to-left field texts: on the screen, centred, exact.
long=$(printf '7%.0s' {1..5000})
paste_into_width "$long"
expect_dialog "5000 digits" gridora "$(dialog_text_for "\"$long\" is an invalid integer.")" \
  win32-dialog-5000
check "5000 digits: the text scrolls" \
  test $(($(control_line "$(probe describe gridora)" GridoraMessageView 100 | cut -d' ' -f6) & 0x00200000)) != 0
keys Return
check "5000 digits: OK closes the dialog" poll gone gridora
check "5000 digits: the window active again, on the button" \
  poll active_with_focus "$title" Button "Сотворить!"
longest=$(printf '7%.0s' {1..32767})
paste_into_width "$longest"
expect_dialog "32767 digits" gridora "$(dialog_text_for "\"$longest\" is an invalid integer.")" \
  win32-dialog-32767
keys Return
check "32767 digits: OK closes the dialog" poll gone gridora
check "32767 digits: the window active again, on the button" \
  poll active_with_focus "$title" Button "Сотворить!"
paste_into_width $'\xe2\x80\xae1235'
expect_dialog "a right-to-left override" gridora \
  "$(dialog_text_for "\"$fsi"$'\xe2\x80\xae'"1235$pdi\" is an invalid integer.")" \
  win32-dialog-override
keys Return
check "the override: OK closes the dialog" poll gone gridora
check "the override: the window active again, on the button" \
  poll active_with_focus "$title" Button "Сотворить!"

# Again, and this time Escape (Cancel) ends the program with status 0.
expect_escape_ends

# Cancel itself, and closing the dialog, end it with 0 too.
start_window
keys Tab ctrl+a
type_text x
keys Tab Tab Tab space
check "the dialog for Cancel" poll dialog_shown
check "its focus on OK" poll dialog_ready
keys Tab space
expect_exit "Cancel in the error dialog" 0
start_window
keys Tab ctrl+a
type_text x
keys Tab Tab Tab space
check "the dialog to close" poll dialog_shown
activate gridora
keys alt+F4
expect_exit "closing the error dialog" 0

# A failure in start-up: the dialog with nothing behind it; OK ends with 217,
# Cancel with 0.
for answer in Return:217 Escape:0; do
  start_program "$start_up_failure" start_up_failure
  expect_dialog "start-up failure" start_up_failure "$(dialog_text_for 'Access denied.')" \
    win32-dialog-start-up
  keys "${answer%:*}"
  expect_exit "start-up failure, ${answer%:*}" "${answer#*:}"
done

# The Exit menu item, reached with F10; then Alt alone; then Alt+F4.
start_window
keys F10 Down
# The drop-down is a window of its own: the screen around both.
import -window root -crop "$(px 300)x$(px 130)+$(px 440)+$(px 30)" "$shots/win32-menu.png" && echo "screenshot: $shots/win32-menu.png"

keys Return
expect_exit "F10, Файл, Выход" 0
start_window
keys alt Down Return
expect_exit "Alt, Файл, Выход" 0
expect_alt_f4_ends

finish_checks
