#!/usr/bin/env bash
# The window's keys under a real window manager on Xvfb (Openbox, or GNOME's mutter), as a keyboard
# user works a desktop, judged by what the window manager says (_NET_ACTIVE_WINDOW, WM_STATE):
#  - the window manager gives the new window the focus; Ctrl+Tab shows the next page and Alt+S
#    starts its draw, which the tick trace tells to its end;
#  - Ctrl+H opens the list of results, これまでの結果, and the window manager makes it the active
#    window; Escape closes it and the main window is active again;
#  - the list minimised, Ctrl+H in the main window brings it back: shown, no longer iconic, active
#    (under Openbox: see below); behind the main window, Ctrl+H brings it forward (active);
#  - Alt+C in the main window ends the program with exit code 0.
# Usage: desktop_keys.sh PROGRAM TOOLS_DIR [openbox|mutter]
set -euo pipefail

program=$1 tools=$2 manager=${3:-openbox}
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
list_title=これまでの結果

read_places
start_display
start_window_manager "$manager"
start_program QT_LOGGING_RULES=porumika.timers.debug=true

# Waits up to 10 s for the window with id $1 to be the active one; fails saying WHAT if not.
await_active() {
    local id=$1 what=$2
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$id" ] && return 0
        sleep 0.1
    done
    fail "$what (the active window is $(xdotool getactivewindow 2>/dev/null || echo none), not $id)"
}

# Whether the window with id $1 is shown as a normal window: WM_STATE Normal and mapped.
shown_normally() {
    "$tools/window_check" state "$1" >"$work/state" || return 1
    grep -q '^WM_STATE Normal$' "$work/state" && grep -q '^map IsViewable$' "$work/state"
}

await_active "$window" "$manager did not give the new window the focus"
[ "${#pages[@]}" -ge 2 ] || fail "the window has fewer than two pages"
stops=$(trace_stops "${page_end[1]}") started=$(now_ns)
xdotool key ctrl+Tab alt+s
await_draw_end 1 "$stops" "$started"
echo "Ctrl+Tab, Alt+S: ${pages[1]} drawn to its end"

xdotool key ctrl+h
list=$(shown_window "$list_title")
[ -n "$list" ] || fail "Ctrl+H showed no window titled $list_title"
await_active "$list" "Ctrl+H: the list is not the active window"
xdotool key Escape
list_closed() { [ -z "$(windows_titled "^$list_title\$" --onlyvisible)" ]; }
await "Escape did not close the list" list_closed
await_active "$window" "the list closed, the main window is not active again"
echo "Ctrl+H opened the list, active; Escape closed it, the main window active again"

xdotool key ctrl+h
list=$(shown_window "$list_title")
await_active "$list" "Ctrl+H the second time: the list is not the active window"
# mutter keeps a minimised window mapped, so only its answer to the request to activate the list
# brings it back, and its focus-stealing prevention weighs that request's time against the main
# window's last input: on a busy machine it once marked the list as demanding attention instead
# (1 run in about 25). Openbox unmaps a minimised window, and the program's map brings it back.
if [ "$manager" = openbox ]; then
    xdotool windowminimize --sync "$list"
    await "the list was not minimised" bash -c "'$tools/window_check' state $list | grep -q '^WM_STATE Iconic\$'"
    xdotool windowactivate --sync "$window"
    await_active "$window" "the main window could not be activated"
    xdotool key ctrl+h
    await "Ctrl+H did not bring the minimised list back" shown_normally "$list"
    await_active "$list" "Ctrl+H: the list brought back from minimised is not active"
    echo "Ctrl+H brought the minimised list back, active"
fi

xdotool windowactivate --sync "$window"
await_active "$window" "the main window could not be activated over the list"
xdotool key ctrl+h
await_active "$list" "Ctrl+H: the list behind the main window was not brought forward"
echo "Ctrl+H brought the list forward from behind the main window"

xdotool windowactivate --sync "$window"
await_active "$window" "the main window could not be activated to close it"
close_program alt+c
echo "PASS"
