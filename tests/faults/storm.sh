#!/usr/bin/env bash
# A storm of random clicks and keys in the real window: clicks anywhere but on the close button
# (tabs, Start panels, result and ruler boxes, pictures, labels, empty panel) and page and focus
# keys, 20 ms apart. Afterwards the program must be alive, a Start click must still draw to the
# end, and its memory must not have grown past what it reached in its warm-up: a draw on each
# page, so that every picture, label and font has been drawn once, and the storm's first events.
# Start clicks go to the first page only: with every page's Start panel in a storm,
# about a third of storms leave, as the program is meant to work, every Start panel locked for
# good (the pages' draws count past each other's stops), and no click could draw again.
# Usage: storm.sh PROGRAM TOOLS_DIR PICTURES_DIR CHECK_MEMORY(yes|no) [SEED]
# PICTURES_DIR holds the runner's pictures of storm-reference.scn (the test runner_pictures makes
# them).
set -euo pipefail
program=$1 tools=$2 pictures=$3 check_memory=$4 seed=${5:-1}
# shellcheck source=../support/session.sh
source "$(dirname "$0")/../support/session.sh"
start_display
freeze_clock
close_within_ms=1000

warm_up=300 storm=1200
# Memory the program may gain after the warm-up: allocator and font cache noise, no more.
allowed_growth_kib=1024

read_places
"$tools/fault_plan" storm "$seed" $(( warm_up + storm )) >"$work/plan" 2>"$work/tally"
echo "storm $seed: $warm_up events to warm up, then $storm; they hit:" \
    "$(grep -E '^[A-Za-z]+ [0-9]+$' "$work/tally" | paste -sd ' ')"

# Plays lines of the plan through one xdotool call.
play() {
    local what a b args=()
    while read -r what a b; do
        case $what in
        click) args+=(mousemove --window "$window" "$a" "$b" click --delay 1 1 sleep 0.02) ;;
        key) args+=(key --delay 1 "$a" sleep 0.02) ;;
        esac
    done
    xdotool "${args[@]}"
}

# The tick trace tells when each warm-up draw has ended.
start_program "${frozen_clock[@]}" QT_LOGGING_RULES=porumika.timers.debug=true
started=$(now_ns)
# Sleeps for $1 milliseconds.
sleep_ms() { sleep "$(( $1 / 1000 )).$(printf '%03d' $(( $1 % 1000 )))"; }

# One draw after the other, each to its end before the next starts; then back to the first page,
# where the plan starts.
for i in "${!pages[@]}"; do
    stops=$(trace_stops "${page_end[i]}") draw_started=$(now_ns)
    click_on "${pages[i]}"
    click_on "${page_start[i]}"
    await_draw_end "$i" "$stops" "$draw_started"
done
click_on "${pages[0]}"
head -n "$warm_up" "$work/plan" | play
sleep 2
warm=$(resident_kib)
sed -n "$(( warm_up + 1 )),\$p" "$work/plan" | play
alive || fail "the program died in the storm"
echo "storm over after $(( ($(now_ns) - started) / 1000000000 )) s; the program is alive"

# Once the storm's own draws have ended, a draw on the two-digit page must run to its end. The
# storm's last Start click may have come at its very end, and its draws, disturbed by the storm's
# other clicks, need not end with the tick that ends an undisturbed one, so nothing in the trace
# says when they are over: the wait is as long as a draw lasts, and `late_ms` more.
sleep_ms $(( page_draw_ms[0] + late_ms ))
read -r x y <<<"$(window_position)"
read -r _ _ left top width height <<<"${place[Panel3]}"
# The comparison is fault_plan's, which forgives the edges of the large digits.
drawn() {
    "$tools/fault_plan" alike "$screen" "$x" "$y" "$pictures/two-digit-drawn.png" \
        "$left" "$top" "$width" "$height"
}
not_drawn() { ! drawn; }
click_on "${pages[0]}"
click_on "${page_start[0]}"
started=$(now_ns)
# The click clears the result at once: no grab may pass for the end of a draw of the storm's.
await_screen after-storm-click "$late_ms" "the Start click after the storm left a result shown" \
    not_drawn
await_screen after-storm $(( page_draw_ms[0] + late_ms )) \
    "a Start click after the storm did not draw to the end" drawn
echo "a Start click after the storm draws to the end, $(( ($(now_ns) - started) / 1000000 )) ms" \
    "after Start: boxes 4 and 2, the sun and 大当たり"

after=$(resident_kib)
echo "memory: $warm KiB after the warm-up, $after KiB after the storm and a draw" \
    "($(( after - warm )) KiB more)"
if [ "$check_memory" = yes ] && [ $(( after - warm )) -gt "$allowed_growth_kib" ]; then
    fail "memory grew by $(( after - warm )) KiB after the warm-up"
fi
close_program alt+c
echo "PASS"
