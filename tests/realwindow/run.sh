#!/usr/bin/env bash
# The real-window test: the built program in a real X window (Xvfb) with its wall clock frozen at
# 12:34:56.789 UTC, worked with the mouse and keyboard as a user would. On each page in turn
# (reached with Ctrl+Tab): a click on Start, where the program's own window says it lies
# (window_places); the screen must come to match the scenario runner's picture of the moment the
# draw has shown its result, and the next draw waits for this one's end as the trace tells it.
# Then Alt+C ends the program with exit code 0.
# The program's tick trace, switched on through QT_LOGGING_RULES, must be well formed and hold the
# timers' starts, stops and counted ticks in the expected order, trace.txt. (A close by the window system in
# the middle of a draw, and the trace off by default, are faults.close_mid_draw's to check.)
# Usage: run.sh PROGRAM TOOLS_DIR PICTURES_DIR
# PICTURES_DIR holds the runner's pictures of after-draw.scn (the test runner_pictures makes them).
set -euo pipefail

program=$1 tools=$2 pictures=$3
source=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../support/session.sh
source "$source/../support/session.sh"

# The pages, their Start panels and their draws, from the program's own window.
read_places

start_display
freeze_clock

now_ms() { echo $(( $(now_ns) / 1000000 )); }

# Draws on the page with index `page` (in page order): `keys` to reach it, then a click on its
# Start panel. The screen must come to match the page's picture (PAGE.png, or PAGE-idle.png where
# there is one) within the page's draw, as long as the window says it lasts, and `late_ms` more;
# then the trace must tell of the draw's end, so that the next draw does not share the step
# counter with this one.
draw_on_page() {
    local page=$1 keys=$2 name=${pages[$1]} stops started
    local pictures_given=("$pictures/$name.png")
    [ -f "${pictures_given[0]}" ] || fail "$name: no picture of its result ($name.png)"
    [ ! -f "$pictures/$name-idle.png" ] || pictures_given+=("$pictures/$name-idle.png")
    [ -z "$keys" ] || xdotool key --clearmodifiers "$keys"
    stops=$(trace_stops "${page_end[page]}")
    click_on "${page_start[page]}"
    started=$(now_ns)
    await_screen "$name" $(( page_draw_ms[page] + late_ms )) "$name: the screen does not match" \
        "$tools/window_check" match "$screen" 0 0 "${pictures_given[@]}"
    echo "$name: the screen matches $(( ($(now_ns) - started) / 1000000 )) ms after Start"
    await_draw_end "$page" "$stops" "$started"
    echo "$name: the draw ends $(( ($(now_ns) - started) / 1000000 )) ms after Start"
}

start_program "${frozen_clock[@]}" QT_LOGGING_RULES=porumika.timers.debug=true
# No window manager: the client area starts at the screen's corner.
read -r x y <<<"$(window_position)"
[ "$x $y" = "0 0" ] || fail "window at $x,$y"
# Every page in turn, the next reached with Ctrl+Tab. The first click on Start also gives the
# window the keyboard focus for the page keys after it.
for page in "${!pages[@]}"; do
    if [ "$page" -eq 0 ]; then draw_on_page "$page" ""; else draw_on_page "$page" ctrl+Tab; fi
done
close_program alt+c
# The ticks of the idle animations and the blinks (the timers whose ticks leave the counter as it
# is, as the pages state it) are left out: how many there are depends on how long the test took.
uncounted=$("$tools/window_places" idle-timers) || fail "window_places could not read the timers"
awk -v uncounted="$uncounted" -f "$source/reduce_trace.awk" \
    "$messages" >"$work/trace" || fail "the tick trace is malformed"
# trace.txt is written out rather than made from the window: it is what the real timers must do,
# held against a record reviewed by hand. A differing run keeps its own reduced trace in the test's
# folder; copied over trace.txt, it is the new expectation.
diff -u "$source/trace.txt" "$work/trace" \
    || fail "the tick trace differs from trace.txt; this run's is $(keep "$work/trace" trace.actual.txt)"
echo "the tick trace holds $(grep -c '^porumika\.timers: ' "$messages") lines as expected"
echo "PASS"
