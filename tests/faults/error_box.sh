#!/usr/bin/env bash
# The real error box: the system refuses the program the first timer descriptor that a Start click
# asks for (the tests' refusal library, preloaded, makes that timerfd_create fail with EMFILE).
# The program must show its modal error box with the error icon, the text "ﾀｲﾏｰを取得できません."
# and the program file's title, and keep no timer descriptor for the refused timer; after OK the
# program goes on, and a later Start click draws as usual.
# Usage: error_box.sh PROGRAM TOOLS_DIR PICTURES_DIR
# PICTURES_DIR holds the runner's pictures of error-box-reference.scn (the test runner_pictures
# makes them).
set -euo pipefail
program=$1 tools=$2 pictures=$3
# shellcheck source=../support/session.sh
source "$(dirname "$0")/../support/session.sh"
start_display
close_within_ms=1000

read_places

# The title of the program's taskbar entry, as the program makes it from its file's name.
title=$("$tools/window_places" title "$program")
[ -n "$title" ] || fail "the program gives its error box no title"

# The program asks for three timers at start (the idle animations); the fourth is the first
# that a Start click asks for.
freeze_clock "$tools/libtimerfd_refusal.so"
start_program "${frozen_clock[@]}" REFUSE_TIMERFD_CREATE=4
click_on "${pages[1]}" # the three-digit page, whose reference error-box-reference.scn draws
timers_before=$(timer_descriptors)
click_on "${page_start[1]}"
await_window 10 "$title" "no window titled $title appeared" --onlyvisible
box=$found
# xdotool searches without regard to case: the title must be the program's to the letter.
shown_title=$(xdotool getwindowname "$box")
[ "$shown_title" = "$title" ] || fail "the error box is titled $shown_title, not $title"
"$tools/dialog_check" "$box" "$title" "ﾀｲﾏｰを取得できません." >"$work/dialog.log" \
    || { cat "$work/dialog.log"; fail "the error box does not look as it should"; }
cat "$work/dialog.log"
read -r _ ok_x ok_y <<<"$(grep '^ok ' "$work/dialog.log")"
xdotool mousemove --window "$box" "$ok_x" "$ok_y" click 1
box_closed() { ! window_titled "$title" --onlyvisible; }
await 5000 box_closed || fail "the error box is still open after OK"
alive || fail "the program ended"
echo "OK pressed; the box is gone and the program goes on"
# The refused Start click stopped at the timer it was refused, so no timer of its took a
# descriptor.
timers_after=$(timer_descriptors)
[ "$timers_after" -eq "$timers_before" ] \
    || fail "the program holds $timers_after timer descriptors after the refusal, $timers_before before"
echo "timer descriptors: $timers_before before the refused click, $timers_after after it"

# The draw's result shows within the page's draw, as long as the window says it lasts.
read -r x y <<<"$(window_position)"
click_on "${page_start[1]}"
started=$(now_ns)
await_screen three-digit-after-refusal $(( page_draw_ms[1] + late_ms )) \
    "the draw after the error box does not match" \
    "$tools/window_check" match "$screen" "$x" "$y" "$pictures/three-digit-after-refusal.png"
echo "a later draw shows its third digit as it should," \
    "$(( ($(now_ns) - started) / 1000000 )) ms after Start"
close_program alt+c
echo "PASS"
