#!/usr/bin/env bash
# A long run of the real program under Xvfb: draws round-robin on every page, each started
# a second after the previous one has ended (draws that overlap can lock the pages for good, as
# the program is meant to work, and the soak would then watch an idle window). Every 5 s it
# samples the program's resident memory, its open descriptors and its X resources (xrestop);
# at the end it prints first, last and maximum of each, and its growth after the warm-up (the
# first minute, in which every page has drawn at least once). Exits 1 if anything grew by more
# than 1 %.
# Usage: soak.sh PROGRAM TOOLS_DIR MINUTES
set -euo pipefail
program=$1 tools=$2 minutes=$3
# shellcheck source=../support/session.sh
source "$(dirname "$0")/../support/session.sh"
start_display
close_within_ms=1000

period=5 target_percent=1 warm_up_s=60
run_s=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
[ "$run_s" -ge $(( 2 * warm_up_s )) ] || fail "a soak takes at least 2 minutes"
name=$(basename "$program")

# The X resources the program holds: how many, and their bytes, from its block of xrestop.
x_resources() {
    xrestop -b -m 1 | awk -v name="$name" '
        /^[0-9]+ - / { mine = index($0, name) > 0; next }
        mine && /bytes/ && /total/ { gsub(/[^0-9]/, "", $NF); bytes = $NF; next }
        mine && /: *[0-9]+$/ && !/res_|bytes/ { count += $NF }
        END { print count + 0, bytes + 0 }'
}

samples="$work/samples"
sample() {
    local t=$(( ($(now_ns) - started) / 1000000000 ))
    echo "$t $(resident_kib) $(descriptors) $(x_resources)" >>"$samples"
}

read_places
start_program
started=$(now_ns)
next_sample=0 draws=0
while [ $(( ($(now_ns) - started) / 1000000000 )) -lt "$run_s" ]; do
    page=$(( draws % ${#pages[@]} ))
    draw_ms=${page_draw_ms[page]}
    click_on "${pages[page]}"
    click_on "${page_start[page]}"
    draws=$(( draws + 1 ))
    # Each second of the draw, rounded up, and one more.
    for _ in $(seq $(( (draw_ms + 999) / 1000 + 1 ))); do
        if [ $(( ($(now_ns) - started) / 1000000000 )) -ge "$next_sample" ]; then
            sample
            next_sample=$(( next_sample + period ))
        fi
        sleep 1
    done
    alive || fail "the program ended during the soak"
done
sample

echo "soak: $draws draws in $(( ($(now_ns) - started) / 1000000000 )) s, a sample every ${period} s;" \
    "growth counted from the sample at ${warm_up_s} s"
awk -v warm="$warm_up_s" -v target="$target_percent" '
    BEGIN { split("memory(KiB) descriptors X-resources X-bytes", names, " ") }
    {
        for (i = 1; i <= 4; ++i) {
            v = $(i + 1)
            if (NR == 1) first[i] = v
            last[i] = v
            if (v > max[i]) max[i] = v
            if (!(i in base) && $1 >= warm) base[i] = v
        }
    }
    END {
        printf "%-14s %12s %12s %12s %14s %9s\n", "", "first", "last", "max", "after warm-up", "growth"
        over = 0
        for (i = 1; i <= 4; ++i) {
            growth = base[i] > 0 ? 100 * (last[i] - base[i]) / base[i] : 0
            printf "%-14s %12d %12d %12d %14d %8.2f%%\n", names[i], first[i], last[i], max[i], base[i], growth
            if (growth > target) over = 1
        }
        exit over
    }' "$samples" || fail "something grew by more than ${target_percent} % after the warm-up"
close_program alt+c
