#!/usr/bin/env bash
# The real-window test: the built program in a real X window (Xvfb) with its wall clock frozen at
# 12:34:56.789 UTC, worked with the mouse and keyboard as a user would.
#  1. A click on Start, then the screen after the draw must match the scenario runner's picture
#     of the same moment; Alt+C ends the program with exit code 0.
#  2. A second run, asked to close by the window system in the middle of a draw (as the title
#     bar's close box does), ends with exit code 0.
# Usage: run.sh PROGRAM SCENARIO_RUNNER WINDOW_CHECK SOURCE_DIR
set -euo pipefail

program=$1 runner=$2 check=$3 source=$4
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Where the controls are, in the window's client coordinates (from the layout).
start_button="300 448" # Panel4: PageControl1 (8,0) + page (4,24) + Panel2 (24,224) + Panel4 (144,176) + half its size
window_origin="-4 -4"  # the window's stored position

# References from the scenario runner, on the offscreen platform.
(cd "$work" && QT_QPA_PLATFORM=offscreen "$runner" "$source/after-draw.scn" >/dev/null) \
    || fail "scenario runner could not make the reference pictures"

# A display of our own.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

faketime_library=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n 1)
[ -n "$faketime_library" ] || fail "libfaketime is not installed"
frozen=$(date -u -d '2026-01-01 12:34:56' +%s).789000500

start_program() {
    env LD_PRELOAD="$faketime_library" FAKETIME_FMT=%s FAKETIME="$frozen" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 "$program" &
    program_pid=$!
    pids+=("$program_pid")
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^ポルミカ$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "the window did not appear"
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

echo "run 1: a draw, then Alt+C"
start_program
read -r x y < <(xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\).*/\1 \2/p')
[ "$x $y" = "$window_origin" ] || fail "window at $x,$y"
click "$start_button"
clicked=$(date +%s%N)
sleep 10
matched=no
# The draw ends 10 s after the click; a slow machine may take a little longer.
for _ in $(seq 20); do
    if "$check" match "$work/screen.png" $window_origin "$work/after-draw.png" "$work/after-draw-idle.png"; then
        matched=yes
        break
    fi
    sleep 0.25
done
[ "$matched" = yes ] || { cp "$work/screen.png" /tmp/real-window-screen.png; fail "the screen after the draw does not match (kept in /tmp/real-window-screen.png)"; }
echo "draw took until $(( ($(date +%s%N) - clicked) / 1000000 )) ms after the click"
xdotool key alt+c
wait_for_exit "$(date +%s%N)"

echo "run 2: closed by the window system during a draw"
start_program
click "$start_button"
sleep 2
"$check" close "$window"
wait_for_exit "$(date +%s%N)"
echo "PASS"
