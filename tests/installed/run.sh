#!/usr/bin/env bash
# The program as the Debian package installs it: the package is built and unpacked into a
# temporary root, where
#  - desktop-file-validate, appstreamcli (offline: the screenshots' addresses are not fetched)
#    and lintian find nothing to report; the desktop entry and the metainfo give the same name
#    in English and in Japanese; built hardened (HARDENED yes: not the sanitizer build),
#    lintian finds nothing even with its pedantic, informational and experimental tags, and
#    hardening-check says yes on every line that concerns the machine's architecture (branch
#    protection is arm64's), but for stack clash protection where no frame needs its probes;
#  - the package's tarballs are xz; it depends on the Qt libraries and the IPA fonts, recommends
#    Qt's Wayland platform, and holds a stripped program without a .comment section, the icon
#    at every theme size, the manual page listing the options and keys --help lists, and a
#    changelog whose version is the package's, as is the one --version prints; the options and
#    keys the metainfo's description names are options and keys --help lists;
#  - the desktop entry's Exec line starts the unpacked program under Xvfb: its window appears
#    titled ポルミカ, offers larger icons than 32 pixels, and Alt+C ends it with exit code 0.
# Usage: run.sh BUILD_DIR SOURCE_DIR WINDOW_CHECK APPLICATION_ID HARDENED
set -euo pipefail

build=$1 source=$2 check=$3 id=$4 hardened=$5
# shellcheck source=../support/session.sh
source "$source/tests/support/session.sh"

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
# The developer is named twice: as AppStream 1.0 (Debian 13) asks, and as the AppStream before it
# (Debian 12) reads. Each validator notes the form it does not take, and nothing else may be noted.
grep -vE "^ *I: .*: (unknown-tag developer|developer-name-tag-deprecated)\$" <<<"$report" \
    | grep -q '^ *[EWIP]: ' && fail "appstreamcli: $report"
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
# One name per language, the same in the menu (the desktop entry) and the software centre.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
for names in "Name= <name>" "Name\[ja\]= <name xml:lang=\"ja\">"; do
    read -r entry_key metainfo_tag <<<"$names"
    in_entry=$(sed -n "s/^$entry_key//p" "$desktop")
    # The component's names, indented once; the developer's name lies deeper.
    in_metainfo=$(sed -n "s|^  $metainfo_tag\(.*\)</name>$|\1|p" "$metainfo")
    { [ -n "$in_entry" ] && [ "$in_entry" = "$in_metainfo" ]; } \
        || fail "the names differ: $entry_key$in_entry, $metainfo_tag$in_metainfo"
done
if [ "$hardened" = yes ]; then
    report=$(lintian --pedantic -I -E "$deb" 2>&1 | grep -v '^running with root privileges') \
        && fail "lintian --pedantic -I -E: $report"
fi
echo "validators: clean"

# The package's form, relations and contents.
members=$(ar t "$deb" | tr '\n' ' ')
[ "$members" = "debian-binary control.tar.xz data.tar.xz " ] || fail "package members: $members"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-ipafont-gothic libqt6widgets6 libqt6svg6 libc6; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
program=$root/usr/games/porumika
file "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file "$program")"
readelf -S "$program" | grep -q '\.comment' && fail "the program keeps its .comment section"
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "icon $icon: $(file "$icon")"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
gzip -t "$root/usr/share/man/man6/porumika.6.gz" || fail "no manual page"
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/porumika/changelog.gz" | head -n 1 | grep -qF "porumika ($version)" \
    || fail "the changelog's first entry is not version $version"
printed=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version)
[ "$printed" = "porumika $version" ] || fail "--version printed '$printed' for version $version"
# The options and the keys as --help lists them (the tag of each item, before the two spaces that
# part it from what it does) and as the manual page's tagged paragraphs under OPTIONS and KEYS
# name them once their fonts are taken out: help2man made the page from --help at build time.
help_tags() {
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help \
        | sed -n "/^$1:\$/,/^\$/ s/^ \{2,6\}\([^ ]\([^ ]\| [^ ]\)*\).*/\1/p"
}
manual_tags() {
    zcat "$root/usr/share/man/man6/porumika.6.gz" \
        | sed -n "/^\.SH $1\$/,/^\.SH / { /^\.TP/ { n; s/\\\\f[BRI]//g; s/\\\\[,\/]//g; s/\\\\-/-/g; p } }"
}
for section in Options:OPTIONS Keys:KEYS; do
    in_help=$(help_tags "${section%%:*}")
    in_manual=$(manual_tags "${section##*:}")
    { [ -n "$in_help" ] && [ "$in_help" = "$in_manual" ]; } \
        || fail "the manual page's ${section##*:} differ from --help's:"$'\n'"$in_manual"$'\n'"--help:"$'\n'"$in_help"
done
# The options the metainfo's description names are options --help lists.
help_options=$(help_tags Options | sed 's/, /\n/g; s/[ =][A-Z]*$//mg')
# shellcheck disable=SC2013 # an option or a key is one word
for named in $(grep -o '<code>-[^<]*</code>' "$metainfo" | sed 's|</\{0,1\}code>||g' | sort -u); do
    grep -qxF -- "$named" <<<"$help_options" || fail "the metainfo names $named, which --help lacks"
done
# So are the keys it names.
help_keys=$(help_tags Keys | sed 's/, /\n/g')
# shellcheck disable=SC2013 # an option or a key is one word
for named in $(grep -o '<code>[A-Z][a-z]*+[^<]*</code>' "$metainfo" | sed 's|</\{0,1\}code>||g' | sort -u); do
    grep -qxF -- "$named" <<<"$help_keys" || fail "the metainfo names the key $named, which --help lacks"
done
echo "package contents: as expected"

if [ "$hardened" = yes ]; then
    # Stack clash protection shows only in functions with frames larger than a page; where there
    # is none, every part of the program compiled here must have been built with it.
    # hardening-check exits non-zero for any line that is not yes: the lines decide. Debian 13's
    # asks for branch protection on every architecture, which only arm64 has; x86's counterpart
    # is the control flow integrity line.
    report=$(hardening-check "$program" | tail -n +2 || true)
    [ "$(dpkg --print-architecture)" = arm64 ] || report=$(grep -v '^ Branch Protection: ' <<<"$report")
    unprotected=$(grep -v ': yes' <<<"$report" \
        | grep -vx ' Stack clash protection: unknown, no -fstack-clash-protection instructions found' \
        || true)
    [ -z "$unprotected" ] || fail "hardening-check: $report"
    if grep -q 'Stack clash protection: unknown' <<<"$report"; then
        producers=$(readelf --debug-dump=info "$build/porumika" | grep 'DW_AT_producer.*GNU C++' || true)
        [ -n "$producers" ] || fail "no compiler's notes in $build/porumika"
        grep -qv -- '-fstack-clash-protection' <<<"$producers" \
            && fail "parts of the program are built without -fstack-clash-protection"
    fi
    echo "hardening-check: every protection of this architecture found"
fi

# The desktop entry's Exec line, with the unpacked program first on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
start_display
# shellcheck disable=SC2086 # the Exec line is split into words as a launcher splits it
PATH="$root/usr/games:$PATH" $exec_line 2>"$work/messages" &
program_pid=$! window_pid=$!
pids+=("$program_pid")
failure_logs+=("the program's standard error:$work/messages")
await_window 10 ポルミカ "the window did not appear"
window=$found
[ "$(readlink "/proc/$program_pid/exe")" = "$program" ] || fail "Exec=$exec_line did not start the unpacked program"
icons=$("$check" icon-sizes "$window")
echo "window icon sizes: $icons"
for size in 32x32 48x48 128x128; do
    grep -qw "$size" <<<"$icons" || fail "the window offers no $size icon"
done

close_program alt+c
echo "PASS"
