#!/usr/bin/env bash
# The project on a fresh machine of a Debian release: a clean minimal root (mmdebstrap's minbase,
# from the Debian mirror this machine's apt uses), with the checkout cloned into it, commits and
# uncommitted changes alike. There, as a newcomer would:
#  1. `./dev run` installs what it needs, builds, and shows the window (on an X display of this
#     machine's, which the root shares); Alt+C ends it with exit code 0;
#  2. the .deb that `./dev package` then makes, with nothing installed but what `./dev run`
#     installed, installs with apt, and the installed program shows its window and ends by Alt+C
#     with exit code 0;
#  3. `./dev test` passes (`./dev check`, the build and the virtual tier, with --check; with
#     --tiers TIERS, `./dev test --tiers TIERS`: the builds with GCC and clang, and those tiers).
# The pristine root is kept as a tarball between runs (a week; a day for testing, which changes
# daily), and so are the packages apt downloads into it, so that a run downloads little; every run
# starts from the pristine root all the same (in /var/cache/porumika, or PORUMIKA_ROOTS). Each
# step's output goes to a log in its logs/RELEASE/ and is shown when the step fails. Runs as root
# (chroot, mounts).
# Usage: fresh.sh RELEASE [--check | --tiers TIERS]   RELEASE: bookworm (12), trixie (13) or testing
set -euo pipefail

usage="usage: fresh.sh RELEASE [--check | --tiers TIERS]"
release=${1:?$usage}
shift
case "${1:-}" in
"") command=(test) ;;
--check) command=(check) ;;
--tiers) command=(test --tiers "${2:?$usage}") ;;
*) echo "$usage" >&2; exit 2 ;;
esac
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../support/session.sh
source "$source_dir/tests/support/session.sh" # the display, the window, its close
cache=${PORUMIKA_ROOTS:-/var/cache/porumika}
say() { printf 'fresh %s: %s\n' "$release" "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run as root: it makes a root with mmdebstrap and works in it with chroot"
case $release in
bookworm | trixie) max_age_days=7 ;;
testing) max_age_days=1 ;;
*) fail "no such release here: $release (bookworm, trixie or testing)" ;;
esac

# The mirror this machine's apt uses (a deb822 source or a one-line one), Debian's own if none.
mirror() {
    local found
    found=$(sed -n 's/^URIs: *\([^ ]*\/debian\)\/\{0,1\}$/\1/p' /etc/apt/sources.list.d/*.sources \
        2>/dev/null | head -n 1)
    [ -n "$found" ] || found=$(sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\/debian\)\/\{0,1\} .*/\2/p' \
        /etc/apt/sources.list 2>/dev/null | head -n 1)
    echo "${found:-http://deb.debian.org/debian}"
}

# The pristine root, made again when it is missing or older than max_age_days. A stable release
# gets its updates and security suites, as an installed machine has them.
mkdir -p "$cache/roots" "$cache/apt/$release/partial"
pristine=$cache/roots/$release.tar
if [ -z "$(find "$pristine" -mtime -"$max_age_days" 2>/dev/null)" ]; then
    debian=$(mirror)
    suites=("deb $debian $release main")
    options=()
    if [ "$release" != testing ]; then
        suites+=("deb $debian $release-updates main" "deb ${debian}-security $release-security main")
    else
        # Testing's Release file is valid for a week only, and a mirror that serves a snapshot of
        # the archive serves it expired.
        options+=(--aptopt='Acquire::Check-Valid-Until "false"')
    fi
    say "making a minimal root from $debian"
    mmdebstrap --quiet --variant=minbase --mode=root ${options[@]+"${options[@]}"} "$release" \
        "$cache/roots/$release.new.tar" "${suites[@]}" >"$cache/roots/$release.log" 2>&1 \
        || { cat "$cache/roots/$release.log" >&2; fail "mmdebstrap"; }
    mv "$cache/roots/$release.new.tar" "$pristine"
fi

root=$(mktemp -d /var/tmp/porumika-fresh-"$release".XXXXXX)
# Ends every process that lives in the root (a D-Bus daemon or a speech server the tests left),
# unmounts what was mounted and removes the root; the session library then ends the display.
cleanup() {
    local link pid
    for link in /proc/[0-9]*/root; do
        [ "$(readlink "$link" 2>/dev/null)" = "$root" ] || continue
        pid=${link#/proc/}
        kill -9 "${pid%/root}" 2>/dev/null || true
    done
    umount --recursive --lazy "$root"/{proc,sys,dev,tmp/.X11-unix,var/cache/apt/archives} 2>/dev/null \
        || true
    rm -rf --one-file-system "$root"
}
at_end+=(cleanup)
tar -xf "$pristine" -C "$root"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount --bind "$cache/apt/$release" "$root/var/cache/apt/archives"
mkdir -p "$root/tmp/.X11-unix"
chmod 1777 "$root/tmp" "$root/tmp/.X11-unix"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No service starts when its package is installed: nothing runs an init system in a root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 0755 "$root/usr/sbin/policy-rc.d"
# Downloaded packages stay in the shared folder for the next run.
echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/90keep"
rm -f "$root/etc/apt/apt.conf.d/docker-clean"

# The checkout, as a newcomer gets it: git installed, the project cloned (from here, with the
# changes not yet committed copied over it).
chroot "$root" /bin/sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends git >/dev/null' || fail "installing git"
checkout=$root/root/porumika
git clone --quiet --no-hardlinks "$source_dir" "$checkout"
(cd "$source_dir" && git diff -z --name-only --diff-filter=d HEAD \
    && git ls-files -z --others --exclude-standard) | (cd "$source_dir" && xargs -0r cp --parents -t "$checkout")
(cd "$source_dir" && git diff -z --name-only --diff-filter=D HEAD) | (cd "$checkout" && xargs -0r rm -f)

# Runs a command in the root as root, with a clean environment, from the checkout.
in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM=dumb ${CI:+CI="$CI"} ${DISPLAY:+DISPLAY="$DISPLAY"} \
        /bin/bash -c 'cd /root/porumika && "$@"' in-root "$@"
}

# Runs the command given in the root, its output in the log $1, on an X display of this
# machine's whose socket the root shares, until its window, titled ポルミカ, shows (within $2
# seconds); Alt+C must then end it with exit code 0.
window_shows_and_closes() {
    local log=$1 seconds=$2 await_every=0.5
    shift 2
    start_display
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    failure_logs=("$*:$log")
    in_root "$@" >"$log" 2>&1 &
    program_pid=$!
    await_window "$seconds" ポルミカ "$*: no window titled ポルミカ appeared" --onlyvisible
    close_program alt+c "$*"
    failure_logs=()
    umount "$root/tmp/.X11-unix"
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    unset DISPLAY
}

logs=$cache/logs/$release
mkdir -p "$logs"
SECONDS=0
say "./dev run in a clean minimal root"
window_shows_and_closes "$logs/run.log" 1800 ./dev run
say "./dev run showed the window, and Alt+C ended it ($SECONDS s)"

say "the package, installed with apt"
deb=$(in_root ./dev package 2>"$logs/package.log" | tail -n 1)
[ -n "$deb" ] || { cat "$logs/package.log" >&2; fail "./dev package made no package"; }
in_root apt-get install -y --no-install-recommends "$deb" >>"$logs/package.log" 2>&1 \
    || { cat "$logs/package.log" >&2; fail "apt-get install $deb"; }
window_shows_and_closes "$logs/installed.log" 60 /usr/games/porumika
say "$(basename "$deb") installed with apt; the installed program showed its window and ended by Alt+C"
say "the package depends on: $(in_root dpkg-deb -f "$deb" Depends)"
say "./dev ${command[*]}"
status=0
in_root ./dev "${command[@]}" >"$logs/test.log" 2>&1 || status=$?
grep -E '^dev: ' "$logs/test.log" >&2 || true
[ "$status" -eq 0 ] || { cat "$logs/test.log" >&2; fail "./dev ${command[*]}"; }

say "passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
