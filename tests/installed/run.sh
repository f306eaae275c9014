#!/usr/bin/env bash
# The program as the Debian package installs it: the package is built and unpacked into a
# temporary root, where
#  - desktop-file-validate, appstreamcli (offline: the screenshots' addresses are not fetched)
#    and lintian find nothing to report;
#  - the package depends on the Qt libraries and the IPA fonts, recommends Qt's Wayland
#    platform, and holds a stripped program, the icon at every theme size, the manual page and a
#    changelog whose version is the package's;
#  - the desktop entry's Exec line starts the unpacked program under Xvfb: its window appears
#    titled ポルミカ, offers larger icons than 32 pixels, and Alt+C ends it with exit code 0.
# Usage: run.sh BUILD_DIR SOURCE_DIR WINDOW_CHECK APPLICATION_ID
set -euo pipefail

build=$1 source=$2 check=$3 id=$4
source "$source/tests/realwindow/x_session.sh"

deb=$("$source/packaging/make-deb.sh" "$build" "$work/deb" | tail -n 1)
[ -f "$deb" ] || fail "no package was built"
echo "package: $(basename "$deb")"
root=$work/root
dpkg-deb -x "$deb" "$root"

# The validators, quiet: every note they make is a finding.
desktop=$root/usr/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry $id.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
[ -f "$root/usr/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo $id.metainfo.xml"
report=$(appstreamcli validate-tree --no-net --pedantic "$root" 2>&1) || fail "appstreamcli: $report"
grep -q '^ *[EWIP]: ' <<<"$report" && fail "appstreamcli: $report"
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
echo "validators: clean"

# The package's relations and contents.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-ipafont-gothic libqt6widgets6 libqt6svg6 libc6; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
program=$root/usr/games/porumika
file "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file "$program")"
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "icon $icon: $(file "$icon")"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
gzip -t "$root/usr/share/man/man6/porumika.6.gz" || fail "no manual page"
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/porumika/changelog.gz" | head -n 1 | grep -qF "porumika ($version)" \
    || fail "the changelog's first entry is not version $version"
echo "package contents: as expected"

# The desktop entry's Exec line, with the unpacked program first on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
start_display
# shellcheck disable=SC2086 # the Exec line is split into words as a launcher splits it
PATH="$root/usr/games:$PATH" $exec_line &
program_pid=$!
pids+=("$program_pid")
wait_for_window
[ "$(readlink "/proc/$program_pid/exe")" = "$program" ] || fail "Exec=$exec_line did not start the unpacked program"
icons=$("$check" icon-sizes "$window")
echo "window icon sizes: $icons"
for size in 32x32 48x48 128x128; do
    grep -qw "$size" <<<"$icons" || fail "the window offers no $size icon"
done

close_program alt+c
echo "PASS"
