# Debian chroots for the tests and the releases of other Debian releases than
# the machine's own; sourced by script/test, script/release and
# tests/package/install_in_chroot.sh (bash, as root).
#
#   debian_codename 13             -> trixie
#   debian_mirror                  -> the Debian archive this machine's apt uses
#   make_chroot FOLDER CODENAME [FROM]
#                                  -> a minimal Debian there by debootstrap (once), or a
#                                     copy of the chroot FROM where that one is there
#   in_chroot FOLDER COMMAND...    -> COMMAND inside it as root, with a clean environment
#                                     and /proc, /sys, /dev/pts and /dev/shm of its own
#   copy_sources FOLDER            -> the project's sources, as in the work tree, into
#                                     FOLDER, whose build folders stay
#   in_chroot_offline FOLDER COMMAND...
#                                  -> the same in a network namespace of its own that has
#                                     only loopback, so that X servers and D-Bus buses
#                                     inside meet none of the machine's own through
#                                     their abstract sockets

debian_codename() {
    case "$1" in
    12) echo bookworm ;;
    13) echo trixie ;;
    *) echo "chroot.sh: no codename known for Debian $1" >&2; return 2 ;;
    esac
}

# The first Debian archive (not its security archive) in the machine's apt
# sources, in deb822 or one-line form.
debian_mirror() {
    local mirror
    mirror=$(awk '
        BEGIN { RS = ""; FS = "\n" }
        /(^|\n)Types:[^\n]*deb([ \n]|$)/ {
            for (i = 1; i <= NF; i++)
                if ($i ~ /^URIs:/) {
                    split($i, words, /[ \t]+/)
                    for (w = 2; w in words; w++)
                        if (words[w] ~ /\/debian\/?$/) { print words[w]; exit }
                }
        }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
        mirror=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /\/debian\/?$/) { print $i; exit } }' \
            /etc/apt/sources.list)
    fi
    [ -n "$mirror" ] || { echo "chroot.sh: no Debian archive in the apt sources" >&2; return 1; }
    echo "$mirror"
}

make_chroot() {
    local root=$1 codename=$2 from=${3:-}
    [ -x "$root/usr/bin/apt-get" ] && return 0
    if [ -n "$from" ] && [ -x "$from/usr/bin/apt-get" ]; then
        echo "== $root: a copy of $from"
        rm -rf "$root"
        cp -a "$from" "$root"
        return 0
    fi
    "$(dirname "${BASH_SOURCE[0]}")/bootstrap" debootstrap
    local mirror
    mirror=$(debian_mirror)
    echo "== debootstrap of a minimal $codename into $root"
    rm -rf "$root"
    mkdir -p "$root"
    # The chroot's apt (user _apt) reads the folders on the way.
    chmod 755 "$root"
    if ! debootstrap --variant=minbase "$codename" "$root" "$mirror" >"$root.log" 2>&1; then
        tail -n 20 "$root.log" >&2
        echo "chroot.sh: debootstrap of $codename failed; its log: $root.log" >&2
        return 1
    fi
}

copy_sources() {
    local into=$1 top
    top=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
    mkdir -p "$into"
    find "$into" -mindepth 1 -maxdepth 1 ! -name 'build' ! -name 'build-*' -exec rm -rf {} +
    # The files' times go along, so that the builds there stay incremental.
    if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$top" ls-files -z --cached --others --exclude-standard |
            tar --create --file=- --ignore-failed-read -C "$top" --null --files-from=-
    else
        tar --exclude=./build --exclude='./build-*' -C "$top" --create --file=- .
    fi | tar --extract --file=- -C "$into"
}

# The chroot's own /proc, /sys, /dev/pts and /dev/shm, mounted in a mount
# namespace of the command's own: they go when its last process ends, however
# it ends, and the machine's mount table never holds them.
_chroot_setup='
root=$1
shift
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
touch "$root/dev/ptmx" && mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
[ "$CHROOT_OFFLINE" != yes ] || ip link set lo up
exec chroot "$root" "$@"
'

_chroot_environment=(env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    LANG=C.UTF-8 LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive TERM=dumb)

in_chroot() {
    local root
    root=$(realpath "$1")
    shift
    # The host's name servers, for apt inside.
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    CHROOT_OFFLINE=no unshare --mount --propagation private -- sh -ec "$_chroot_setup" sh \
        "$root" "${_chroot_environment[@]}" ${CI:+CI="$CI"} "$@"
}

in_chroot_offline() {
    local root
    root=$(realpath "$1")
    shift
    CHROOT_OFFLINE=yes unshare --mount --propagation private --net -- sh -ec "$_chroot_setup" sh \
        "$root" "${_chroot_environment[@]}" ${CI:+CI="$CI"} "$@"
}

