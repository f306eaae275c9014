#!/usr/bin/env bash
# The window's start states on Wayland, in a headless compositor of its own: Weston, GNOME's
# (mutter, with a virtual monitor of 1280x800) or KDE's (kwin, with a virtual output as large).
# As WAYLAND_DEBUG=client shows what passes between the program and the compositor:
#  - started with --maximized the program asks for a maximised toplevel (xdg_toplevel.set_maximized),
#    with --minimized or -iconic for a minimised one (set_minimized), and started plainly for
#    neither, by the time the compositor first configures the toplevel;
#  - the compositor answers the maximised start with a configure of a state and of the output's
#    whole size (its mode; none of the three keeps a panel here), and a plain start with one that
#    leaves the size to the program (0 x 0). xdg-shell has no answer to set_minimized: a
#    minimised toplevel is simply not shown.
# libwayland prints the configure's states only by the array's length, so the size is what tells
# a maximised toplevel from a normal one. Newer libwayland (Debian 13) prints a queue's name
# ({Default Queue}) before each line and writes xdg_toplevel#15 for xdg_toplevel@15.
# Usage: wayland_states.sh PROGRAM [weston|mutter|kwin]
set -euo pipefail

program=$1 compositor=${2:-weston}
# shellcheck source=../support/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"
unset DISPLAY
start_compositor "$compositor"

# A line of WAYLAND_DEBUG's: its time, and a queue's name where libwayland gives one.
line='^\[ *[0-9.]+\] +(\{[^}]*\} +)?'

# Starts the program with the arguments given; sets `toplevel` to its toplevel, once the
# compositor has configured that, then ends the program. What passes between them is in
# `messages`.
start_program() {
    launch_program QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client -- "$@"
    await 10000 grep -qE -- "${line}xdg_toplevel[@#][0-9]+\\.configure\\(" "$messages" \
        || fail "the compositor never configured the window's toplevel ($*)"
    toplevel=$(sed -nE "s/${line}xdg_toplevel[@#]([0-9]+)\\.configure\\(.*/\\2/p" "$messages" \
        | head -n 1)
    kill "$program_pid"
}

# The requests of the toplevel, without their arguments, sent before the compositor first
# configured it.
requests_before_configure() {
    sed -nE "/${line}xdg_toplevel[@#]$toplevel\\.configure\\(/q;
        s/${line}-> xdg_toplevel[@#]$toplevel\\.([a-z_]+)\\(.*/\\2/p" "$messages"
}

# The compositor's first configure of the toplevel: "WIDTH HEIGHT STATES_BYTES".
first_configure() {
    local configure="xdg_toplevel[@#]$toplevel\\.configure"
    sed -nE "s/${line}$configure\\((-?[0-9]+), (-?[0-9]+), array\\[([0-9]+)\\]\\).*/\\2 \\3 \\4/p" \
        "$messages" | head -n 1
}

# The size of the output's current mode, "WIDTH HEIGHT" (wl_output.mode's flags 1: current).
output_size() {
    sed -nE "s/${line}wl_output[@#][0-9]+\\.mode\\([0-9]*[13579], ([0-9]+), ([0-9]+), .*/\\2 \\3/p" \
        "$messages" | head -n 1
}

for case in "--maximized:set_maximized" "--minimized:set_minimized" "-iconic:set_minimized" \
    ":"; do
    option=${case%%:*} expected=${case##*:}
    start_program ${option:+"$option"}
    asked=$(requests_before_configure | { grep -E '^set_(maximized|minimized)$' || true; } \
        | sort -u | tr '\n' ' ')
    [ "$asked" = "${expected:+$expected }" ] \
        || fail "started with '${option}', the program asked for '${asked}', not '${expected}'"
    read -r width height states < <(first_configure)
    case $option in
    --maximized)
        { [ "$width $height" = "$(output_size)" ] && [ "$states" -gt 0 ]; } \
            || fail "asked to maximise, $compositor configured ${width}x$height with $states" \
                "bytes of states, the output being $(output_size)"
        ;;
    "")
        [ "$width $height" = "0 0" ] \
            || fail "started plainly, $compositor configured ${width}x$height," \
                "not a size of the program's choice"
        ;;
    esac
    echo "started with '${option:-no option}':" \
        "${expected:-neither set_maximized nor set_minimized};" \
        "$compositor configured ${width}x$height with $states bytes of states"
done
echo "PASS"
