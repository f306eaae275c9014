#!/usr/bin/env bash
# Closing in the middle of a draw, on each page, by the window system's close request (as the
# title bar's close box sends it) and by Alt+C: the program must end with exit code 0 at once.
# Prints the time from the request to the end (measured from the moment the sending tool
# returned); fails only beyond a second.
# Usage: close_mid_draw.sh PROGRAM TOOLS_DIR
set -euo pipefail
program=$1 tools=$2
source "$(dirname "$0")/session.sh"

read_places TabSheet1 TabSheet2 TabSheet3 Panel4 Panel7 Panel9
for page in "TabSheet1 Panel4" "TabSheet2 Panel7" "TabSheet3 Panel9"; do
    read -r tab start <<<"$page"
    for how in window-system alt+c; do
        start_program
        click_on "$tab" # also gives the window the keyboard focus
        click_on "$start"
        sleep 2.5
        alive || fail "$start: the program ended by itself"
        if [ "$how" = window-system ]; then
            "$tools/window_check" close "$window"
        else
            xdotool key alt+c
        fi
        wait_for_exit "$(now_ns)" "$tab, 2.5 s into a draw, closed by $how"
    done
done
echo "PASS"
