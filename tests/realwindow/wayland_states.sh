#!/usr/bin/env bash
# The window's start states on Wayland, in a headless Weston of its own (no seat: the window never
# gets the focus there). As WAYLAND_DEBUG=client shows the requests the program sends, started
# with --maximized it asks the compositor for a maximised toplevel (xdg_toplevel.set_maximized),
# with --minimized or -iconic for a minimised one (set_minimized), and started plainly for
# neither, by the time the compositor first configures the toplevel.
# Usage: wayland_states.sh PROGRAM
set -euo pipefail

program=$1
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
weston --backend=headless-backend.so --no-config --idle-time=0 --socket="$WAYLAND_DISPLAY" \
    >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { cat "$work/weston.log" >&2; fail "Weston did not start"; }

# Starts the program with the arguments given; sets `log` to its requests and events, and
# `toplevel` to its toplevel, once the compositor has configured that.
start_program() {
    log=$work/wayland.$(( ${#pids[@]} ))
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" "$@" 2>"$log" &
    pids+=($!)
    await_line "$log" '^\[ *[0-9.]+\] xdg_toplevel@[0-9]+\.configure\(' \
        "the compositor never configured the window's toplevel ($*)"
    toplevel=$(sed -nE 's/^\[ *[0-9.]+\] +xdg_toplevel@([0-9]+)\.configure\(.*/\1/p' "$log" \
        | head -n 1)
    kill "${pids[-1]}"
}

# The requests of the toplevel, without their arguments, sent before the compositor first
# configured it.
requests_before_configure() {
    sed -nE "/^\\[ *[0-9.]+\\] xdg_toplevel@$toplevel\\.configure\\(/q;
        s/^\\[ *[0-9.]+\\] +-> xdg_toplevel@$toplevel\\.([a-z_]+)\\(.*/\\1/p" "$log"
}

for case in "--maximized:set_maximized" "--minimized:set_minimized" "-iconic:set_minimized" \
    ":"; do
    option=${case%%:*} expected=${case##*:}
    start_program ${option:+"$option"}
    asked=$(requests_before_configure | { grep -E '^set_(maximized|minimized)$' || true; } \
        | sort -u | tr '\n' ' ')
    [ "$asked" = "${expected:+$expected }" ] \
        || fail "started with '${option}', the program asked for '${asked}', not '${expected}'"
    echo "started with '${option:-no option}': ${expected:-neither set_maximized nor set_minimized}"
done
echo "PASS"
