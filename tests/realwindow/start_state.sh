#!/usr/bin/env bash
# The window started as its starter asks, under a real window manager on Xvfb (Openbox, or GNOME's
# mutter), STATE naming the start:
#  maximized  --maximized: the window manager holds the window maximised (_NET_WM_STATE_MAXIMIZED_
#             VERT and _HORZ) and its frame covers the work area exactly; the controls keep their
#             places (the client area's corner matches the scenario runner's pictures of the
#             start-up state) and the window's olive fills the rest of the client area. Alt+C
#             ends the program with exit code 0.
#  minimized  --minimized: the window is iconic (WM_STATE Iconic, _NET_WM_STATE_HIDDEN; unmapped
#             too under Openbox, which is no compositor), and stays so while the
#             idle animation steps seven times. Restored by the user (activated through the window
#             manager) it shows the start-up state, the two-digit page's marker at rest or within
#             five steps of it: had the start-up handler run before the restore, the marker would
#             be seven steps or more further on; had it never run, the marker would drift off the
#             ruler from its stored place, on neither idle cycle. It then lies where a normal start
#             places it, and Alt+C ends the program with exit code 0.
#  iconic     -iconic: iconic as with --minimized; asked to close by the window
#             system while iconic, the program ends with exit code 0.
# Usage: start_state.sh PROGRAM TOOLS_DIR SOURCE_DIR STATE [openbox|mutter]
set -euo pipefail

program=$1 tools=$2 source=$3 state=$4 manager=${5:-openbox}
# shellcheck source=../support/session.sh
source "$source/../support/session.sh"
check=$tools/window_check

# The start-up state as the scenario runner pictures it, on the offscreen platform: the two-digit
# page's marker at rest, where the start-up handler puts it, and after each of the idle
# animation's next five steps (start-up.scn). The screen is awaited for 15 s, a long time for a
# loaded machine where a compositor (mutter) draws the window into its state late, yet no wrong
# start can match in it: the idle slide (19 places) and bob (7 places) step together once a
# second, so the marker comes back to rest only every 133 steps (133 s). A start-up handler run at
# the minimised start rather than at the restore has the marker 7 steps or more past rest at the
# restore, and the next match 126 s or more later, past the 10 s of the restore, the 10 s of the
# placement and the 15 s of the screen; a handler never run leaves the marker where the window
# stores it (Left 176, Top 77), on neither cycle, for good; controls out of their places match no
# picture at any time.
(cd "$work" && QT_QPA_PLATFORM=offscreen "$tools/porumika-scenario" "$source/start-up.scn" \
    >/dev/null) || fail "scenario runner could not make the reference pictures"
references=("$work"/start-up-*.png)

# Whether the window manager holds the window maximised, its frame over the work area, which it
# announces once it has started.
maximised_over_work_area() {
    local area
    area=$("$check" work-area) || return 1
    echo "work area $area"
    holds_state "$window" '^WM_STATE Normal$' '^map IsViewable$' \
        '^_NET_WM_STATE( .*)? _NET_WM_STATE_MAXIMIZED_VERT( |$)' \
        '^_NET_WM_STATE( .*)? _NET_WM_STATE_MAXIMIZED_HORZ( |$)' "^frame $area\$"
}

# Iconic as the window manager says it; Openbox unmaps an iconic window too, while mutter, a
# compositor, keeps it mapped and leaves it out of what it draws.
iconic=('^WM_STATE Iconic$' '^_NET_WM_STATE( .*)? _NET_WM_STATE_HIDDEN( |$)')
[ "$manager" = mutter ] || iconic+=('^map IsUnmapped$')

start_display
start_window_manager "$manager"
case $state in
maximized)
    start_program -- --maximized
    await 10000 maximised_over_work_area \
        || fail "the window is not maximised with its frame over the work area"
    read -r _ x y width height < <(grep '^client ' <<<"$window_state")
    echo "maximised: frame over the work area, client area at $x,$y, ${width}x$height"
    await_screen maximized 15000 "maximised, the client area does not show the start-up state, the controls in their places" \
        "$check" match "$screen" "$x" "$y" "${references[@]}"
    # Right of the window's stored client area and below it, the window's colour alone.
    read -r drawn_width drawn_height < <(file -b "${references[0]}" \
        | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')
    { [ "$width" -gt "$drawn_width" ] && [ "$height" -gt "$drawn_height" ]; } \
        || fail "the maximised client area is no larger than the window's stored one"
    for band in "$((x + drawn_width)) $y $((width - drawn_width)) $height" \
        "$x $((y + drawn_height)) $drawn_width $((height - drawn_height))"; do
        # shellcheck disable=SC2086 # the band is four numbers
        colour=$("$check" uniform "$screen" $band) \
            || fail "the client area beyond the controls is not one colour: $colour (kept in $(keep "$screen" maximized.png))"
        [ "$colour" = "#808000" ] || fail "the client area beyond the controls is $colour, not olive"
    done
    close_program alt+c
    ;;
minimized)
    start_program QT_LOGGING_RULES=porumika.timers.debug=true -- --minimized
    await 10000 holds_state "$window" "${iconic[@]}" || fail "the window did not start minimised"
    steps() { grep -c '^porumika\.timers: Timer5 tick' "$messages" || true; }
    stepped_seven_times() { echo "$(steps) steps"; [ "$(steps)" -ge 7 ]; }
    await 15000 stepped_seven_times || fail "the idle animation did not step seven times"
    holds_state "$window" "${iconic[@]}" || fail "the window showed before it was restored"
    echo "minimised: iconic while the idle animation stepped $(steps) times"
    steps_before_restore=$(steps)
    xdotool windowactivate --sync "$window" 2>"$work/xdotool.log" \
        || { cat "$work/xdotool.log" >&2; fail "xdotool could not restore the window"; }
    await 10000 holds_state "$window" '^WM_STATE Normal$' '^map IsViewable$' \
        || fail "the window was not restored"
    await_placement
    read -r x y _ <<<"$placed"
    # What a failure shows beside the differences: how far the animation has gone since the
    # restore, and what the window manager says of the window.
    shows_start_up() {
        local status=0
        "$check" match "$@" || status=$?
        echo "the idle animation stepped $(($(steps) - steps_before_restore)) times since the restore"
        "$check" state "$window"
        return "$status"
    }
    await_screen minimized 15000 "restored, the window does not show the start-up state" \
        shows_start_up "$screen" "$x" "$y" "${references[@]}"
    echo "restored: the start-up state shows"
    check_normal_placement
    close_program alt+c
    ;;
iconic)
    start_program -- -iconic
    await 10000 holds_state "$window" "${iconic[@]}" || fail "the window did not start iconic"
    echo "iconic"
    close_program window-system "iconic"
    ;;
*)
    fail "no start state named $state"
    ;;
esac
echo "PASS"
