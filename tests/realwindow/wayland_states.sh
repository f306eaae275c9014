#!/usr/bin/env bash
# The window's start states on Wayland, in a headless compositor of its own: Weston, GNOME's
# (mutter, with a virtual monitor of 1280x800) or KDE's (kwin, with a virtual output as large).
# As WAYLAND_DEBUG=client shows what passes between the program and the compositor:
#  - started with --maximized the program asks for a maximised toplevel (xdg_toplevel.set_maximized),
#    with --minimized or -iconic for a minimised one (set_minimized), and started plainly for
#    neither, by the time the compositor first configures the toplevel;
#  - the compositor answers the maximised start with a configure of a state and of the output's
#    size (its mode: the whole width, the height less a panel's, such as Weston's), and a plain start
#    with one that leaves the size to the program (0 x 0). xdg-shell has no answer to
#    set_minimized: a minimised toplevel is simply not shown.
# libwayland prints the configure's states only by the array's length, so the size is what tells
# a maximised toplevel from a normal one. Newer libwayland (Debian 13) prints a queue's name
# ({Default Queue}) before each line and writes xdg_toplevel#15 for xdg_toplevel@15.
# Usage: wayland_states.sh PROGRAM [weston|mutter|kwin]
set -euo pipefail

program=$1 compositor=${2:-weston}
work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for (( i = ${#pids[@]} - 1; i >= 0; --i )); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to 10 s for a line matching the extended regular expression in the file; fails
# saying WHAT, with the file, if none comes.
await_line() {
    local file=$1 pattern=$2 what=$3
    for _ in $(seq 100); do
        grep -qE -- "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    tail -n 30 "$file" >&2
    fail "$what"
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=porumika-test

# A session bus of the test's own, for GNOME's and KDE's compositors (dconf, their D-Bus names).
start_session_bus() {
    dbus-daemon --session --nofork --nosyslog --address="unix:path=$work/bus" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$work/bus" ] && break; sleep 0.1; done
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
}

case $compositor in
weston)
    weston --backend=headless-backend.so --no-config --idle-time=0 --socket="$WAYLAND_DISPLAY" \
        >"$work/compositor.log" 2>&1 &
    pids+=($!)
    ;;
mutter)
    start_session_bus
    mutter --wayland --no-x11 --headless \
        --virtual-monitor 1280x800 --wayland-display="$WAYLAND_DISPLAY" >"$work/compositor.log" 2>&1 &
    pids+=($!)
    ;;
kwin)
    # kwin_wayland's file capability (CAP_SYS_RESOURCE, for its scheduling) is one that a
    # container may not grant, and then it cannot be started at all; a copy has none. kwin takes
    # its own platform plugin only in a program named kwin_wayland.
    mkdir "$work/kwin"
    cp /usr/bin/kwin_wayland "$work/kwin/kwin_wayland"
    start_session_bus
    "$work/kwin/kwin_wayland" --virtual \
        --no-lockscreen --width 1280 --height 800 --socket "$WAYLAND_DISPLAY" \
        >"$work/compositor.log" 2>&1 &
    pids+=($!)
    ;;
*) fail "no compositor named $compositor" ;;
esac
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] \
    || { cat "$work/compositor.log" >&2; fail "$compositor did not start"; }

# The height a compositor's panel may keep at the output's edge: Weston's desktop shell keeps 32 px.
panel=64

# A line of WAYLAND_DEBUG's: its time, and a queue's name where libwayland gives one.
line='^\[ *[0-9.]+\] +(\{[^}]*\} +)?'

# Starts the program with the arguments given; sets `log` to its requests and events, and
# `toplevel` to its toplevel, once the compositor has configured that.
start_program() {
    log=$work/wayland.$(( ${#pids[@]} ))
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" "$@" 2>"$log" &
    pids+=($!)
    await_line "$log" "${line}xdg_toplevel[@#][0-9]+\\.configure\\(" \
        "the compositor never configured the window's toplevel ($*)"
    toplevel=$(sed -nE "s/${line}xdg_toplevel[@#]([0-9]+)\\.configure\\(.*/\\2/p" "$log" | head -n 1)
    kill "${pids[-1]}"
}

# The requests of the toplevel, without their arguments, sent before the compositor first
# configured it.
requests_before_configure() {
    sed -nE "/${line}xdg_toplevel[@#]$toplevel\\.configure\\(/q;
        s/${line}-> xdg_toplevel[@#]$toplevel\\.([a-z_]+)\\(.*/\\2/p" "$log"
}

# The compositor's first configure of the toplevel: "WIDTH HEIGHT STATES_BYTES".
first_configure() {
    local configure="xdg_toplevel[@#]$toplevel\\.configure"
    sed -nE "s/${line}$configure\\((-?[0-9]+), (-?[0-9]+), array\\[([0-9]+)\\]\\).*/\\2 \\3 \\4/p" \
        "$log" | head -n 1
}

# The size of the output's current mode, "WIDTH HEIGHT" (wl_output.mode's flags 1: current).
output_size() {
    sed -nE "s/${line}wl_output[@#][0-9]+\\.mode\\([0-9]*[13579], ([0-9]+), ([0-9]+), .*/\\2 \\3/p" \
        "$log" | head -n 1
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
        read -r output_width output_height < <(output_size)
        [ "$width" = "$output_width" ] && [ "$height" -le "$output_height" ] \
            && [ "$height" -ge $((output_height - panel)) ] && [ "$states" -gt 0 ] \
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
