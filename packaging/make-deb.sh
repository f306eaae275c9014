#!/usr/bin/env bash
# Builds the Debian package from a finished build; the last line printed is the .deb's path.
# Usage: make-deb.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail

build=$1 output=$2
mkdir -p "$output"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$output" >"$log" 2>&1; then
    cat "$log" >&2
    echo "make-deb: cpack failed" >&2
    exit 1
fi
rm -rf "$output/_CPack_Packages" # CPack's staging folder
sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$log"
