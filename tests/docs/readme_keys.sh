#!/usr/bin/env bash
# The README's keys and options are the program's: every key its table of keys lists is one that
# --help lists and the other way round, and every option it names is one --help lists, so that the
# front door cannot tell of a key or an option the program does not have, or leave one out.
# Usage: readme_keys.sh README PROGRAM
set -euo pipefail
readme=$1 program=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help)
# The tags of a section of --help (each item's first column), one key or option a line.
help_tags() {
    sed -n "/^$1:\$/,/^\$/ s/^ \{2,6\}\([^ ]\([^ ]\| [^ ]\)*\).*/\1/p" <<<"$help" \
        | sed 's/, /\n/g; s/[ =][A-Z]*$//'
}
# The first column of the table under the README's heading "## Keys".
readme_keys=$(sed -n '/^## Keys$/,/^## / s/^| \([^|]*[^ |]\) *|.*/\1/p' "$readme" \
    | grep -v '^key$' | sed 's/, /\n/g' | sort)
help_keys=$(help_tags Keys | sort)
[ -n "$readme_keys" ] || fail "the README has no table of keys under '## Keys'"
[ "$readme_keys" = "$help_keys" ] \
    || fail "the README's keys differ from --help's:"$'\n'"$(diff <(echo "$readme_keys") <(echo "$help_keys"))"

# Every option the README names in code (`--maximized`, `-iconic`) is one --help lists.
help_options=$(help_tags Options)
for named in $(grep -o '`--\{0,1\}[a-z][a-z-]*' "$readme" | tr -d '`' | sort -u); do
    grep -qxF -- "$named" <<<"$help_options" \
        || fail "the README names the option $named, which --help lacks"
done
echo "the README's $(wc -l <<<"$readme_keys") keys and its options are --help's"
