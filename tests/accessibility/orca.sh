#!/usr/bin/env bash
# Orca, the desktop's screen reader, follows the built program as a blind user hears it: a desktop
# session of its own (D-Bus, the accessibility bus, Xvfb, Openbox), Orca started first as a
# desktop starts it, speech through speech-dispatcher and espeak-ng to ALSA's null device, then the
# program with its clock frozen at 12:34:56.789 UTC, worked from the keyboard by orca_drive.py.
# Prints the transcript of what Orca said after each step of PLAN, and fails if Orca did not say
# what the plan expects (see orca_drive.py). A failing run keeps Orca's speech and debug logs in
# the build's folder of the test (TOOLS_DIR/x-sessions/orca, where CTest runs it), never in the
# folder it is started from.
# Usage: orca.sh PROGRAM TOOLS_DIR PLAN [ja|C]   (the session's language; Japanese by default)
# ORCA_KEEP=DIR keeps Orca's debug log, its speech log and the program's standard error in DIR.
set -euo pipefail

program=$1 tools=$2 plan=$3 language=${4:-ja}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../support/session.sh
source "$here/../support/session.sh"
for command in orca speech-dispatcher espeak-ng openbox xdotool; do
    command -v "$command" >/dev/null || fail "$command is not installed"
done
read_places # into $work/pages, for the plan's draws: how long each page's draw lasts
start_display
freeze_clock

# Everything a desktop session keeps per user lies in the work folder: Orca's settings,
# speech-dispatcher's configuration, socket and log, dconf. Sessions side by side never meet.
mkdir -p "$work"/{home,run,config/speech-dispatcher,cache,data,orca,locale}
chmod 700 "$work/run"
cat >"$work/config/speech-dispatcher/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogDir "$work/cache"
EOF
# Orca's defaults, but for the names of the keys pressed, which it would speak before each step.
cat >"$work/orca/user-settings.conf" <<EOF
{"general": {"enableKeyEcho": false},
 "profiles": {"default": {"profile": ["Default", "default"], "enableKeyEcho": false,
                          "pronunciations": {}, "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}
EOF

case $language in
ja)
    # Debian ships the locale's sources; a user would enable it with `dpkg-reconfigure locales`.
    localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>/dev/null \
        || [ -d "$work/locale/ja_JP.UTF-8" ] || fail "cannot build the ja_JP.UTF-8 locale"
    export LOCPATH="$work/locale" LANG=ja_JP.UTF-8 LANGUAGE=ja
    ;;
C) export LANG=C.UTF-8 LANGUAGE=C ;;
*) fail "unknown language $language" ;;
esac
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" \
    XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"

# The desktop session, its buses started once the session's environment is set, as the services
# they start take it: the accessibility bus, Openbox, Orca, then the program.
start_session_bus
export DBUS_SESSION_BUS_ADDRESS=$session_bus
start_accessibility_bus
start_window_manager openbox
/usr/bin/python3 "$here/orca_launch.py" "$work/speech.log" -u "$work/orca" \
    --debug-file="$work/orca-debug.log" >"$work/orca.out" 2>&1 &
orca=$!
pids+=("$orca")
failure_logs+=("Orca's standard output and error:$work/orca.out"
    "the program's standard error:$work/program.log")
# Orca does not always end on SIGTERM (its shutdown waits on speech and the buses), and
# speech-dispatcher, which Orca starts, would linger a few seconds after its last client.
stop_orca() {
    local speechd_pid="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid"
    [ -n "$orca" ] || return 0
    kill "$orca" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$orca" 2>/dev/null || true
    [ ! -s "$speechd_pid" ] || kill "$(cat "$speechd_pid")" 2>/dev/null || true
    orca=""
}
at_end+=(stop_orca)
status=0
/usr/bin/python3 "$here/orca_drive.py" "$work/speech.log" "$plan" "$work/pages" \
    "$work/program.log" "$program" "${frozen_clock[@]}" || status=$?
stop_orca
if [ -n "${ORCA_KEEP:-}" ]; then
    mkdir -p "$ORCA_KEEP"
    cp "$work"/{orca-debug.log,speech.log,orca.out,bus.log,program.log} "$ORCA_KEEP"/ \
        2>/dev/null || true
fi
if [ "$status" -ne 0 ]; then
    # Into the build tree, wherever the script was started from: a run by hand from the source
    # folder would otherwise leave the logs among the sources.
    kept="$tools/x-sessions/orca"
    mkdir -p "$kept"
    for log in speech.log orca-debug.log; do
        [ -f "$work/$log" ] && echo "kept $(keep "$work/$log" "orca-$log")" >&2
    done
    fail "Orca did not follow the program as the plan says"
fi
