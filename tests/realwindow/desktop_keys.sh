#!/usr/bin/env bash
# The window's keys on a real desktop, as a keyboard user works it: on Xvfb under a window manager
# (Openbox, or GNOME's mutter), or in GNOME's compositor on Wayland (mutter, headless). One
# scenario, whatever the desktop:
#  - the desktop gives the new window the keyboard; Ctrl+Tab shows the next page and Alt+S starts
#    its draw, which the tick trace tells to its end; Ctrl+C then puts its result on the clipboard
#    (444: the clock stands still, so every draw shows 4s);
#  - Ctrl+H opens the list of results, これまでの結果, and it gets the keyboard; Escape closes it
#    and the main window has the keyboard again;
#  - the list minimised, the desktop gives the main window the keyboard, and Ctrl+H there brings
#    the list back with the keyboard; with the main window given the keyboard while the list is
#    open, Ctrl+H gives it back to the list;
#  - Alt+C ends the program with exit code 0.
# What differs is how a key reaches the program and who tells what became of it.
#  - On X, keys are xdotool's (XTEST), the window manager's word is _NET_ACTIVE_WINDOW and
#    WM_STATE, and the clipboard is what its owner gives a pasting client (window_check).
#  - On Wayland, keys come from mutter's remote-desktop keyboard (start_remote_keyboard), and the
#    compositor's word is what it sends the program (WAYLAND_DEBUG=client, read by
#    wayland_events.awk): which surface has the keyboard, whether the list's surface is on the
#    output (mutter 43 has no word for minimised: the surface leaves it), and the clipboard as
#    mutter reads it from the program for its remote desktop.
# Usage: desktop_keys.sh PROGRAM TOOLS_DIR [openbox|mutter] [x11|wayland]   (wayland: mutter only)
set -euo pipefail

program=$1 tools=$2 manager=${3:-openbox} session=${4:-x11}
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../support/session.sh
source "$here/../support/session.sh"
list_title=これまでの結果
copied=444
desktop="$manager on $session"

# --- X: xdotool's keys; the window manager's word.

x11_start() {
    start_display
    start_window_manager "$manager"
    start_program "${frozen_clock[@]}" QT_LOGGING_RULES=porumika.timers.debug=true
}
x11_press() { xdotool key "$@"; }

# Whether the window, main or list, is the active one; sets `list` to the list's id.
x11_has_keyboard() {
    case $1 in
    main) is_active "$window" ;;
    list) window_titled "$list_title" || { echo "no window titled $list_title"; return 1; }
        list=$found
        is_active "$list" ;;
    esac
}
x11_list_closed() { ! window_titled "$list_title" --onlyvisible; }
x11_list_drawn() { :; }
x11_minimise_list() { xdotool windowminimize --sync "$list"; }
x11_list_minimised() { holds_state "$list" '^WM_STATE Iconic$'; }
x11_list_restored() { holds_state "$list" '^WM_STATE Normal$' '^map IsViewable$'; }
# The list is active: the request to activate the main window cannot find it active already and
# be answered late. (A request sent while the window manager itself makes the window active is
# answered when it comes, with xdotool's time 0 made the time of that moment: later than a key
# pressed since, whose requests mutter then refuses as older than the last input.)
x11_give_main_keyboard() { xdotool windowactivate --sync "$window"; }
x11_copy() { xdotool key ctrl+c; }
clipboard_is() {
    local text
    text=$("$tools/window_check" clipboard) || { echo "$text"; return 1; }
    [ "$text" = "$1" ] || { echo "the clipboard holds '$text'"; return 1; }
}
x11_clipboard_holds() { await 10000 clipboard_is "$1"; }
x11_close() { close_program alt+c "Alt+C"; }

# --- Wayland: mutter's remote-desktop keyboard; what the compositor sends the program.

wayland_start() {
    unset DISPLAY
    start_compositor "$manager"
    start_remote_keyboard
    launch_program "${frozen_clock[@]}" QT_LOGGING_RULES=porumika.timers.debug=true \
        QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
}
wayland_events() { awk -f "$here/wayland_events.awk" "$messages"; }
events_since() { wayland_events | tail -n +"$(($1 + 1))"; }
asked_activation_since() { events_since "$1" | grep -q '^token '; }

# Presses each key combination. Ctrl+H is held until the program has asked for the token that
# activates the list, as a user's hold (a tenth of a second) lasts past the moment the program
# takes the key. The program (Qt) asks with the serial of the last key event it has read, and
# mutter lets a token activate only with the serial of the last key pressed (mutter 43), or of a
# key still held or the last released (mutter 48): had the program read the releases of H and
# Ctrl before it took the press, which a busy machine makes likely when the keys come at once,
# mutter would refuse to bring the list forward (it marks it as demanding attention).
# `list_key` is the number of events before the last Ctrl+H.
list_key=""
wayland_press() {
    local combination
    for combination; do
        if [ "$combination" != ctrl+h ]; then
            remote_keys "$combination"
            continue
        fi
        list_key=$(wayland_events | wc -l)
        remote_press ctrl+h
        await 10000 asked_activation_since "$list_key" \
            || fail "Ctrl+H: the program asked for no activation token"
        remote_release ctrl+h
    done
}

# Whether the last of the events matching the extended regular expression $1 is $2; says which
# is, if not.
last_event_is() {
    local last
    last=$(wayland_events | grep -E "$1" | tail -n 1 || true)
    [ "$last" = "$2" ] || { echo "the last event is '${last:-none}', not '$2'"; return 1; }
}
# Whether the window has the keyboard. For the list after Ctrl+H, the last window the program
# asked to activate before then must be the list: mutter activates each window asked for in
# turn, the last keeps the keyboard, and only how soon the list is shown decides whether the
# keyboard reaches it anyway. (Qt 6.4 also asks, whenever the focus moves, to activate the window
# that has it.)
wayland_has_keyboard() {
    last_event_is '^keyboard ' "keyboard $1" || return 1
    [ "$1" = list ] && [ -n "$list_key" ] || return 0
    local asked
    asked=$(events_since "$list_key" | sed '/^keyboard list$/q' | grep '^activate ' | tail -n 1)
    [ "$asked" = "activate list" ] || {
        echo "after Ctrl+H the program asked last to activate not the list but:"
        events_since "$list_key" | sed '/^keyboard list$/q' | grep -E '^(token|activate) '
        return 1
    }
}
wayland_list_closed() { last_event_is '^(titled|destroyed) list$' "destroyed list"; }
# Qt 6.4 (Debian 12) destroys a window's frame callback as it hides the window while its own
# thread for frame callbacks may be handing on the compositor's answer to it, and libwayland then
# aborts the program ("wl_proxy_unref: Assertion `proxy->refcount > 0' failed"; seen once in
# about thirty runs under load, Escape pressed 20 ms after the list's last frame, the answer
# arriving as the list was hidden): the race is Qt's, and nothing the program does decides it. A
# person's Escape comes long after the list is drawn: the test presses it once the compositor has
# answered the list's last frame.
wayland_list_drawn() { last_event_is '^(frame|drawn) list$' "drawn list"; }
wayland_minimise_list() { remote_keys super+h; }
wayland_list_minimised() { last_event_is '^output list ' "output list leave"; }
wayland_list_restored() { last_event_is '^output list ' "output list enter"; }
# The user's way to the other window, mutter's switch-applications (the list and the main window
# belong to one program: Alt+Tab takes the next window in the order last used).
wayland_give_main_keyboard() { remote_keys alt+Tab; }
# The program sets the selection, offering text; mutter tells its remote desktop of the new owner
# and the types it offers, and the text is then read from the program through mutter.
owner_changes() { grep -c '^owner ' "$work/keyboard.out" || true; }
wayland_copy() {
    owners=$(owner_changes) copy_key=$(wayland_events | wc -l)
    remote_keys ctrl+c
}
text_offered() {
    events_since "$copy_key" | grep -qx 'offer text/plain;charset=utf-8' \
        && events_since "$copy_key" | grep -qx selection \
        && [ "$(owner_changes)" -gt "$owners" ] \
        && grep '^owner ' "$work/keyboard.out" | tail -n 1 | grep -q ' text/plain;charset=utf-8'
}
wayland_clipboard_holds() {
    await 10000 text_offered \
        || { echo "the program set no selection of text, or mutter told of no new owner"; return 1; }
    remote_selection 'text/plain;charset=utf-8' || return 1
    [ "$selection" = "\"$1\"" ] || { echo "the clipboard holds $selection"; return 1; }
}
# The program may end before the remote keyboard has answered the key: its answer is awaited
# without watching the program.
wayland_close() {
    local requested
    requested=$(now_ns)
    program_pid='' remote_keys alt+c
    wait_for_exit "Alt+C" "$requested"
}

# --- The scenario.

case $manager:$session in
openbox:x11 | mutter:x11 | mutter:wayland) ;;
*) fail "no desktop $desktop" ;;
esac
start() { "${session}_start"; }
press() { "${session}_press" "$@"; }
has_keyboard() { "${session}_has_keyboard" "$@"; }
copy() { "${session}_copy"; }
clipboard_holds() { "${session}_clipboard_holds" "$@"; }
list_closed() { "${session}_list_closed"; }
list_drawn() { "${session}_list_drawn"; }
minimise_list() { "${session}_minimise_list"; }
list_minimised() { "${session}_list_minimised"; }
list_restored() { "${session}_list_restored"; }
give_main_keyboard() { "${session}_give_main_keyboard"; }
close() { "${session}_close"; }

read_places
freeze_clock
start
await 10000 has_keyboard main || fail "$desktop did not give the new window the keyboard"
[ "${#pages[@]}" -ge 2 ] || fail "the window has fewer than two pages"
stops=$(trace_stops "${page_end[1]}") started=$(now_ns)
press ctrl+Tab alt+s
await_draw_end 1 "$stops" "$started"
echo "Ctrl+Tab, Alt+S: ${pages[1]} drawn to its end"
copy
clipboard_holds "$copied" || fail "Ctrl+C: the clipboard does not hold the result $copied"
echo "Ctrl+C: the clipboard holds $copied"

press ctrl+h
await 10000 has_keyboard list || fail "Ctrl+H: the list of results did not get the keyboard"
await 10000 list_drawn || fail "the list of results was never drawn still"
press Escape
await 10000 list_closed || fail "Escape did not close the list"
await 10000 has_keyboard main || fail "the list closed, the main window did not get the keyboard"
echo "Ctrl+H opened the list, with the keyboard; Escape closed it, the main window has it again"

press ctrl+h
await 10000 has_keyboard list || fail "Ctrl+H the second time: the list did not get the keyboard"
minimise_list
await 10000 list_minimised || fail "the list was not minimised"
await 10000 has_keyboard main || fail "the list minimised, the main window did not get the keyboard"
press ctrl+h
await 10000 list_restored || fail "Ctrl+H did not bring the minimised list back"
await 10000 has_keyboard list || fail "Ctrl+H: the list brought back from minimised has no keyboard"
echo "Ctrl+H brought the minimised list back, with the keyboard"

give_main_keyboard
await 10000 has_keyboard main || fail "the main window did not get the keyboard over the list"
press ctrl+h
await 10000 has_keyboard list \
    || fail "Ctrl+H: the list did not get the keyboard from the main window"
echo "Ctrl+H gave the open list the keyboard from the main window"

give_main_keyboard
await 10000 has_keyboard main || fail "the main window did not get the keyboard to close it"
close
echo "PASS"
