# Sourced by the tests that work the program in an X display of their own (after
# `set -euo pipefail`). Gives a temporary folder `work`, the list `pids` of background processes,
# both cleaned up on exit, and the steps these tests share.

work=$(mktemp -d)
pids=()
# Ends the processes in `pids` that are still this shell's children: process ids come back
# quickly here, and an id given back may already belong to another program.
cleanup() {
    local pid parent
    for pid in "${pids[@]}"; do
        parent=$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ' || true)
        [ "$parent" != "$$" ] || kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a free display and points DISPLAY at it.
start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
}

# Sets `frozen_clock` to the environment that freezes a program's wall clock at 12:34:56.789 UTC
# with its timers running (libfaketime), so that every digit it draws is known. The libraries
# given are preloaded as well, ahead of libfaketime.
freeze_clock() {
    local library
    library=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n 1)
    [ -n "$library" ] || fail "libfaketime is not installed"
    local preloaded=("$@" "$library")
    frozen_clock=(LD_PRELOAD="${preloaded[*]}" FAKETIME_FMT=%s
        FAKETIME="$(date -u -d '2026-01-01 12:34:56' +%s).789000500"
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
}

# Waits for the program's window, titled ポルミカ, and sets `window` to its id.
wait_for_window() {
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^ポルミカ$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && return
        sleep 0.1
    done
    fail "the window did not appear"
}

# Waits for the process `$1`, asked to end by `$2`, and fails unless it ends with exit code 0.
wait_for_clean_exit() {
    local pid=$1 request=$2 code=0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && fail "$request did not end the program"
    wait "$pid" || code=$?
    [ "$code" -eq 0 ] || fail "exit code $code after $request"
}
