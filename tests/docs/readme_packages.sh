#!/usr/bin/env bash
# The README's lines for installing the packages by hand are the packages ./dev installs: the
# build's on the first `sudo apt-get install` line, the tests' on the second.
# Usage: readme_packages.sh README DEV
set -euo pipefail
readme=$1 dev=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

in_readme=$(sed -n 's/^    sudo apt-get install //p' "$readme")
in_dev=$("$dev" packages)
[ "$in_readme" = "$in_dev" ] \
    || fail "the README's packages differ from ./dev packages':"$'\n'"$(diff <(echo "$in_readme") <(echo "$in_dev"))"
echo "the README installs what ./dev installs"
