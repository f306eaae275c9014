#!/usr/bin/env bash
# The window under a real window manager (Openbox on Xvfb): its frame's side border lies beyond
# the screen's left edge, so the client area starts at x 0, and the frame's top border (as wide as
# its side border) lies beyond the top edge, so the title bar starts at y 0. Alt+C then ends the
# program with exit code 0.
# Usage: window_manager.sh PROGRAM TOOLS_DIR
set -euo pipefail

program=$1 tools=$2
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
check=$tools/window_check
start_display

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do "$check" window-manager && break; sleep 0.1; done
"$check" window-manager || { cat "$work/openbox.log"; fail "Openbox did not start"; }

start_program

# The window is placed again once the window manager has framed it: wait until it lies still.
placed="" previous=""
for _ in $(seq 50); do
    placed=$("$check" placement "$window")
    read -r _ _ left _ _ _ <<<"$placed"
    [ "$left" != 0 ] && [ "$placed" = "$previous" ] && break
    previous=$placed
    sleep 0.2
done
read -r x y left right top bottom <<<"$placed"
echo "client area at $x,$y; frame borders left $left right $right top $top bottom $bottom"
[ "$left" -gt 0 ] && [ "$top" -gt 0 ] || fail "the window manager drew no frame"
[ "$x" -eq 0 ] || fail "the client area starts at x $x, not at the screen's left edge"
[ "$y" -eq $((top - left)) ] || fail "the title bar starts at y $((y - top + left)), not at the top edge"

close_program alt+c # the window manager gave the new window the focus
echo "PASS"
