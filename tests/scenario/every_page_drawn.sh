#!/usr/bin/env bash
# Every page of the window has a draw scenario of its own: a file NAME-draw.scn in the scenarios'
# folder that clicks the page's Start control, which the scenario tests play as it stands and
# again with Alt+S in place of the click. A page added to the window without one fails here
# rather than going unplayed.
# Usage: every_page_drawn.sh WINDOW_PLACES SCENARIOS_DIR
set -euo pipefail
window_places=$1 scenarios=$2

pages=$("$window_places" pages) || { echo "FAIL: window_places could not read the pages" >&2; exit 1; }
status=0
while read -r page _ start _; do
    if files=$(grep -l -- " click $start\$" "$scenarios"/*-draw.scn); then
        echo "$page: $(basename -a $files | tr '\n' ' ')"
    else
        echo "FAIL: $page has no draw scenario (no *-draw.scn clicks $start)" >&2
        status=1
    fi
done <<<"$pages"
exit "$status"
