#!/usr/bin/env bash
# Installs the Debian package on a minimal Debian 12 that has nothing but what
# the package asks for, as a user would, and takes it off again; by hand,
# before a release (it needs root and Debian's archive, and takes a few
# minutes):
#
#   sudo tests/package/install_in_chroot.sh build-release/cellforge_<version>_<arch>.deb [FOLDER]
#
# FOLDER (default: a new one under /tmp) gets a minimal bookworm by
# debootstrap, kept for the next run. In it: `apt-get install ./<package>`,
# the installed desktop entry and metainfo through this machine's validators,
# the program started (offscreen) and still running after 3 seconds, then
# `apt-get purge` and `apt-get autoremove --purge`, after which none of the
# package's files may be left and no package that it brought in. Installs
# debootstrap and the validators here when they are missing.
set -euo pipefail

[ "$(id -u)" -eq 0 ] || { echo "install_in_chroot.sh: needs root (debootstrap, chroot)" >&2; exit 2; }
[ $# -ge 1 ] || { echo "usage: install_in_chroot.sh PACKAGE.deb [FOLDER]" >&2; exit 2; }
deb=$(realpath "$1")
if [ $# -ge 2 ]; then
    root=$(realpath -m "$2")
else
    # A new folder that the chroot's apt (user _apt) can read too.
    root=$(mktemp -d /tmp/cellforge-chroot.XXXXXX)
    chmod 755 "$root"
fi
app_id=org.cellforge.Cellforge
"$(dirname "$0")/../../script/bootstrap" debootstrap desktop-file-utils appstream

if [ ! -x "$root/usr/bin/apt-get" ]; then
    echo "== debootstrap of a minimal bookworm into $root"
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.log"
fi
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }
installed() { in_root dpkg-query --show --showformat='${Package}\n' | sort; }

before=$(installed)
cp "$deb" "$root/tmp/"
echo "== apt-get install ./$(basename "$deb")"
in_root apt-get update -qq
in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
echo "$(comm -13 <(echo "$before") <(installed) | wc -l) packages installed with it"
files=$(in_root dpkg --listfiles cellforge | sort)

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
echo "the installed desktop entry and metainfo are valid"

mkdir -p -m 700 "$root/tmp/runtime"
status=0
in_root env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/runtime timeout 3 cellforge || status=$?
[ "$status" -eq 124 ] || { echo "FAIL: cellforge ended on its own with status $status" >&2; exit 1; }
echo "cellforge started and was still running after 3 s"

echo "== apt-get purge cellforge, apt-get autoremove --purge"
in_root apt-get purge -y -qq cellforge >/dev/null
in_root apt-get autoremove --purge -y -qq >/dev/null
left=()
while IFS= read -r file; do
    [ -d "$root$file" ] || [ ! -e "$root$file" ] || left+=("$file")
done <<<"$files"
[ ${#left[@]} -eq 0 ] || { echo "FAIL: left after purge: ${left[*]}" >&2; exit 1; }
[ "$(installed)" = "$before" ] ||
    { echo "FAIL: packages differ from before: $(comm -3 <(echo "$before") <(installed) | xargs)" >&2; exit 1; }
echo "removed: none of its files and none of the packages it brought in are left"
