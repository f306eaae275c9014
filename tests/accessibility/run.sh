#!/usr/bin/env bash
# The screen-reader test: the built program in a real X window (Xvfb) on a session and
# accessibility bus of its own, its wall clock frozen at 12:34:56.789 UTC, followed by an AT-SPI
# client (listen.py) that presses Start on each page and listens for the results.
# Usage: run.sh PROGRAM SOURCE_DIR
set -euo pipefail

program=$1 source=$2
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

faketime_library=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n 1)
[ -n "$faketime_library" ] || fail "libfaketime is not installed"
frozen=$(date -u -d '2026-01-01 12:34:56' +%s).789000500

# Inside the session: the accessibility bus, the program announcing itself on it, the client.
# The buses' chatter goes to a log, shown only on failure.
export program faketime_library frozen source
status=0
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    env LD_PRELOAD="$faketime_library" FAKETIME_FMT=%s FAKETIME="$frozen" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        "$program" 2>&3 &
    program_pid=$!
    status=0
    /usr/bin/python3 "$source/listen.py" || status=$?
    kill "$program_pid" "$launcher" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    exit $status
' 3>"$work/program.log" 2>"$work/bus.log" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- program's standard error:" >&2; cat "$work/program.log" >&2
    echo "--- buses' standard error:" >&2; cat "$work/bus.log" >&2
    fail "the screen-reader client's checks failed"
fi
