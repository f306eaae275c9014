#!/usr/bin/env bash
# The benchmark table: the offscreen benchmarks, then the built program's start-up on a real X
# display (Xvfb): time until its window is on the screen and its peak memory, median of 10.
# Usage: run.sh BUILD_DIR
set -euo pipefail
build=$1

"$build/bench/porumika-bench"

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

shown=() memory=()
for _ in $(seq 10); do
    read -r ms kib code < <("$build/tests/window_check" startup ポルミカ "$build/porumika" 2>/dev/null)
    [ "$code" = 0 ] || { echo "the program ended with $code" >&2; exit 1; }
    shown+=("$ms") memory+=("$kib")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
printf '%-54s %10s  %s\n' "start-up on Xvfb (median of 10)" "value" "unit"
printf '%-54s %10.1f  %s\n' "program start to window on screen" "$(median "${shown[@]}")" "ms"
printf '%-54s %10.1f  %s\n' "peak memory one second after start" \
    "$(awk -v k="$(median "${memory[@]}")" 'BEGIN { print k / 1024 }')" "MiB"
