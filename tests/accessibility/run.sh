#!/usr/bin/env bash
# The screen-reader test: the built program in a real X window (Xvfb) on a session and
# accessibility bus of its own, its wall clock frozen at 12:34:56.789 UTC, followed by an AT-SPI
# client (listen.py) that keeps what it reads as a screen reader does, works the window from the
# keyboard (xdotool), presses Start on each page and listens for the results.
# Usage: run.sh PROGRAM TOOLS_DIR
set -euo pipefail

program=$1 tools=$2
source=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$source/../realwindow/x_session.sh"
read_places # into $work/pages, for the client: how long each page's draw lasts
start_display
freeze_clock

# Inside the session: the accessibility bus, then the client, which starts the program once it
# listens, as a screen reader runs before the programs it follows. The buses' chatter goes to a
# log, shown only on failure.
frozen_env="${frozen_clock[*]}" # its values hold no spaces
export program frozen_env source work
status=0
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    status=0
    /usr/bin/python3 "$source/listen.py" "$work/program.log" "$work/pages" "$program" $frozen_env \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || status=$?
    kill "$launcher" 2>/dev/null
    exit $status
' 2>"$work/bus.log" || status=$?
if [ "$status" -ne 0 ]; then
    # Each log as far as it got: a client that stops before it starts the program leaves none.
    if [ -f "$work/program.log" ]; then
        echo "--- program's standard error:" >&2; cat "$work/program.log" >&2
    fi
    echo "--- buses' standard error:" >&2; cat "$work/bus.log" >&2
    fail "the screen-reader client's checks failed"
fi
