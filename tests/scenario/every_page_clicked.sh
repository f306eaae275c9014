#!/usr/bin/env bash
# Every page of the window has its Start control clicked in one of the scenario files given, so
# that a page added to the window cannot go undrawn unnoticed while the scenarios still pass on the
# pages they know. Given every draw scenario (*-draw.scn, each played as it stands and again with
# Alt+S in place of the click), it holds that each page has one of its own; given one scenario
# that promises draws on all the pages, that this one draws on every page.
# Usage: every_page_clicked.sh WINDOW_PLACES SCENARIO...
set -euo pipefail
window_places=$1
shift

pages=$("$window_places" pages) || { echo "FAIL: window_places could not read the pages" >&2; exit 1; }
status=0
while read -r page _ start _; do
    mapfile -t files < <(grep -l -- " click $start\$" "$@" || true)
    if [ "${#files[@]}" -gt 0 ]; then
        echo "$page: $start clicked in $(basename -a "${files[@]}" | paste -sd ' ')"
    else
        echo "FAIL: nothing draws on $page: no click on $start in" \
            "$(basename -a "$@" | paste -sd ' ')" >&2
        status=1
    fi
done <<<"$pages"
exit "$status"
