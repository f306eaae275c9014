# shellcheck shell=bash disable=SC2034,SC2154 # it sets the scripts' variables and reads theirs
# The session library: sourced, after `set -euo pipefail`, by every script that works the built
# program in a display or a compositor of its own (tests/realwindow, tests/faults,
# tests/accessibility, tests/installed) and by tests/releases/fresh.sh for its window steps. It
# gives a temporary folder `work`, and on exit ends what it started and, if the script failed,
# shows the logs in `failure_logs`. The steps:
#   the session    start_display, start_window_manager, start_session_bus,
#                  start_accessibility_bus, start_compositor, start_remote_keyboard
#   keys           remote_keys, remote_press, remote_release, remote_selection: through mutter's
#                  remote desktop on Wayland
#   waiting        await (a check, until it holds), fail
#   the program    freeze_clock, launch_program, start_program, alive, close_program,
#                  wait_for_exit, and its memory and descriptors
#   its windows    await_window, is_active, holds_state, window_position, await_placement,
#                  check_normal_placement
#   its controls   read_places, click_on: where they lie, from the program's own layout; its
#                  pages, their Start controls and how long their draws last
#   the screen     await_screen, keep
#   the trace      trace_stops, await_draw_end: the end of a draw, in the program's tick trace
# The steps expect `program`, the program file, and those that use the test tools `tools`, their
# folder (window_check, window_places, the scenario runner).
#
# What a failing check keeps (the screen it saw) goes to the folder the script runs in: CTest runs
# each of these tests in a folder of its own in the build tree.

work=$(mktemp -d)
kept=$PWD
support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
screen=$work/screen.png
pids=()
# The logs a failure shows, each "CAPTION:FILE" (the file's path holds no colon); the program's
# tick trace is left out of them.
failure_logs=()
# Commands run first on exit, for what a script starts on its own.
at_end=()

# Ends the processes in `pids` that are still this shell's children, the last started first (the
# X server last): process ids come back quickly here, and an id given back may already belong to
# another program. Then, if the script failed, shows the logs.
end_session() {
    local status=$? i pid parent step entry
    for step in ${at_end[@]+"${at_end[@]}"}; do "$step" || true; done
    for ((i = ${#pids[@]} - 1; i >= 0; --i)); do
        pid=${pids[i]}
        parent=$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ' || true)
        [ "$parent" != "$$" ] || kill "$pid" 2>/dev/null || true
    done
    if [ "$status" -ne 0 ]; then
        for entry in ${failure_logs[@]+"${failure_logs[@]}"}; do
            grep -qv '^porumika\.timers: ' "${entry##*:}" 2>/dev/null || continue
            echo "--- ${entry%:*}:" >&2
            grep -v '^porumika\.timers: ' "${entry##*:}" >&2
        done
    fi
    rm -rf "$work"
}
trap end_session EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
now_ns() { date +%s%N; }

# Runs the command given, a check, every `await_every` seconds until it holds (exits 0), for at
# most MS milliseconds. Returns 1 if it never held, after showing what it printed the last time;
# gives up at once if the program started here, running when the wait began, ends. The check runs
# in this shell, so what it sets stays set; it must not fail the script, as its output is held.
await_every=0.1
await() {
    local ms=$1 deadline watched=no
    shift
    deadline=$(($(now_ns) + ms * 1000000))
    [ -z "${program_pid:-}" ] || ! alive || watched=yes
    until "$@" >"$work/awaited" 2>&1; do
        if [ "$watched" = yes ] && ! alive; then
            echo "the program has ended" >>"$work/awaited"
        elif [ "$(now_ns)" -lt "$deadline" ]; then
            sleep "$await_every"
            continue
        fi
        cat "$work/awaited" >&2
        return 1
    done
}

# Starts Xvfb on a free display and points DISPLAY at it; `xvfb_pid` is its process.
start_display() {
    local number=$work/display.${#pids[@]}
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number" 2>/dev/null &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    await 5000 test -s "$number" || fail "Xvfb did not start"
    DISPLAY=":$(<"$number")"
    export DISPLAY
}

# Starts a D-Bus session bus of the script's own and sets `session_bus` to its address: the
# processes given it as DBUS_SESSION_BUS_ADDRESS find one another there, and it starts the
# services they ask for with the environment of this moment.
start_session_bus() {
    local socket=$work/bus.${#pids[@]}
    dbus-daemon --session --nofork --nosyslog --address="unix:path=$socket" >>"$work/bus.log" 2>&1 &
    pids+=($!)
    failure_logs+=("the session bus's output:$work/bus.log")
    await 10000 test -S "$socket" || fail "the session bus did not start"
    session_bus=unix:path=$socket
}

# Starts the accessibility bus (AT-SPI) for the session bus in DBUS_SESSION_BUS_ADDRESS, where
# the program and a screen reader find it.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >>"$work/bus.log" 2>&1 &
    pids+=($!)
}

# Starts a window manager on the display, Openbox or GNOME's (mutter, as an X11 window manager,
# with a session bus of its own that the program does not see), and waits until it manages
# windows: it announces itself before it has finished starting. Sets `side_borders` to whether
# its frames must have side borders: Openbox's have (1 px wide), mutter's have none (mutter 43).
start_window_manager() {
    local manager=${1:-openbox}
    case $manager in
    openbox)
        openbox --sm-disable >"$work/window-manager.log" 2>&1 &
        side_borders=yes
        ;;
    mutter)
        start_session_bus
        DBUS_SESSION_BUS_ADDRESS=$session_bus XDG_RUNTIME_DIR=$work \
            mutter --x11 --replace --sm-disable >"$work/window-manager.log" 2>&1 &
        side_borders=no
        ;;
    *) fail "no window manager named $manager" ;;
    esac
    pids+=($!)
    failure_logs+=("$manager's output:$work/window-manager.log")
    await 10000 "$tools/window_check" window-manager || fail "$manager did not start"
}

# Starts a headless Wayland compositor of the script's own, Weston, GNOME's (mutter, with a
# virtual monitor of 1280x800) or KDE's (kwin, with a virtual output as large), and waits for its
# socket. Exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR for it, and for mutter and kwin
# DBUS_SESSION_BUS_ADDRESS, a session bus of their own where they keep their D-Bus names (dconf,
# mutter's remote desktop).
start_compositor() {
    local compositor=$1
    export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=porumika-test
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    case $compositor in
    weston)
        # Weston's desktop shell, a client of its own, adds its panel (32 px at the top) some time
        # after the socket appears: a window configured before then gets the whole output, one
        # configured after it the output less the panel. Without the panel, every window gets the
        # whole output.
        printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
        weston --backend=headless-backend.so --config="$work/weston.ini" --idle-time=0 \
            --socket="$WAYLAND_DISPLAY" >"$work/compositor.log" 2>&1 &
        ;;
    mutter)
        start_session_bus
        export DBUS_SESSION_BUS_ADDRESS=$session_bus
        # Its settings from a file of its own (GSettings' keyfile backend), not the user's, with
        # key repeat off: on Wayland a client repeats a key held past the repeat's delay (0.5 s)
        # itself, and on a busy machine the remote keyboard's press and release of a key, each a
        # D-Bus call, may lie that far apart.
        mkdir -p "$work/mutter-config/glib-2.0/settings"
        printf '[org/gnome/desktop/peripherals/keyboard]\nrepeat=false\n' \
            >"$work/mutter-config/glib-2.0/settings/keyfile"
        GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME=$work/mutter-config \
            mutter --wayland --no-x11 --headless --virtual-monitor 1280x800 \
            --wayland-display="$WAYLAND_DISPLAY" >"$work/compositor.log" 2>&1 &
        ;;
    kwin)
        # kwin_wayland's file capability (CAP_SYS_RESOURCE, for its scheduling) is one that a
        # container may not grant, and then it cannot be started at all; a copy has none. kwin
        # takes its own platform plugin only in a program named kwin_wayland.
        mkdir "$work/kwin"
        cp /usr/bin/kwin_wayland "$work/kwin/kwin_wayland"
        start_session_bus
        export DBUS_SESSION_BUS_ADDRESS=$session_bus
        "$work/kwin/kwin_wayland" --virtual --no-lockscreen --width 1280 --height 800 \
            --socket "$WAYLAND_DISPLAY" >"$work/compositor.log" 2>&1 &
        ;;
    *) fail "no compositor named $compositor" ;;
    esac
    pids+=($!)
    failure_logs+=("$compositor's output:$work/compositor.log")
    await 10000 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "$compositor did not start"
}

# Starts a keyboard of the script's own in GNOME's compositor on Wayland (start_compositor
# mutter): a client of mutter's remote-desktop interface on its session bus (remote_keyboard.py)
# that presses keys as a remote desktop's keyboard does, and reads the clipboard as it does.
start_remote_keyboard() {
    mkfifo "$work/keyboard.in"
    /usr/bin/python3 "$support/remote_keyboard.py" <"$work/keyboard.in" >"$work/keyboard.out" 2>&1 &
    keyboard_pid=$!
    pids+=("$keyboard_pid")
    failure_logs+=("the remote keyboard's output:$work/keyboard.out")
    exec {keyboard_in}>"$work/keyboard.in"
    keyboard_asked=1
    await 15000 keyboard_answered || fail "mutter's remote desktop gave no keyboard"
    grep -qx ready "$work/keyboard.out" || fail "mutter's remote desktop gave no keyboard"
}

# The remote keyboard's answers, one a line: "ready", then one for each command.
keyboard_answers() { grep -E '^(ready$|done$|selection |failed: )' "$work/keyboard.out" || true; }
# Whether the remote keyboard has answered as many commands as it was given, and said it is ready.
keyboard_answered() { [ "$(keyboard_answers | wc -l)" -ge "$keyboard_asked" ]; }

# Gives the remote keyboard a command and waits for its answer, which `keyboard_answer` holds.
remote_keyboard() {
    kill -0 "$keyboard_pid" 2>/dev/null || fail "the remote keyboard has ended"
    (
        trap '' PIPE
        echo "$*" >&"$keyboard_in"
    ) || fail "the remote keyboard took no command"
    keyboard_asked=$((keyboard_asked + 1))
    await 10000 keyboard_answered || fail "the remote keyboard did not answer '$*'"
    keyboard_answer=$(keyboard_answers | sed -n "${keyboard_asked}p")
    [ "${keyboard_answer#failed: }" = "$keyboard_answer" ] \
        || fail "the remote keyboard could not do '$*': ${keyboard_answer#failed: }"
}

# Presses each key combination given, as xdotool writes them (ctrl+h, Escape), on the remote
# keyboard: its keys in order, then their releases in reverse order. remote_press holds a
# combination's keys down, remote_release lets them go.
remote_keys() { remote_keyboard key "$@"; }
remote_press() { remote_keyboard press "$1"; }
remote_release() { remote_keyboard release "$1"; }

# Sets `selection` to the text the clipboard's selection offers as MIME, as mutter's remote
# desktop reads it from its owner; fails, saying why, if none offers it.
remote_selection() {
    remote_keyboard selection "$1"
    [ "$keyboard_answer" != "selection none" ] || { echo "nothing offers $1"; return 1; }
    selection=${keyboard_answer#selection }
}

# Sets `frozen_clock` to the environment that freezes a program's wall clock at 12:34:56.789 UTC
# with its timers running (libfaketime), so that every digit it draws is known. The libraries
# given are preloaded as well, ahead of libfaketime.
freeze_clock() {
    local library
    for library in /usr/lib/*/faketime/libfaketimeMT.so.1; do break; done
    [ -f "$library" ] || fail "libfaketime is not installed"
    local preloaded=("$@" "$library")
    frozen_clock=(LD_PRELOAD="${preloaded[*]}" FAKETIME_FMT=%s
        FAKETIME="$(date -u -d '2026-01-01 12:34:56' +%s).789000500"
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
}

# Starts `program` with the environment assignments given and, after "--", the arguments given.
# Sets `program_pid`, and `messages`, the file that receives the program's standard error.
launch_program() {
    local assignments=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        assignments+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    [ -z "${xvfb_pid:-}" ] || kill -0 "$xvfb_pid" 2>/dev/null || fail "the X server has gone away"
    messages=$work/messages.${#pids[@]}
    failure_logs+=("the program's standard error, $program ${*:-with no arguments}:$messages")
    env ${assignments[@]+"${assignments[@]}"} "$program" "$@" 2>"$messages" &
    program_pid=$!
    window_pid=$program_pid
    pids+=("$program_pid")
}

# Starts `program` as launch_program does and waits for its window, titled ポルミカ; sets
# `window` to its id.
start_program() {
    launch_program "$@"
    await_window 10 ポルミカ "the window did not appear"
    window=$found
}

alive() { kill -0 "$program_pid" 2>/dev/null; }
resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status"; }
descriptors() { find "/proc/$program_pid/fd" -mindepth 1 | wc -l; }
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
    local ms=$(((ended - requested) / 1000000))
    [ "$ms" -ge 0 ] || ms=0
    echo "$what: exit code $code, $ms ms after the request"
    [ "$code" -eq 0 ] || fail "$what: exit code $code"
    [ -z "$close_within_ms" ] || [ "$ms" -le "$close_within_ms" ] \
        || fail "$what: the program took $ms ms to end"
}

# Whether a window titled exactly $1 exists, with the xdotool search options given after it
# (--onlyvisible: shown), and sets `found` to its id. It must be a window of the process
# `window_pid`, when that is set (launch_program sets it): mutter from 44 on draws window frames
# in a client of its own, whose frame windows bear their window's title too.
window_titled() {
    found=$(xdotool search --all ${window_pid:+--pid "$window_pid"} "${@:2}" --name "^$1\$" \
        2>/dev/null | head -n 1)
    [ -n "$found" ]
}

# Waits up to SECONDS for a window titled exactly TITLE (shown, with --onlyvisible after it), and
# sets `found` to its id; fails saying WHAT if none came.
await_window() {
    local seconds=$1 title=$2 what=$3
    await $((seconds * 1000)) window_titled "$title" "${@:4}" || fail "$what"
}

# Whether the window with id $1 is the active one (_NET_ACTIVE_WINDOW); says which is, if not.
is_active() {
    local active
    active=$(xdotool getactivewindow 2>/dev/null) || active=none
    [ "$active" = "$1" ] || { echo "the active window is $active, not $1"; return 1; }
}

# Whether the window with id $1 is in a state (window_check state) with a line matching each
# extended regular expression given; sets `window_state` to its lines, and prints them if not.
holds_state() {
    local pattern
    window_state=$("$tools/window_check" state "$1") || return 1
    for pattern in "${@:2}"; do
        grep -qE -- "$pattern" <<<"$window_state" || { echo "$window_state"; return 1; }
    done
}

# The position of the window's client area on the screen, "X Y".
window_position() {
    xdotool getwindowgeometry "$window" \
        | sed -n 's/ *Position: \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\).*/\1 \2/p'
}

# Whether the window lies framed by the window manager (a title bar, and side borders where it
# draws them) as it lay at the check before; sets `placed` to "X Y LEFT RIGHT TOP BOTTOM": where
# its client area lies and the frame's borders (window_check placement).
placed_still() {
    local previous=$placed left top
    placed=$("$tools/window_check" placement "$window") || return 1
    read -r _ _ left _ top _ <<<"$placed"
    echo "client area and frame: $placed"
    [ "$top" != 0 ] && { [ "$side_borders" = no ] || [ "$left" != 0 ]; } \
        && [ "$placed" = "$previous" ]
}

# Waits until the window, framed by the window manager, lies still where it was placed, and sets
# `placed` (placed_still). The program places its window again once it is framed.
await_placement() {
    local await_every=0.2 frame="a title bar"
    [ "$side_borders" = no ] || frame="a title bar and side borders"
    placed=""
    await 10000 placed_still || fail "the window did not come to lie still in a frame with $frame"
}

# Fails unless the window lies as a normal start places it under a window manager (`placed`, from
# await_placement): the frame's side border, where the window manager draws one, lies beyond the
# screen's left edge, so the client area starts at x 0, and the frame's top border (as wide as its
# side border) beyond the top edge, so the title bar starts at y 0.
check_normal_placement() {
    local x y left right top bottom
    read -r x y left right top bottom <<<"$placed"
    echo "client area at $x,$y; frame borders left $left right $right top $top bottom $bottom"
    [ "$top" -gt 0 ] || fail "the window manager drew no title bar"
    [ "$side_borders" = no ] || [ "$left" -gt 0 ] || fail "the window manager drew no side border"
    [ "$x" -eq 0 ] || fail "the client area starts at x $x, not at the screen's left edge"
    [ "$y" -eq $((top - left)) ] \
        || fail "the title bar starts at y $((y - top + left)), not at the top edge"
}

# Reads where the window's controls lie, from the program's own window built offscreen: sets
# `place[NAME]` to "X Y LEFT TOP WIDTH HEIGHT", where a click on the control lands (a page's lands
# on its tab) and its box, in the window's coordinates. And for each page, in page order: `pages`
# its name, `page_draw_ms` how long its draw lasts in ms, `page_start` its Start control (the
# control on it with a click handler), `page_end` the timer whose tick ends its draw, stopping
# itself there. `$work/pages` keeps what window_places printed of the pages.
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

# Copies the file $1 into the test's folder as $2 and prints where it lies.
keep() {
    cp "$1" "$kept/$2"
    echo "$kept/$2"
}

# Whether the screen, grabbed whole into `screen`, satisfies the command given, which reads it.
screen_shows() { "$tools/window_check" grab "$screen" && "$@"; }

# Grabs the screen into `screen` until the command given, which reads it, exits 0: a grab every
# 0.2 s or so, for at most MS milliseconds. If none matches, shows the command's last output,
# keeps the last grab in the test's folder as NAME.png and fails, saying WHAT failed and where
# the grab lies.
await_screen() {
    local name=$1 ms=$2 what=$3 await_every=0.2
    shift 3
    await "$ms" screen_shows "$@" \
        || fail "$what (the screen is kept in $(keep "$screen" "$name.png"))"
}

# The number of times the program's tick trace (in `messages`) says that the timer $1 stopped.
trace_stops() { grep -c "^porumika\.timers: $1 stop " "$messages" || true; }

# Whether the trace tells of more stops of the timer $1 than $2.
stopped_more() { [ "$(trace_stops "$1")" -gt "$2" ]; }

# Waits until the draw on the page with index $1 has ended: the trace, which must be on, tells of
# one more stop of the timer that ends the page's draw than the $2 it told before the draw began.
# Fails if that takes longer than the draw, as long as the window says it lasts, and `late_ms`
# more, from STARTED (from now_ns), the moment the draw began.
await_draw_end() {
    local page=$1 stops=$2 started=$3
    await $(((started - $(now_ns)) / 1000000 + page_draw_ms[page] + late_ms)) \
        stopped_more "${page_end[page]}" "$stops" \
        || fail "${pages[page]}: the trace tells of no end of its draw (${page_end[page]} stops)"
}
