#!/usr/bin/env bash
# The window's keys under a real window manager on Xvfb (Openbox, or GNOME's mutter), as a keyboard
# user works a desktop, judged by what the window manager says (_NET_ACTIVE_WINDOW, WM_STATE):
#  - the window manager gives the new window the focus; Ctrl+Tab shows the next page and Alt+S
#    starts its draw, which the tick trace tells to its end;
#  - Ctrl+H opens the list of results, これまでの結果, and the window manager makes it the active
#    window; Escape closes it and the main window is active again;
#  - the list minimised, the window manager makes the main window active, and Ctrl+H there brings
#    the list back: shown, no longer iconic, active; behind the main window, Ctrl+H brings it
#    forward (active);
#  - Alt+C in the main window ends the program with exit code 0.
# Usage: desktop_keys.sh PROGRAM TOOLS_DIR [openbox|mutter]
set -euo pipefail

program=$1 tools=$2 manager=${3:-openbox}
# shellcheck source=../support/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"
list_title=これまでの結果

read_places
start_display
start_window_manager "$manager"
start_program QT_LOGGING_RULES=porumika.timers.debug=true

await 10000 is_active "$window" || fail "$manager did not give the new window the focus"
[ "${#pages[@]}" -ge 2 ] || fail "the window has fewer than two pages"
stops=$(trace_stops "${page_end[1]}") started=$(now_ns)
xdotool key ctrl+Tab alt+s
await_draw_end 1 "$stops" "$started"
echo "Ctrl+Tab, Alt+S: ${pages[1]} drawn to its end"

xdotool key ctrl+h
await_window 10 "$list_title" "Ctrl+H showed no window titled $list_title" --onlyvisible
list=$found
await 10000 is_active "$list" || fail "Ctrl+H: the list is not the active window"
xdotool key Escape
list_closed() { ! window_titled "$list_title" --onlyvisible; }
await 10000 list_closed || fail "Escape did not close the list"
await 10000 is_active "$window" || fail "the list closed, the main window is not active again"
echo "Ctrl+H opened the list, active; Escape closed it, the main window active again"

xdotool key ctrl+h
await_window 10 "$list_title" "Ctrl+H the second time showed no window titled $list_title" \
    --onlyvisible
list=$found
await 10000 is_active "$list" || fail "Ctrl+H the second time: the list is not the active window"
# The window manager itself makes the main window active when the list is minimised; no request
# to activate it is sent. One sent while the main window is already active is answered whenever
# the window manager comes to it, and xdotool's carries no time (0), which mutter replaces with the
# time of that moment: on a busy machine that was later than Ctrl+H pressed meanwhile, and mutter
# refused the program's request to activate the list, carrying the key's time, as older than the
# last input, marking the list as demanding attention instead.
xdotool windowminimize --sync "$list"
await 10000 holds_state "$list" '^WM_STATE Iconic$' || fail "the list was not minimised"
await 10000 is_active "$window" || fail "the list minimised, the main window is not active"
xdotool key ctrl+h
await 10000 holds_state "$list" '^WM_STATE Normal$' '^map IsViewable$' \
    || fail "Ctrl+H did not bring the minimised list back"
await 10000 is_active "$list" || fail "Ctrl+H: the list brought back from minimised is not active"
echo "Ctrl+H brought the minimised list back, active"

# The list is active: this request cannot find the main window active already.
xdotool windowactivate --sync "$window"
await 10000 is_active "$window" || fail "the main window could not be activated over the list"
xdotool key ctrl+h
await 10000 is_active "$list" \
    || fail "Ctrl+H: the list behind the main window was not brought forward"
echo "Ctrl+H brought the list forward from behind the main window"

xdotool windowactivate --sync "$window"
await 10000 is_active "$window" || fail "the main window could not be activated to close it"
close_program alt+c
echo "PASS"
