#!/usr/bin/env bash
# The numbers the texts around the program say are the window's: how many games it has (its
# pages), in English words ("three number lottery games", "the three pages") or in Japanese
# ("3種類"), and the games by name wherever a text names one; and how many results the list of
# results keeps ("the last 1000 results", "1000件"), wherever a text speaks of that list. So a page
# added to the window, or a bound changed, fails here until the README, --help, the manual page's
# include, the desktop entry, the package's description, the metainfo and the bench's plain
# reference say so. Each file given must say how many games there are.
# Usage: numbers.sh WINDOW_PLACES PROGRAM FILE...
set -euo pipefail
window_places=$1 program=$2
shift 2
fail() { echo "FAIL: $*" >&2; status=1; }

games=$("$window_places" games) || { echo "FAIL: window_places could not read the games" >&2; exit 1; }
kept=$("$window_places" kept-results) || { echo "FAIL: window_places could not read the list" >&2; exit 1; }
count=$(wc -l <<<"$games")
words=(none one two three four five six seven eight nine ten eleven twelve)
[ "$count" -lt "${#words[@]}" ] || { echo "FAIL: $count games: no word for that here" >&2; exit 1; }
word=${words[count]}
any_word=$(IFS='|'; echo "${words[*]}")

status=0
check() {
    local name=$1 text=$2 said number caption
    said=$(grep -oiE "\\b($any_word) (number (lottery )?games|(game )?pages)\\b|[0-9]+種類" \
        <<<"$text" || true)
    [ -n "$said" ] || fail "$name does not say how many games there are"
    while read -r number _; do
        [ -n "$number" ] || continue
        number=${number%種類}
        [ "${number,,}" = "$word" ] || [ "$number" = "$count" ] \
            || fail "$name says $number games or pages; the window has $count"
    done <<<"$said"
    # A text that names one game names them all.
    if grep -qF -e "$games" <<<"$text"; then
        while read -r caption; do
            grep -qF -- "$caption" <<<"$text" || fail "$name does not name the game $caption"
        done <<<"$games"
    fi
    # A text that speaks of the list of results says how many it keeps.
    if grep -qF 'これまでの結果' <<<"$text"; then
        grep -q "last $kept results" <<<"$text" \
            || fail "$name speaks of the list of results without saying it keeps the last $kept"
        while read -r number; do
            [ "$number" = "$kept" ] || fail "$name says the list keeps $number results, not $kept"
        done < <(grep -oE "last [0-9]+ results|past [0-9]+ the oldest|[0-9]+件" <<<"$text" \
            | grep -oE '[0-9]+')
    fi
}

check "--help" "$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help)"
for file; do check "${file##*/}" "$(cat "$file")"; done
[ "$status" -ne 0 ] || echo "every text says $count games and a list of the last $kept results"
exit "$status"
