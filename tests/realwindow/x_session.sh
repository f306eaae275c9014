# shellcheck shell=bash
# Sourced by the tests that work the built program in an X display of their own, after
# `set -euo pipefail`. Gives a temporary folder `work` and the list `pids` of background processes,
# both cleaned up on exit, and the steps these tests share:
#   the display    start_display, start_window_manager
#   the program    freeze_clock, start_program, alive, close_program, wait_for_exit, and its
#                  memory and descriptors
#   the window     wait_for_window, windows_titled, shown_window, window_position, await,
#                  await_placement, check_normal_placement
#   its controls   read_places, click_on: where they lie, from the program's own layout; its
#                  pages, their Start controls and how long their draws last
#   the screen     grab_screen, await_screen, keep
#   the trace      await_draw_end: the end of a draw, in the program's tick trace
# The steps expect `program`, the program file, and those that use the test tools `tools`, their
# folder (window_check, window_places, the scenario runner).
#
# What a failing check keeps (the screen it saw) goes to the folder the test runs in: CTest runs
# each of these tests in a folder of its own in the build tree.

work=$(mktemp -d)
kept=$PWD
screen=$work/screen.png
pids=()
# The program's standard error, a file for each start; shown, but for the tick trace, on exit.
program_messages=()
# Ends the processes in `pids` that are still this shell's children, the last started first (the
# X server last): process ids come back quickly here, and an id given back may already belong to
# another program.
cleanup() {
    local i pid parent file
    for (( i = ${#pids[@]} - 1; i >= 0; --i )); do
        pid=${pids[i]}
        parent=$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ' || true)
        [ "$parent" != "$$" ] || kill "$pid" 2>/dev/null || true
    done
    for file in "${program_messages[@]}"; do
        if grep -qv '^porumika\.timers: ' "$file"; then
            echo "--- the program's standard error, start ${file##*.}:" >&2
            grep -v '^porumika\.timers: ' "$file" >&2
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
now_ns() { date +%s%N; }

# Starts Xvfb on a free display and points DISPLAY at it.
start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
}

# Starts a window manager on the display, Openbox or GNOME's (mutter, as an X11 window manager
# with a session bus of its own), and waits until it announces itself.
start_window_manager() {
    local manager=${1:-openbox}
    case $manager in
    openbox) openbox --sm-disable >"$work/window-manager.log" 2>&1 & ;;
    mutter)
        dbus-daemon --session --nofork --nosyslog --address="unix:path=$work/wm-bus" \
            >/dev/null 2>&1 &
        pids+=($!)
        for _ in $(seq 100); do [ -S "$work/wm-bus" ] && break; sleep 0.1; done
        DBUS_SESSION_BUS_ADDRESS="unix:path=$work/wm-bus" XDG_RUNTIME_DIR="$work" \
            mutter --x11 --replace --sm-disable >"$work/window-manager.log" 2>&1 &
        ;;
    *) fail "no window manager named $manager" ;;
    esac
    pids+=($!)
    for _ in $(seq 100); do "$tools/window_check" window-manager && return; sleep 0.1; done
    cat "$work/window-manager.log" >&2
    fail "$manager did not start"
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

# Starts `program` with the environment assignments given and, after "--", the arguments given,
# and waits for its window. Sets `program_pid`, `window`, and `messages`, the file that receives
# the program's standard error.
start_program() {
    local assignments=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        assignments+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    kill -0 "$xvfb_pid" 2>/dev/null || fail "the X server has gone away"
    messages=$work/messages.$(( ${#program_messages[@]} + 1 ))
    program_messages+=("$messages")
    env ${assignments[@]+"${assignments[@]}"} "$program" "$@" 2>"$messages" &
    program_pid=$!
    pids+=("$program_pid")
    wait_for_window
}

alive() { kill -0 "$program_pid" 2>/dev/null; }
resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status"; }
descriptors() { ls "/proc/$program_pid/fd" | wc -l; }
timer_descriptors() { find "/proc/$program_pid/fd" -lname 'anon_inode:\[timerfd\]' | wc -l; }

# A close must end the program within this many milliseconds; no limit if empty.
close_within_ms=""

# Asks the program to close, by Alt+C (`alt+c`) or as the window system does when the title bar's
# close box is pressed (`window-system`), then waits for its end; WHAT says when, for the report.
close_program() {
    local how=$1 what=${2:-}
    case $how in
    alt+c) xdotool key alt+c ;;
    window-system) "$tools/window_check" close "$window" || fail "no close request was sent" ;;
    *) fail "close_program: no way to close named $how" ;;
    esac
    wait_for_exit "${what:+$what, }closed by $how" "$(now_ns)"
}

# Waits for `program_pid` to end after a request to close made at REQUESTED (from now_ns) and
# prints "WHAT: exit code C, N ms after the request". Fails unless the program ends within 5 s,
# with exit code 0, and within `close_within_ms` when that is set.
wait_for_exit() {
    local what=$1 requested=$2 code=0 ended first timer
    sleep 5 &
    timer=$!
    pids+=("$timer")
    wait -n -p first "$program_pid" "$timer" || code=$?
    ended=$(now_ns)
    if [ "$first" = "$timer" ]; then
        kill -9 "$program_pid"
        fail "$what: the program was still running 5 s after the request"
    fi
    kill "$timer" 2>/dev/null || true
    local ms=$(( (ended - requested) / 1000000 ))
    [ "$ms" -ge 0 ] || ms=0
    echo "$what: exit code $code, $ms ms after the request"
    [ "$code" -eq 0 ] || fail "$what: exit code $code"
    [ -z "$close_within_ms" ] || [ "$ms" -le "$close_within_ms" ] \
        || fail "$what: the program took $ms ms to end"
}

# The ids of the windows titled as the extended regular expression $1 says, the program's own
# (by its process id, when it has been started here): mutter from 44 on draws window frames in a
# client of its own, whose frame windows bear their window's title too.
windows_titled() {
    xdotool search --all ${program_pid:+--pid "$program_pid"} "${@:2}" --name "$1" 2>/dev/null || true
}

# Waits for the program's window, titled ポルミカ, and sets `window` to its id.
wait_for_window() {
    window=""
    for _ in $(seq 100); do
        window=$(windows_titled '^ポルミカ$' | head -n 1)
        [ -n "$window" ] && return
        [ -z "${program_pid:-}" ] || alive || fail "the program ended before its window appeared"
        sleep 0.1
    done
    fail "the window did not appear"
}

# Prints the id of the shown window titled exactly $1, waiting up to 10 s; nothing if none came.
shown_window() {
    local id=""
    for _ in $(seq 100); do
        id=$(windows_titled "^$1\$" --onlyvisible | head -n 1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}

# Waits up to 10 s for the command given to exit 0; fails saying WHAT if it does not, with the
# window's state as a check last wrote it to `$work/state`, if one did.
await() {
    local what=$1
    shift
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    [ ! -f "$work/state" ] || cat "$work/state" >&2
    fail "$what"
}

# The position of the window's client area on the screen, "X Y".
window_position() {
    xdotool getwindowgeometry "$window" \
        | sed -n 's/ *Position: \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\).*/\1 \2/p'
}

# Waits until the window, framed by the window manager (a title bar at least: mutter's frame has
# no side borders), lies still where it was placed, and sets `placed` to "X Y LEFT RIGHT TOP
# BOTTOM": where its client area lies and the frame's borders (window_check placement). The
# program places its window again once it is framed.
await_placement() {
    local previous="" top
    placed=""
    for _ in $(seq 50); do
        placed=$("$tools/window_check" placement "$window")
        read -r _ _ _ _ top _ <<<"$placed"
        [ "$top" != 0 ] && [ "$placed" = "$previous" ] && return
        previous=$placed
        sleep 0.2
    done
}

# Fails unless the window lies as a normal start places it under a window manager (`placed`, from
# await_placement): the frame's side border, if it has one, lies beyond the screen's left edge,
# so the client area starts at x 0, and the frame's top border (as wide as its side border) beyond
# the top edge, so the title bar starts at y 0.
check_normal_placement() {
    local x y left right top bottom
    read -r x y left right top bottom <<<"$placed"
    echo "client area at $x,$y; frame borders left $left right $right top $top bottom $bottom"
    [ "$top" -gt 0 ] || fail "the window manager drew no frame"
    [ "$x" -eq 0 ] || fail "the client area starts at x $x, not at the screen's left edge"
    [ "$y" -eq $((top - left)) ] \
        || fail "the title bar starts at y $((y - top + left)), not at the top edge"
}

# Reads where the window's controls lie, from the program's own window built offscreen: sets
# `place[NAME]` to "X Y LEFT TOP WIDTH HEIGHT", where a click on the control lands (a page's lands
# on its tab) and its box, in the window's coordinates. And for each page, in page order: `pages`
# its name, `page_draw_ms` how long its draw lasts in ms, `page_start` its Start control (the
# control on it with a click handler), `page_end` the timer whose tick ends its draw, stopping
# itself there.
declare -A place
pages=() page_draw_ms=() page_start=() page_end=()
read_places() {
    local name values draw_ms start end
    "$tools/window_places" >"$work/places" || fail "window_places could not read the window"
    while read -r name values; do place[$name]=$values; done <"$work/places"
    "$tools/window_places" pages >"$work/pages" || fail "window_places could not read the pages"
    while read -r name draw_ms start end; do
        pages+=("$name") page_draw_ms+=("$draw_ms") page_start+=("$start") page_end+=("$end")
    done <"$work/pages"
    [ "${#pages[@]}" -gt 0 ] || fail "window_places found no pages"
}

# How much later than the window states it a draw may show its end on a loaded machine, in ms.
late_ms=5000

# Clicks on the control named $1, where a user's click on it lands.
click_on() {
    local x y
    [ -n "${place[$1]:-}" ] || fail "no control named $1 in the window"
    read -r x y _ <<<"${place[$1]}"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

# Grabs the whole screen into the file $1.
grab_screen() { "$tools/window_check" grab "$1" || fail "could not grab the screen"; }

# Copies the file $1 into the test's folder as $2 and prints where it lies.
keep() {
    cp "$1" "$kept/$2"
    echo "$kept/$2"
}

# Grabs the screen into `screen` until the command given, which reads it, exits 0: a grab every
# 0.2 s or so, for at most MS milliseconds. If none matches, shows the command's last output,
# keeps the last grab in the test's folder as NAME.png and fails, saying WHAT failed and where
# the grab lies.
await_screen() {
    local name=$1 ms=$2 what=$3 deadline
    shift 3
    deadline=$(( $(now_ns) + ms * 1000000 ))
    while :; do
        grab_screen "$screen"
        "$@" >"$work/match.log" 2>&1 && return 0
        [ "$(now_ns)" -lt "$deadline" ] || break
        sleep 0.2
    done
    cat "$work/match.log" >&2
    fail "$what (the screen is kept in $(keep "$screen" "$name.png"))"
}

# The number of times the program's tick trace (in `messages`) says that the timer $1 stopped.
trace_stops() { grep -c "^porumika\.timers: $1 stop " "$messages" || true; }

# Waits until the draw on the page with index $1 has ended: the trace, which must be on, tells of
# one more stop of the timer that ends the page's draw than the $2 it told before the draw began.
# Fails if that takes longer than the draw, as long as the window says it lasts, and `late_ms`
# more, from STARTED (from now_ns), the moment the draw began.
await_draw_end() {
    local page=$1 stops=$2 started=$3 deadline
    deadline=$(( started + (page_draw_ms[page] + late_ms) * 1000000 ))
    while [ "$(trace_stops "${page_end[page]}")" -le "$stops" ]; do
        [ "$(now_ns)" -lt "$deadline" ] \
            || fail "${pages[page]}: the trace tells of no end of its draw (${page_end[page]} stops)"
        sleep 0.1
    done
}
