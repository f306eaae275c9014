#!/usr/bin/env bash
# ./dev's help and its dispatch agree: every command the dispatch has is in the help, and every
# command in the help is dispatched. ./dev alone prints the help; an unknown command is named
# before it; both exit 2.
# Usage: commands_test.sh PATH_TO_DEV
set -euo pipefail
dev=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

status=0
"$dev" >"$work/out" 2>"$work/help" || status=$?
[ "$status" -eq 2 ] || fail "./dev alone exited $status, not 2"
[ ! -s "$work/out" ] || fail "./dev alone wrote to the standard output"

status=0
"$dev" no-such-command >/dev/null 2>"$work/unknown" || status=$?
[ "$status" -eq 2 ] || fail "an unknown command exited $status, not 2"
[ "$(head -n 1 "$work/unknown")" = "dev: unknown command 'no-such-command'" ] \
    || fail "an unknown command is not named first: $(head -n 1 "$work/unknown")"
tail -n +2 "$work/unknown" | cmp -s - "$work/help" \
    || fail "an unknown command is not followed by the help"

# The help's commands, and the branches of the dispatch (a `case "$command" in` whose branches
# start in the first column, one name or several joined by |).
sed -n 's|^  \./dev \([a-z][a-z-]*\).*|\1|p' "$work/help" | sort >"$work/listed"
awk '/^case "\$command" in$/ { inside = 1; next }
     inside && /^esac$/ { exit }
     inside && /^[a-z][a-z|-]*\)$/ {
         sub(/\)$/, "")
         n = split($0, names, "|")
         for (i = 1; i <= n; i++) print names[i]
     }' "$dev" | sort >"$work/dispatched"
[ -s "$work/dispatched" ] || fail "no dispatch found in $dev"
[ -s "$work/listed" ] || fail "no command in the help"

missing=$(comm -23 "$work/dispatched" "$work/listed")
[ -z "$missing" ] || fail "dispatched but not in the help: $missing"
undispatched=$(comm -13 "$work/dispatched" "$work/listed")
[ -z "$undispatched" ] || fail "in the help but not dispatched: $undispatched"
echo "PASS: $(wc -l <"$work/listed") commands, in the help and in the dispatch alike"
