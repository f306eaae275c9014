#!/usr/bin/env bash
# The real-window test: the built program in a real X window (Xvfb) with its wall clock frozen at
# 12:34:56.789 UTC, worked with the mouse and keyboard as a user would.
#  1. On each page in turn: a click on its tab and on Start; the screen after the draw must match
#     the scenario runner's picture of the same moment. Then Alt+C ends the program with exit
#     code 0.
#  2. A second run, asked to close by the window system in the middle of a draw (as the title
#     bar's close box does), ends with exit code 0.
# Usage: run.sh PROGRAM SCENARIO_RUNNER WINDOW_CHECK SOURCE_DIR
set -euo pipefail

program=$1 runner=$2 check=$3 source=$4
source "$source/x_display.sh"

# Where the controls are, in the window's client coordinates (from the layout): a page's origin
# is PageControl1 (8,0) + the page (4,24); the tab strip starts at x 10 with tabs 99, 75 and 75
# pixels wide.
two_digit_tab="59 11"
two_digit_start="300 448"   # Panel2 (24,224) + Panel4 (144,176) + half of 241 x 49
three_digit_tab="146 11"
three_digit_start="304 453" # Panel6 (24,224) + Panel7 (144,176) + half of 249 x 58
four_digit_tab="221 11"
four_digit_start="264 452"  # Panel9 (104,400) + half of 297 x 57
window_origin="0 0"         # no window manager: the client area starts at the screen's corner

# References from the scenario runner, on the offscreen platform.
(cd "$work" && QT_QPA_PLATFORM=offscreen "$runner" "$source/after-draw.scn" >/dev/null) \
    || fail "scenario runner could not make the reference pictures"

start_display

faketime_library=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n 1)
[ -n "$faketime_library" ] || fail "libfaketime is not installed"
frozen=$(date -u -d '2026-01-01 12:34:56' +%s).789000500

start_program() {
    env LD_PRELOAD="$faketime_library" FAKETIME_FMT=%s FAKETIME="$frozen" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 "$program" &
    program_pid=$!
    pids+=("$program_pid")
    wait_for_window
}

# Waits for the program to end; prints its exit code and how long it took after the request.
wait_for_exit() {
    local requested=$1
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
    local code=0
    wait "$program_pid" || code=$?
    echo "exit code $code after $(( ($(date +%s%N) - requested) / 1000000 )) ms"
    [ "$code" -eq 0 ] || fail "exit code $code"
}

click() { xdotool mousemove --window "$window" $1 click 1; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Draws on a page: a click on its tab and on Start; after `seconds` the screen must match one of
# the references, within a little more time for a slow machine.
draw_on_page() {
    local page=$1 tab=$2 start=$3 seconds=$4
    shift 4
    click "$tab"
    click "$start"
    started=$(now_ms)
    sleep "$seconds"
    for _ in $(seq 10); do
        if "$check" match "$work/screen.png" $window_origin "$@" >"$work/match.log"; then
            echo "$page: the screen matches $(( $(now_ms) - started )) ms after Start"
            return
        fi
        sleep 0.2
    done
    cat "$work/match.log"
    cp "$work/screen.png" "/tmp/real-window-$page.png"
    fail "$page: the screen does not match (kept in /tmp/real-window-$page.png)"
}

echo "run 1: a draw on each page, then Alt+C"
start_program
read -r x y < <(xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\).*/\1 \2/p')
[ "$x $y" = "$window_origin" ] || fail "window at $x,$y"
draw_on_page two-digit "$two_digit_tab" "$two_digit_start" 10 "$work/two-digit.png" "$work/two-digit-idle.png"
# The three-digit page is compared between its third digit (9 s) and its closing tick (12 s).
draw_on_page three-digit "$three_digit_tab" "$three_digit_start" 9 "$work/three-digit.png"
# Past the closing tick, 12 s after Start, so that the next draw does not share the counter.
while [ "$(now_ms)" -lt $(( started + 12500 )) ]; do sleep 0.1; done
draw_on_page four-digit "$four_digit_tab" "$four_digit_start" 8 "$work/four-digit.png"
xdotool key alt+c
wait_for_exit "$(date +%s%N)"

echo "run 2: closed by the window system during a draw"
start_program
click "$two_digit_start"
sleep 2
"$check" close "$window"
wait_for_exit "$(date +%s%N)"
echo "PASS"
