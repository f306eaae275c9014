#!/usr/bin/env bash
# Builds the Debian package from a finished build (the target porumika_install_files); the last
# line printed is the .deb's path. The package is the same byte for byte wherever and whenever it
# is made from the same build: its files are those `cmake --install --strip` installs, dated by
# source-date-epoch.sh, with their owners and modes set, in a fixed order; both tarballs are xz.
# Usage: make-deb.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail

build=$1 output=$2
packaging=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SOURCE_DATE_EPOCH=$("$packaging/source-date-epoch.sh")
export SOURCE_DATE_EPOCH
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/debian/porumika

DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
mkdir "$root/DEBIAN"
find "$root" -type d -exec chmod 0755 {} +

# The libraries the programs need, as dpkg-shlibdeps finds them: it wants a source package's
# control file in debian/ and the package's files in a folder beside it, with their DEBIAN/.
printf 'Source: porumika\n\nPackage: porumika\nArchitecture: any\n' >"$stage/debian/control"
cd "$stage"
mapfile -t programs < <(find debian/porumika -type f -perm -u+x | LC_ALL=C sort)
depends=$(dpkg-shlibdeps -O "${programs[@]}" | sed -n 's/^shlibs:Depends=//p')
cd - >/dev/null
[ -n "$depends" ] || { echo "make-deb: dpkg-shlibdeps found no libraries" >&2; exit 1; }
# As dpkg-gencontrol counts it: each file in whole KiB, anything else 1 KiB.
installed_size=$(cd "$root" && find usr -type f -printf '%s\n' -o -printf '1024\n' \
    | awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')

sed -e "s/\${shlibs:Depends}/$depends/" -e "s/\${Installed-Size}/$installed_size/" \
    "$build/packaging/control" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$output"
field() { sed -n "s/^$1: //p" "$root/DEBIAN/control"; }
deb=$(cd "$output" && pwd)/$(field Package)_$(field Version)_$(field Architecture).deb
# dpkg-deb orders the files by name and dates the archive's own members by SOURCE_DATE_EPOCH.
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
