#!/usr/bin/env bash
# Prints the moment (seconds since 1970) that a build of this source is dated with, in the
# program's resources and in the package: SOURCE_DATE_EPOCH when it is set, else the time of the
# last commit, else (a copy of the source outside git) the date of the changelog's latest entry.
set -euo pipefail

source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
elif [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" = "$source" ]; then
    git -C "$source" log -1 --format=%ct
else
    dpkg-parsechangelog -l "$source/packaging/changelog" -S Timestamp
fi
