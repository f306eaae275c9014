#!/bin/sh
# Makes the manual page with help2man from the program's --help and --version and the other
# sections in porumika.h2m, so that its options, keys and exit status are --help's own. help2man
# makes a subsection of OPTIONS of each heading in --help that it does not know; "Keys:" and
# "Exit status:" become sections of their own here. The page is dated by SOURCE_DATE_EPOCH.
# Usage: make-man.sh PROGRAM INCLUDE_FILE OUTPUT
set -eu

program=$1 include=$2 output=$3
help2man --locale=C.UTF-8 --no-info --section=6 --manual=Games --include="$include" \
    --output="$output.help2man" "$program"
sed -e 's/^\.SS "Keys:"$/.SH KEYS/' -e 's/^\.SS "Exit status:"$/.SH "EXIT STATUS"/' \
    "$output.help2man" >"$output.sections"
rm -f "$output.help2man"
for section in '.SH OPTIONS' '.SH KEYS' '.SH "EXIT STATUS"'; do
    grep -qxF "$section" "$output.sections" || {
        echo "make-man.sh: the manual page has no section $section" >&2
        rm -f "$output.sections"
        exit 1
    }
done
mv "$output.sections" "$output"
