#!/usr/bin/env bash
# The real-window test: the built program in a real X window (Xvfb) with its wall clock frozen at
# 12:34:56.789 UTC, worked with the mouse and keyboard as a user would.
#  1. On each page in turn (reached with Ctrl+Tab): a click on Start; the screen after the draw
#     must match the scenario runner's picture of the same moment. Then Alt+C ends the program
#     with exit code 0.
#     The program's tick trace of that run, switched on through QT_LOGGING_RULES, must be well
#     formed and hold the timers' starts, stops and counted ticks in the expected order.
#  2. A second run, asked to close by the window system in the middle of a draw (as the title
#     bar's close box does), ends with exit code 0; its trace stays off.
# Usage: run.sh PROGRAM SCENARIO_RUNNER WINDOW_CHECK SOURCE_DIR
set -euo pipefail

program=$1 runner=$2 check=$3 source=$4
source "$source/x_display.sh"

window_origin="0 0"         # no window manager: the client area starts at the screen's corner

# References from the scenario runner, on the offscreen platform.
(cd "$work" && QT_QPA_PLATFORM=offscreen "$runner" "$source/after-draw.scn" >/dev/null) \
    || fail "scenario runner could not make the reference pictures"

# Where the Start panels are, from the runner's reading of the built window: each control's
# place in its parent, added up along the chain of parents, and the middle of the panel.
declare -A place
while read -r _ property _ value; do place[$property]=$value; done \
    < <(QT_QPA_PLATFORM=offscreen "$runner" "$source/positions.scn" | grep ' = ')
centre_of() {
    local target=${!#} x=0 y=0 control
    for control in "$@"; do
        x=$(( x + place[$control.Left] )) y=$(( y + place[$control.Top] ))
    done
    echo "$(( x + place[$target.Width] / 2 )) $(( y + place[$target.Height] / 2 ))"
}
two_digit_start=$(centre_of PageControl1 TabSheet1 Panel2 Panel4)
three_digit_start=$(centre_of PageControl1 TabSheet2 Panel6 Panel7)
four_digit_start=$(centre_of PageControl1 TabSheet3 Panel9)

start_display

freeze_clock

# Starts the program with the extra environment assignments given; its messages go to a file.
start_program() {
    env "${frozen_clock[@]}" "$@" "$program" 2>"$work/messages" &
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

# Draws on a page: `keys` to reach it, then a click on Start; after `seconds` the screen must match
# one of the references, within a little more time for a slow machine.
draw_on_page() {
    local page=$1 keys=$2 start=$3 seconds=$4
    shift 4
    [ -z "$keys" ] || xdotool key --clearmodifiers "$keys"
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
start_program QT_LOGGING_RULES=porumika.timers.debug=true
read -r x y < <(xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\).*/\1 \2/p')
[ "$x $y" = "$window_origin" ] || fail "window at $x,$y"
# The first click on Start also gives the window the keyboard focus for the page keys after it.
draw_on_page two-digit "" "$two_digit_start" 10 "$work/two-digit.png" "$work/two-digit-idle.png"
# The three-digit page is compared between its third digit (9 s) and its closing tick (12 s).
draw_on_page three-digit ctrl+Tab "$three_digit_start" 9 "$work/three-digit.png"
# Past the closing tick, 12 s after Start, so that the next draw does not share the counter.
while [ "$(now_ms)" -lt $(( started + 12500 )) ]; do sleep 0.1; done
draw_on_page four-digit ctrl+Tab "$four_digit_start" 8 "$work/four-digit.png"
xdotool key alt+c
wait_for_exit "$(date +%s%N)"
grep -v '^porumika\.timers: ' "$work/messages" >&2 || true
# The idle animations' and blinks' ticks are left out: how many there are depends on how long
# the test took.
awk -v uncounted="Timer4 Timer5 Timer7 Timer8 Timer10" -f "$source/reduce_trace.awk" \
    "$work/messages" >"$work/trace" || fail "the tick trace is malformed"
diff -u "$source/trace.txt" "$work/trace" || fail "the tick trace differs from trace.txt"
echo "the tick trace holds $(grep -c '^porumika\.timers: ' "$work/messages") lines as expected"

echo "run 2: closed by the window system during a draw"
start_program
click "$two_digit_start"
sleep 2
"$check" close "$window"
wait_for_exit "$(date +%s%N)"
! grep -q '^porumika\.timers: ' "$work/messages" || fail "the tick trace is on by default"
echo "PASS"
