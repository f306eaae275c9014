#!/usr/bin/env bash
# What docs/HACKING.md states that the repository can hold it to, so that the guide cannot go
# stale unseen:
#  - every file or folder it names in backticks is there (a name with a folder where it says, a
#    bare name somewhere in the source; a glob matches something); names in capitals (NAME) stand
#    for a name to choose, what a build makes (build/...) is not in the source, and the scenarios'
#    tests (scenario.NAME) are tests;
#  - its table of ./dev's commands lists the commands ./dev has, and its table of presets the
#    presets of CMakePresets.json with their folders;
#  - its table of the texts that name the games says `docs_numbers` of exactly the files that test
#    reads (given here as TEXT...);
#  - its table of the places a key is spelled out names every text a person reads (the guides, the
#    README files, the packaging's texts) that spells a key with a modifier (Alt+S, ctrl+h): no
#    test reads those, so the guide is what finds them when a key changes.
# Usage: guide.sh SOURCE_DIR TEXT...
set -euo pipefail
root=$1
shift
guide=$root/docs/HACKING.md
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# The lines of the table whose header row starts with HEADER, up to the first line not in it.
table() { sed -n "/^ *| $1 |/,/^ *[^ |]\\|^ *\$/ { /^ *|/p }" "$guide" | tail -n +3; }
# The names in backticks on the lines read, one a line.
# shellcheck disable=SC2016 # backticks, not a command
backticked() { { grep -o '`[^`]*`' || true; } | tr -d '`'; }
# The names in backticks in a table's first column, each row's first only if FIRST is given.
first_column() {
    local row cell
    while IFS= read -r row; do
        cell=${row#"${row%%|*}"| }
        cell=${cell%%|*}
        if [ "${1:-}" = first ]; then
            backticked <<<"$cell" | head -n 1
        else
            backticked <<<"$cell"
        fi
    done
}

# Every file the source holds: the builds' folders and git's left out.
sources() {
    find "$root" \( -path "$root/.git" -o -path "$root/build" -o -path "$root/build-*" \) -prune \
        -o -type f -print
}
all_sources=$(sources)

# A name that is a file of the source, or a folder, or a glob that matches something.
names_a_source() {
    local name=$1
    case $name in
    */) [ -d "$root/$name" ] ;;
    */*) compgen -G "$root/$name" >/dev/null ;;
    *) # a bare name: a file of that name (or glob) in any folder
        local file
        while IFS= read -r file; do
            # shellcheck disable=SC2053 # the name may be a glob
            [[ ${file##*/} == $name ]] && return 0
        done <<<"$all_sources"
        return 1
        ;;
    esac
}

# 1. The files and folders named in backticks.
files=0
while IFS= read -r name; do
    [[ $name =~ ^[A-Za-z0-9_./*-]+$ ]] || continue # code, commands, test names with spaces
    [[ $name =~ ^(\./)?build ]] && continue # what a build makes
    [[ $name == scenario.* ]] && continue # a scenario's test, scenario.alt-s.*
    [[ ${name//README/} =~ [A-Z]{2,}|[a-z]N\. ]] && continue # NAME, TabSheetN.png: to choose
    [[ $name == */ || $name =~ \.(h|cpp|sh|py|md|scn|txt|plan|in|h2m|png|svg|xpm|cmake|json|\*)$ \
        || $name == ./dev ]] || continue
    files=$((files + 1))
    names_a_source "$name" || fail "the guide names $name, which the source does not have"
done < <(backticked <"$guide" | sort -u)
[ "$files" -gt 0 ] || fail "found no file named in $guide"

# 2. ./dev's commands, as its help lists them (./dev alone prints the help and exits 2).
help=$("$root/dev" 2>&1 >/dev/null || true)
in_dev=$(sed -n 's|^  \./dev \([a-z][a-z-]*\).*|\1|p' <<<"$help" | sort -u)
in_guide=$(table command | first_column first | sed -n 's|^\./dev \([a-z][a-z-]*\).*|\1|p' \
    | sort -u)
[ -n "$in_dev" ] || fail "./dev printed no command"
[ "$in_guide" = "$in_dev" ] || fail "the guide's ./dev commands differ from ./dev's (< guide, > ./dev):"$'\n'"$(
    diff <(echo "$in_guide") <(echo "$in_dev") | grep '^[<>]')"

# 3. The presets and their folders: "name folder/" a line, from the guide and from the presets.
in_guide=$(table preset | while IFS= read -r row; do
    backticked <<<"$row" | sed -n '1p;$p' | paste -sd ' '
done | sort)
# shellcheck disable=SC2016 # ${sourceDir} is the presets' own
in_presets=$(sed -n '/"configurePresets"/,/^    \]/ {
        s/^ *"name": "\([^"]*\)".*/\1/p
        s/^ *"binaryDir": "${sourceDir}\/\([^"]*\)".*/\1\//p
    }' "$root/CMakePresets.json" | paste -d ' ' - - | sort)
[ -n "$in_presets" ] || fail "found no preset in CMakePresets.json"
[ "$in_guide" = "$in_presets" ] || fail "the guide's presets differ from CMakePresets.json's (< guide, > presets):"$'\n'"$(
    diff <(echo "$in_guide") <(echo "$in_presets") | grep '^[<>]')"

# 4. The texts that docs_numbers reads: the guide's rows that it holds.
read_by_test=$(for text; do echo "${text#"$root"/}"; done | sort)
in_guide=$(table text | { grep -F "\`docs_numbers\`" || true; } | first_column first \
    | { grep -vx -- --help || true; } | sort)
[ -n "$read_by_test" ] || fail "no text given that docs_numbers reads"
[ "$in_guide" = "$read_by_test" ] || fail "the texts the guide says docs_numbers holds differ from those it reads (< guide, > test):"$'\n'"$(
    diff <(echo "$in_guide") <(echo "$read_by_test") | grep '^[<>]')"

# 5. Every text a person reads that spells a key is among the places the guide lists.
places=$(table place | first_column)
[ -n "$places" ] || fail "the guide has no table of the places a key is spelled out"
while IFS= read -r file; do
    name=${file#"$root"/}
    [ "$name" != docs/HACKING.md ] || continue
    case $name in *.md | packaging/*.in | packaging/*.h2m) ;; *) continue ;; esac
    grep -qiE '(^|[^[:alnum:]])(alt|ctrl|shift)\+[[:alnum:]]' "$file" || continue
    listed=false
    while IFS= read -r place; do
        # shellcheck disable=SC2053 # a place may be a glob
        [[ $name == $place ]] && listed=true
    done <<<"$places"
    $listed || fail "$name spells out a key, and the guide's places of keys do not name it"
done <<<"$all_sources"

[ "$status" -ne 0 ] || echo "the guide's $files files, its commands, presets, texts of the games and places of keys hold"
exit "$status"
