#!/usr/bin/env bash
# A scenario that promises draws on all the window's pages clicks the Start control of every page
# the window has, so that a page added to the window cannot be left out of it unnoticed while the
# scenario still passes on the pages it knows.
# Usage: draws_on_every_page.sh WINDOW_PLACES SCENARIO
set -euo pipefail
window_places=$1 scenario=$2

pages=$("$window_places" pages) || { echo "FAIL: window_places could not read the pages" >&2; exit 1; }
status=0
while read -r page _ start _; do
    if grep -q -- " click $start\$" "$scenario"; then
        echo "$page: $start clicked"
    else
        echo "FAIL: ${scenario##*/} draws nothing on $page (no click on $start)" >&2
        status=1
    fi
done <<<"$pages"
exit "$status"
