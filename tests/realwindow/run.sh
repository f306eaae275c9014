#!/usr/bin/env bash
# The real-window test: the built program in a real X window (Xvfb) with its wall clock frozen at
# 12:34:56.789 UTC, worked with the mouse and keyboard as a user would. On each page in turn
# (reached with Ctrl+Tab): a click on Start, where the program's own window says it lies
# (window_places); the screen must come to match the scenario runner's picture of the moment the
# draw has shown its result, and the next draw waits for this one's end as the trace tells it.
# Then Alt+C ends the program with exit code 0.
# The program's tick trace, switched on through QT_LOGGING_RULES, must be well formed and hold the
# timers' starts, stops and counted ticks in the expected order. (A close by the window system in
# the middle of a draw, and the trace off by default, are faults.close_mid_draw's to check.)
# Usage: run.sh PROGRAM TOOLS_DIR PICTURES_DIR
# PICTURES_DIR holds the runner's pictures of after-draw.scn (the test runner_pictures makes them).
set -euo pipefail

program=$1 tools=$2 pictures=$3
source=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$source/x_session.sh"

window_origin="0 0" # no window manager: the client area starts at the screen's corner

# The pages, their Start panels and their draws, from the program's own window.
read_places
[ "${#pages[@]}" -eq 3 ] || fail "the window has ${#pages[@]} pages; this test draws on three"

start_display
freeze_clock

now_ms() { echo $(( $(now_ns) / 1000000 )); }

# Draws on the page with index `page` (in page order), called `name`: `keys` to reach it, then a
# click on its Start panel. The screen must come to match one of the pictures given within the
# page's draw, as long as the window says it lasts, and `late_ms` more; then the trace must tell
# of the draw's end, so that the next draw does not share the step counter with this one.
draw_on_page() {
    local page=$1 name=$2 keys=$3 stops started
    shift 3
    [ -z "$keys" ] || xdotool key --clearmodifiers "$keys"
    stops=$(trace_stops "${page_end[page]}")
    click_on "${page_start[page]}"
    started=$(now_ns)
    local pictures_given=("${@/#/$pictures/}")
    await_screen "$name" $(( page_draw_ms[page] + late_ms )) "$name: the screen does not match" \
        "$tools/window_check" match "$screen" $window_origin "${pictures_given[@]}"
    echo "$name: the screen matches $(( ($(now_ns) - started) / 1000000 )) ms after Start"
    await_draw_end "$page" "$stops" "$started"
    echo "$name: the draw ends $(( ($(now_ns) - started) / 1000000 )) ms after Start"
}

start_program "${frozen_clock[@]}" QT_LOGGING_RULES=porumika.timers.debug=true
read -r x y <<<"$(window_position)"
[ "$x $y" = "$window_origin" ] || fail "window at $x,$y"
# The first click on Start also gives the window the keyboard focus for the page keys after it.
draw_on_page 0 two-digit "" two-digit.png two-digit-idle.png
# The three-digit page shows its result with its third digit, before the tick that ends its draw.
draw_on_page 1 three-digit ctrl+Tab three-digit.png
draw_on_page 2 four-digit ctrl+Tab four-digit.png
close_program alt+c
# The idle animations' and blinks' ticks are left out: how many there are depends on how long
# the test took.
awk -v uncounted="Timer4 Timer5 Timer7 Timer8 Timer10" -f "$source/reduce_trace.awk" \
    "$messages" >"$work/trace" || fail "the tick trace is malformed"
diff -u "$source/trace.txt" "$work/trace" || fail "the tick trace differs from trace.txt"
echo "the tick trace holds $(grep -c '^porumika\.timers: ' "$messages") lines as expected"
echo "PASS"
