#!/usr/bin/env bash
# The window under a real window manager (Openbox on Xvfb): its frame's side border lies beyond
# the screen's left edge, so the client area starts at x 0, and the frame's top border (as wide as
# its side border) lies beyond the top edge, so the title bar starts at y 0. Alt+C then ends the
# program with exit code 0.
# Usage: window_manager.sh PROGRAM WINDOW_CHECK
set -euo pipefail

program=$1 check=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do "$check" window-manager && break; sleep 0.1; done
"$check" window-manager || { cat "$work/openbox.log"; fail "Openbox did not start"; }

"$program" &
program_pid=$!
pids+=("$program_pid")
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^ポルミカ$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the window did not appear"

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

xdotool key alt+c # the window manager gave the new window the focus
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$program_pid" 2>/dev/null && fail "Alt+C did not end the program"
code=0
wait "$program_pid" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after Alt+C"
echo "PASS"
