#!/usr/bin/env bash
# The package made from the build under test and the package built from scratch from a copy of
# the same source, in a folder of another name and length, must be the same byte for byte. The
# copy's files are dated a day earlier, and it is built under another umask and time zone, taking
# only what the package needs; its time is printed. The build under test is as ./dev left it,
# through ./dev's compiler cache: fresh in a new checkout, incremental in a developer's.
# The copy is configured and built from scratch, every step of the build run again, but what the
# compiler made of a file in an earlier run of this test, from the same source and flags, is taken
# from a compiler cache of the test's own, which no build of ./dev's reads or fills: every object
# in the copy was compiled in a copy, apart from the build under test, and compared with the build
# under test's when it was, so that a change of one file compiles that file again, and nothing
# else. REPRODUCIBLE_CCACHE_DIR names that cache (default: in the user's cache folder).
# Usage: reproducible.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

source=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The copy is dated as ./dev dates the build under test.
SOURCE_DATE_EPOCH=$("$source/packaging/source-date-epoch.sh")
export SOURCE_DATE_EPOCH
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
reference_cache=${REPRODUCIBLE_CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/porumika/reproducible-ccache}

# Copies the source as it is now, committed or not, without its build folders.
copy_source() {
    mkdir -p "$1"
    tar -C "$source" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . \
        | tar -C "$1" -xf -
}

# Builds the package from the copy in $1 with the default preset; prints the .deb's path.
build_package() {
    local copy=$1 started=$SECONDS
    if ! (cd "$copy" && cmake --preset default \
        && CCACHE_DIR=$reference_cache cmake --build build --target porumika_install_files) \
        >"$copy.log" 2>&1; then
        tail -n 40 "$copy.log" >&2
        fail "the build in $copy failed"
    fi
    "$copy/packaging/make-deb.sh" "$copy/build" "$copy/package" | tail -n 1
    echo "built in $copy in $((SECONDS - started)) s" >&2
}

first_deb=$("$source/packaging/make-deb.sh" "$build" "$work/first" | tail -n 1)
second=$work/the-second-copy-of-the-source
copy_source "$second"
find "$second" -exec touch --no-dereference --date='1 day ago' {} +
second_deb=$(umask 0027 && TZ=Asia/Tokyo build_package "$second")

if ! cmp "$first_deb" "$second_deb"; then
    # What differs, for the one who has to find out why.
    dpkg-deb -x "$first_deb" "$work/first-root"
    dpkg-deb -x "$second_deb" "$work/second-root"
    diff <(dpkg-deb -I "$first_deb") <(dpkg-deb -I "$second_deb") >&2 || true
    diff <(dpkg-deb -c "$first_deb") <(dpkg-deb -c "$second_deb") >&2 || true
    diff -r "$work/first-root" "$work/second-root" >&2 || true
    fail "the build under test and a fresh build of the same source give different packages" \
        "(built as ./dev builds it, from the source as it is now?)"
fi
echo "PASS: both give $(basename "$first_deb"), $(stat -c %s "$first_deb") bytes"
