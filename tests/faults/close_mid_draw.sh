#!/usr/bin/env bash
# Closing in the middle of a draw, on each page, by the window system's close request (as the
# title bar's close box sends it) and by Alt+C: the program must end with exit code 0 at once.
# Prints the time from the request to the end (measured from the moment the sending tool
# returned); fails only beyond a second. The program's tick trace must stay off: it is on only
# when asked for (QT_LOGGING_RULES).
# Usage: close_mid_draw.sh PROGRAM TOOLS_DIR
set -euo pipefail
program=$1 tools=$2
# shellcheck source=../support/session.sh
source "$(dirname "$0")/../support/session.sh"
start_display
close_within_ms=1000

read_places
for i in "${!pages[@]}"; do
    tab=${pages[i]} start=${page_start[i]}
    for how in window-system alt+c; do
        start_program
        click_on "$tab" # also gives the window the keyboard focus
        click_on "$start"
        sleep 2.5
        alive || fail "$start: the program ended by itself"
        close_program "$how" "$tab, 2.5 s into a draw"
        ! grep -q '^porumika\.timers: ' "$messages" || fail "the tick trace is on by default"
    done
done
echo "PASS"
