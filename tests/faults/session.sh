# Sourced by the fault tests, after `set -euo pipefail`: an X display of their own (the steps
# the real-window tests share), the program on it, its memory, and the wait for its end. Expects
# `program` to be set; sets `work`, `DISPLAY`, `program_pid`, `window`.

source "$(dirname "${BASH_SOURCE[0]}")/../realwindow/x_display.sh"
start_display
xvfb_pid=${pids[-1]}

freeze_clock

# Prints the id of the shown window titled exactly $1, waiting up to 10 s; nothing if none came.
shown_window() {
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}

# Starts the program with the given extra environment and waits for its window.
start_program() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "the X server has gone away"
    env "$@" "$program" &
    program_pid=$!
    pids+=("$program_pid")
    wait_for_window
}

# The window's position on the screen, "X Y".
window_position() {
    xdotool getwindowgeometry "$window" \
        | sed -n 's/ *Position: \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\).*/\1 \2/p'
}

alive() { kill -0 "$program_pid" 2>/dev/null; }
resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status"; }
descriptors() { ls "/proc/$program_pid/fd" | wc -l; }
now_ns() { date +%s%N; }
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Where a control lies, from the program's own layout: "X Y LEFT TOP WIDTH HEIGHT" in the window.
declare -A spot
read_places() {
    local name values
    while read -r name values; do spot[$name]=$values; done < <("$tools/fault_plan" places "$@")
}
click_on() {
    local x y
    read -r x y _ <<<"${spot[$1]}"
    click_at "$x" "$y"
}

# Waits for the program to end after a close request sent at `requested` (ns); prints the exit code
# and the time since the request. A close must end the program with 0 within a second.
wait_for_exit() {
    local requested=$1 what=$2 code=0 ended first timer
    sleep 5 &
    timer=$!
    wait -n -p first "$program_pid" "$timer" || code=$?
    ended=$(now_ns)
    if [ "$first" = "$timer" ]; then
        kill -9 "$program_pid"
        fail "$what: the program was still running 5 s after the request"
    fi
    kill "$timer"
    local ms=$(( (ended - requested) / 1000000 ))
    [ "$ms" -ge 0 ] || ms=0
    echo "$what: exit code $code, $ms ms after the request"
    [ "$code" -eq 0 ] || fail "$what: exit code $code"
    [ "$ms" -le 1000 ] || fail "$what: the program took $ms ms to end"
}
