#!/usr/bin/env bash
# A storm of random clicks and keys in the real window: clicks anywhere but on the close button
# (tabs, Start panels, result and ruler boxes, pictures, labels, empty panel) and page and focus
# keys, 20 ms apart. Afterwards the program must be alive, a Start click must still draw to the
# end, and its memory must not have grown past what it reached in its warm-up: a draw on each
# page, so that every picture, label and font has been drawn once, and the storm's first events.
# Start clicks go to the two-digit page only: with all three pages' Start panels in a storm,
# about a third of storms leave, as the program is meant to work, every Start panel locked for
# good (the pages' draws count past each other's stops), and no click could draw again.
# Usage: storm.sh PROGRAM TOOLS_DIR SOURCE_DIR CHECK_MEMORY(yes|no) [SEED]
set -euo pipefail
program=$1 tools=$2 source=$3 check_memory=$4 seed=${5:-1}
source "$(dirname "$0")/session.sh"

warm_up=300 storm=1200
# Memory the program may gain after the warm-up: allocator and font cache noise, no more.
allowed_growth_kib=1024

(cd "$work" && "$tools/porumika-scenario" "$source/storm-reference.scn" >/dev/null) \
    || fail "the scenario runner could not make the reference pictures"
read_places TabSheet1 TabSheet2 TabSheet3 Panel4 Panel7 Panel9 Panel3
"$tools/fault_plan" storm "$seed" $(( warm_up + storm )) >"$work/plan" 2>"$work/tally"
echo "storm $seed: $warm_up events to warm up, then $storm; they hit:" \
    $(grep -E '^[A-Za-z]+ [0-9]+$' "$work/tally")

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

start_program "${frozen_clock[@]}"
started=$(now_ns)
# One draw after the other, each past its end before the next starts (the three-digit page's
# closing tick comes 12 s after Start); then back to the first page, where the plan starts.
for page in "TabSheet1 Panel4 10.5" "TabSheet2 Panel7 12.5" "TabSheet3 Panel9 8.5"; do
    read -r tab start seconds <<<"$page"
    click_on "$tab"
    click_on "$start"
    sleep "$seconds"
done
click_on TabSheet1
head -n "$warm_up" "$work/plan" | play
sleep 2
warm=$(resident_kib)
sed -n "$(( warm_up + 1 )),\$p" "$work/plan" | play
alive || fail "the program died in the storm"
echo "storm over after $(( ($(now_ns) - started) / 1000000000 )) s; the program is alive"

# Once the storm's own draws have ended, a draw on the two-digit page must run to its end.
sleep 12
click_on TabSheet1
click_on Panel4
sleep 10
read -r x y < <(window_position)
read -r _ _ left top width height <<<"${spot[Panel3]}"
drawn=no
for _ in $(seq 15); do
    # window_check grabs the screen; the comparison is fault_plan's, which forgives the edges
    # of the large digits.
    "$tools/window_check" match "$work/screen.png" "$x" "$y" "$work/two-digit-drawn.png" \
        >/dev/null || true
    if "$tools/fault_plan" alike "$work/screen.png" "$x" "$y" "$work/two-digit-drawn.png" \
        "$left" "$top" "$width" "$height" >"$work/match.log" 2>/dev/null; then
        drawn=yes
        break
    fi
    sleep 0.2
done
if [ "$drawn" = no ]; then
    cat "$work/match.log"
    cp "$work/screen.png" /tmp/storm-after.png
    fail "a Start click after the storm did not draw to the end (kept in /tmp/storm-after.png)"
fi
echo "a Start click after the storm draws to the end: boxes 4 and 2, the sun and 大当たり"

after=$(resident_kib)
echo "memory: $warm KiB after the warm-up, $after KiB after the storm and a draw" \
    "($(( after - warm )) KiB more)"
if [ "$check_memory" = yes ] && [ $(( after - warm )) -gt "$allowed_growth_kib" ]; then
    fail "memory grew by $(( after - warm )) KiB after the warm-up"
fi
xdotool key alt+c
wait_for_exit "$(now_ns)" "closed by Alt+C"
echo "PASS"
