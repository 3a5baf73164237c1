#!/usr/bin/env bash
# Installs a Debian package of script/release on a minimal Debian of the
# release it was built for (its version says which: 1.0~deb13 is for
# Debian 13), that has nothing but what the package asks for, as a user
# would, and takes it off again (needs root and Debian's archive):
#
#   sudo tests/package/install_in_chroot.sh build-release/cellforge_<version>~deb<N>_<arch>.deb [FOLDER]
#
# FOLDER (default: build-chroots/debian<N>-minimal/ of the project) gets a
# minimal Debian by debootstrap from the archive that this machine's apt uses,
# kept for the next run. In it: `apt-get install --no-install-recommends
# ./<package>`, the installed
# desktop entry and metainfo through that release's validators, the program
# started (offscreen) and still running after 3 seconds, then `apt-get purge`
# and `apt-get autoremove --purge`, after which none of the package's files may
# be left and no package that it brought in, nor the validators.
set -euo pipefail

[ "$(id -u)" -eq 0 ] || { echo "install_in_chroot.sh: needs root (debootstrap, chroot)" >&2; exit 2; }
[ $# -ge 1 ] || { echo "usage: install_in_chroot.sh PACKAGE.deb [FOLDER]" >&2; exit 2; }
deb=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../../script/chroot.sh"
version=$(dpkg-deb --field "$deb" Version)
[[ "$version" =~ ~deb([0-9]+)$ ]] ||
    { echo "install_in_chroot.sh: $version names no Debian release (~debN)" >&2; exit 2; }
release=${BASH_REMATCH[1]}
root=$(realpath -m "${2:-$here/../../build-chroots/debian$release-minimal}")
app_id=org.cellforge.Cellforge

make_chroot "$root" "$(debian_codename "$release")"
installed() { in_chroot "$root" dpkg-query --show --showformat='${Package}\n' | sort; }

before=$(installed)
cp "$deb" "$root/tmp/"
echo "== Debian $release ($root): apt-get install ./$(basename "$deb")"
in_chroot "$root" apt-get update -qq
# Without the recommended packages: the Depends alone must let the program
# start. (With them Debian 13 brings in systemd through D-Bus, and apt never
# takes systemd away again: it is a protected package there.)
in_chroot "$root" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >/dev/null
echo "$(comm -13 <(echo "$before") <(installed) | wc -l) packages installed with it"
files=$(in_chroot "$root" dpkg --listfiles cellforge | sort)

# The release's own validators, installed after the package's own Depends
# were counted and purged with it.
in_chroot "$root" apt-get install -y -qq --no-install-recommends desktop-file-utils appstream \
    >/dev/null
in_chroot "$root" desktop-file-validate "/usr/share/applications/$app_id.desktop"
in_chroot "$root" appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
echo "the installed desktop entry and metainfo are valid"

status=0
in_chroot "$root" sh -c 'mkdir -p -m 700 /tmp/runtime &&
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/runtime timeout 3 cellforge' || status=$?
[ "$status" -eq 124 ] || { echo "FAIL: cellforge ended on its own with status $status" >&2; exit 1; }
echo "cellforge started and was still running after 3 s"

echo "== apt-get purge cellforge desktop-file-utils appstream, apt-get autoremove --purge"
in_chroot "$root" apt-get purge -y -qq cellforge desktop-file-utils appstream >/dev/null
# What the package brought in goes even where a base package suggests it
# (Debian 13's libc6 suggests libidn2-0, which the validators bring in).
in_chroot "$root" apt-get autoremove --purge -y -qq -o APT::AutoRemove::SuggestsImportant=false \
    -o APT::AutoRemove::RecommendsImportant=false >/dev/null
rm -f "$root/tmp/$(basename "$deb")"
left=()
while IFS= read -r file; do
    [ -d "$root$file" ] || [ ! -e "$root$file" ] || left+=("$file")
done <<<"$files"
[ ${#left[@]} -eq 0 ] || { echo "FAIL: left after purge: ${left[*]}" >&2; exit 1; }
[ "$(installed)" = "$before" ] ||
    { echo "FAIL: packages differ from before: $(comm -3 <(echo "$before") <(installed) | xargs)" >&2; exit 1; }
echo "removed: none of its files and none of the packages it brought in are left"
