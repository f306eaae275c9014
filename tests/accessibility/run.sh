#!/usr/bin/env bash
# The screen-reader test: the built program in a real X window (Xvfb) on a session and
# accessibility bus of its own, its wall clock frozen at 12:34:56.789 UTC, followed by an AT-SPI
# client (listen.py) that keeps what it reads as a screen reader does, works the window from the
# keyboard (xdotool), presses Start on each page and listens for the results.
# Usage: run.sh PROGRAM TOOLS_DIR
set -euo pipefail

program=$1 tools=$2
source=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../support/session.sh
source "$source/../support/session.sh"
read_places # into $work/pages, for the client: how long each page's draw lasts
start_display
freeze_clock

# The session and accessibility buses, then the client, which starts the program once it
# listens, as a screen reader runs before the programs it follows.
start_session_bus
export DBUS_SESSION_BUS_ADDRESS=$session_bus
start_accessibility_bus
failure_logs+=("the program's standard error:$work/program.log")
/usr/bin/python3 "$source/listen.py" "$work/program.log" "$work/pages" "$program" \
    "${frozen_clock[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    || fail "the screen-reader client's checks failed"
