#!/usr/bin/env bash
# The benchmark table: the built program against its plain references, on an X display of its
# own (Xvfb). Takes about sixteen minutes.
# Usage: run.sh BUILD_DIR [--pairs N] [--baseline OTHER_PROGRAM] [--start-up-only | --idle-only]
set -euo pipefail
build=$1
shift

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset QT_QPA_PLATFORM

"$build/bench/porumika-bench" "$build/porumika" "$@"
