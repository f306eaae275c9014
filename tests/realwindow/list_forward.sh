#!/usr/bin/env bash
# Ctrl+H brings the list of results forward under a real window manager (Openbox on Xvfb): pressed
# in the program's window it opens the list with the keyboard focus; the list minimised (iconic,
# _NET_WM_STATE_HIDDEN) and the program's window active again, Ctrl+H restores the list, maps it,
# and makes it the active window; so it does when the list is merely behind the program's window,
# which has the focus. Alt+C in the program's window then ends the program with exit code 0.
# Usage: list_forward.sh PROGRAM TOOLS_DIR
set -euo pipefail

program=$1 tools=$2
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
check=$tools/window_check

# Whether window $1's state (window_check state) has a line matching each extended regular
# expression that follows, and none matching _NET_WM_STATE_HIDDEN unless asked for.
holds_state() {
    local id=$1 pattern
    shift
    "$check" state "$id" >"$work/state" || return 1
    for pattern in "$@"; do grep -qE -- "$pattern" "$work/state" || return 1; done
}
shown_normally() {
    holds_state "$1" '^WM_STATE Normal$' '^map IsViewable$' \
        && ! grep -q '_NET_WM_STATE_HIDDEN' "$work/state"
}
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Waits up to 10 s for the command given to exit 0; fails saying WHAT, with the state last read.
await() {
    local what=$1
    shift
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    cat "$work/state" >&2 2>/dev/null || true
    fail "$what"
}
activate() {
    xdotool windowactivate --sync "$1" 2>"$work/xdotool.log" \
        || { cat "$work/xdotool.log" >&2; fail "xdotool could not activate window $1"; }
    await "window $1 did not become the active window" active_is "$1"
}

start_display
start_window_manager
start_program
await_placement
await "the program's window is not the active window" active_is "$window"

xdotool key ctrl+h
list=$(shown_window これまでの結果)
[ -n "$list" ] || fail "Ctrl+H showed no list of results"
await "the opened list is not the active window" active_is "$list"
echo "opened: the list is the active window"

xdotool windowminimize --sync "$list"
await "the list did not become iconic" holds_state "$list" '^WM_STATE Iconic$'
activate "$window"
xdotool key ctrl+h
await "Ctrl+H left the list minimised" shown_normally "$list"
await "the restored list is not the active window" active_is "$list"
echo "minimised: Ctrl+H restored the list and made it the active window"

activate "$window"
xdotool key ctrl+h
await "Ctrl+H did not bring the list forward from behind" active_is "$list"
shown_normally "$list" || fail "the list brought forward does not show normally"
echo "behind: Ctrl+H made the list the active window"

activate "$window"
close_program alt+c
echo "PASS"
