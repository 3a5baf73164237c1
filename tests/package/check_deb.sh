#!/usr/bin/env bash
# Checks the Debian package that script/release makes, without installing it:
#
#   tests/package/check_deb.sh cellforge_<version>_<arch>.deb <version>
#
# on the Debian release that it was built for (its own lintian and validators);
# its control fields (the Depends worked out from the binary, naming the Qt
# libraries with their versions), its exact file list under /usr, the files
# themselves (desktop entry and metainfo through the validators, copyright
# and changelog in Debian's formats, the binary starting) and lintian, which
# must report no error and no warning. Needs dpkg-dev, lintian,
# desktop-file-utils and appstream (script/release installs them).
set -euo pipefail

deb=$(realpath "$1")
version=$2
here=$(dirname "$(realpath "$0")")
app_id=org.cellforge.Cellforge
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    local value
    value=$(field "$1")
    [ "$value" = "$2" ] || fail "$1 is '$value', not '$2'"
}

# --- control fields -------------------------------------------------------
expect_field Package cellforge
expect_field Version "$version"
# Its Depends hold on the release it was built on, which its version names.
[[ "$version" == *"~deb$(. /etc/os-release && echo "$VERSION_ID")" ]] ||
    fail "Version $version names another release than this Debian $(. /etc/os-release && echo "$VERSION_ID")"
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Section utils
expect_field Priority optional
maintainer=$(field Maintainer)
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$maintainer' is no 'Name <address>'"

depends=$(field Depends)
echo "Depends: $depends"
# What the binary links against, each with the least version its symbols need;
# Debian 13 names Qt's libraries with a t64 suffix (libqt6core6t64).
IFS=, read -ra dependencies <<<"$depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    found=no
    for dependency in "${dependencies[@]}"; do
        [[ "${dependency# }" == "$library (>= "*")" || "${dependency# }" == "${library}t64 (>= "*")" ]] &&
            found=yes
    done
    [ "$found" = yes ] || fail "Depends names no '$library (>= VERSION)'"
done
# The platform plugins, without which the program cannot start.
[[ ",$depends," == *", qt6-qpa-plugins,"* || ",$depends," == *",qt6-qpa-plugins,"* ]] ||
    fail "Depends names no qt6-qpa-plugins"

# --- file list --------------------------------------------------------------
expected_files=$(sort <<EOF
./usr/bin/cellforge
./usr/share/applications/$app_id.desktop
./usr/share/doc/cellforge/LICENSE
./usr/share/doc/cellforge/changelog.gz
./usr/share/doc/cellforge/copyright
./usr/share/icons/hicolor/32x32/apps/$app_id.png
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/man/man1/cellforge.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
EOF
)
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
if [ "$files" != "$expected_files" ]; then
    fail "the package's files differ from the expected ones (< expected, > packaged):"
    diff <(echo "$expected_files") <(echo "$files") >&2 || true
fi

# --- the files ----------------------------------------------------------------
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >&2 ||
    fail "appstreamcli rejects the metainfo"
summary=$(sed -n 's:.*<summary>\(.*\)</summary>.*:\1:p' "$root/usr/share/metainfo/$app_id.metainfo.xml")
description=$(field Description | head -n 1)
[ "$description" = "$summary" ] || fail "the description starts '$description', not the metainfo's summary"
head -n 1 "$root/usr/share/doc/cellforge/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in Debian's machine-readable format"
changelog_version=$(zcat "$root/usr/share/doc/cellforge/changelog.gz" |
    dpkg-parsechangelog --file - --show-field Version)
[ "$changelog_version" = "$version" ] || fail "changelog.gz's newest entry is $changelog_version"
# The stripped binary of the package, against the system's Qt.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$root sh "$here/../install/check_program_starts.sh" \
    "$root/usr/bin/cellforge" || fail "the packaged program does not start"

# --- lintian ------------------------------------------------------------------
# Info tags are shown but pass: docs/releases.md names the ones there are.
if ! lintian --display-info --fail-on error,warning "$deb"; then
    fail "lintian reports errors or warnings"
fi

if [ "$failures" -gt 0 ]; then
    echo "$(basename "$deb"): $failures checks failed" >&2
    exit 1
fi
echo "$(basename "$deb"): control fields, files, validators, start and lintian pass"
