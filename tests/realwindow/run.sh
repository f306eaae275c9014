#!/usr/bin/env bash
# The real-window test: the built program in a real X window (Xvfb) with its wall clock frozen at
# 12:34:56.789 UTC, worked with the mouse and keyboard as a user would.
#  1. On each page in turn (reached with Ctrl+Tab): a click on Start, where the program's own
#     window says it lies (window_places); the screen after the draw
#     must match the scenario runner's picture of the same moment. Then Alt+C ends the program
#     with exit code 0.
#     The program's tick trace of that run, switched on through QT_LOGGING_RULES, must be well
#     formed and hold the timers' starts, stops and counted ticks in the expected order.
#  2. A second run, asked to close by the window system in the middle of a draw (as the title
#     bar's close box does), ends with exit code 0; its trace stays off.
# Usage: run.sh PROGRAM TOOLS_DIR SOURCE_DIR
set -euo pipefail

program=$1 tools=$2 source=$3
source "$source/x_session.sh"

window_origin="0 0" # no window manager: the client area starts at the screen's corner

# References from the scenario runner, on the offscreen platform.
(cd "$work" && QT_QPA_PLATFORM=offscreen "$tools/porumika-scenario" "$source/after-draw.scn" \
    >/dev/null) || fail "scenario runner could not make the reference pictures"

# The pages and their Start panels, from the program's own window.
read_places
[ "${#pages[@]}" -eq 3 ] || fail "the window has ${#pages[@]} pages; this test draws on three"
start_of_page() {
    local start
    read -r _ _ start <<<"${pages[$1]}"
    echo "$start"
}

start_display
freeze_clock

now_ms() { echo $(( $(now_ns) / 1000000 )); }

# Draws on the page with index `page` (in page order), called `name`: `keys` to reach it, then a
# click on its Start panel; after `seconds` the screen must match one of the references, within a
# little more time for a slow machine.
draw_on_page() {
    local page=$1 name=$2 keys=$3 seconds=$4
    shift 4
    [ -z "$keys" ] || xdotool key --clearmodifiers "$keys"
    click_on "$(start_of_page "$page")"
    started=$(now_ms)
    sleep "$seconds"
    await_screen "$name" 10 "$name: the screen does not match" \
        "$tools/window_check" match "$screen" $window_origin "$@"
    echo "$name: the screen matches $(( $(now_ms) - started )) ms after Start"
}

echo "run 1: a draw on each page, then Alt+C"
start_program "${frozen_clock[@]}" QT_LOGGING_RULES=porumika.timers.debug=true
read -r x y <<<"$(window_position)"
[ "$x $y" = "$window_origin" ] || fail "window at $x,$y"
# The first click on Start also gives the window the keyboard focus for the page keys after it.
draw_on_page 0 two-digit "" 10 "$work/two-digit.png" "$work/two-digit-idle.png"
# The three-digit page is compared between its third digit (9 s) and its closing tick (12 s).
draw_on_page 1 three-digit ctrl+Tab 9 "$work/three-digit.png"
# Past the closing tick, 12 s after Start, so that the next draw does not share the counter.
while [ "$(now_ms)" -lt $(( started + 12500 )) ]; do sleep 0.1; done
draw_on_page 2 four-digit ctrl+Tab 8 "$work/four-digit.png"
close_program alt+c
# The idle animations' and blinks' ticks are left out: how many there are depends on how long
# the test took.
awk -v uncounted="Timer4 Timer5 Timer7 Timer8 Timer10" -f "$source/reduce_trace.awk" \
    "$messages" >"$work/trace" || fail "the tick trace is malformed"
diff -u "$source/trace.txt" "$work/trace" || fail "the tick trace differs from trace.txt"
echo "the tick trace holds $(grep -c '^porumika\.timers: ' "$messages") lines as expected"

echo "run 2: closed by the window system during a draw"
start_program "${frozen_clock[@]}"
click_on "$(start_of_page 0)"
sleep 2
close_program window-system
! grep -q '^porumika\.timers: ' "$messages" || fail "the tick trace is on by default"
echo "PASS"
