#!/usr/bin/env bash
# Runs ./test.sh as a newcomer would, on a fresh minimal Debian 12: a chroot
# made by debootstrap --variant=minbase from the mirror apt already uses, with
# /proc, /sys and /dev bound in, git and sudo installed, a clone of this
# checkout's HEAD (committed work only) and ./test.sh run in it. Run as root
# (it installs debootstrap when missing). The chroot is kept for the next run (its packages are
# then installed already); remove it with rm -rf once nothing is mounted there.
#   sudo scripts/fresh-system.sh DIR root|user [PACKAGE...]
# root: ./test.sh as root, in /root. user: as the user "dev", whose sudo
# needs no password, in a private home (mode 700). PACKAGEs are installed
# first, for example a desktop's fonts. The log is DIR/test.log; the exit
# status is test.sh's. Limit the cores with taskset (taskset -c 0-7 ...).
set -euo pipefail
[ $# -ge 2 ] && [[ "$2" == root || "$2" == user ]] || { sed -n '2,/^set /p' "$0" | sed '$d'; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "run as root: debootstrap and chroot need it" >&2; exit 2; }
root=$(realpath -m "$1")
as=$2
shift 2
source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ ! -x "$root/usr/bin/apt-get" ]; then
    command -v debootstrap >/dev/null ||
        { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap; }
    # The first Debian mirror apt is set up with here
    # (a missing file is no error: either form may be absent)
    mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk '$1 == "deb" && $3 ~ /^bookworm$/ { print $2; exit }' || true)
    [ -n "$mirror" ] || mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
        awk '/^URIs:/ { uri = $2 } /^Suites:/ && / bookworm( |$)/ { print uri; exit }' || true)
    [ -n "$mirror" ] || { echo "no Debian mirror for bookworm in /etc/apt/sources.list*" >&2; exit 1; }
    debootstrap --variant=minbase bookworm "$root" "$mirror"
fi

mounted=()
cleanup() {
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do umount -l "${mounted[index]}" || true; done
}
trap cleanup EXIT
for folder in proc sys dev dev/pts dev/shm; do
    mountpoint -q "$root/$folder" && continue
    mount --bind "/$folder" "$root/$folder"
    mounted+=("$root/$folder")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
# An installed system names its host in /etc/hosts (sudo looks it up);
# debootstrap leaves that to the installer.
grep -qw "$(hostname)" "$root/etc/hosts" || printf '127.0.1.1\t%s\n' "$(hostname)" >>"$root/etc/hosts"

inside() { chroot "$root" env DEBIAN_FRONTEND=noninteractive "$@"; }
inside apt-get update -q
inside apt-get install -y -q git sudo "$@"

if [ "$as" = user ]; then
    home=/home/dev
    inside id dev >/dev/null 2>&1 || inside useradd -m -s /bin/bash dev
    echo "dev ALL=(ALL) NOPASSWD:ALL" >"$root/etc/sudoers.d/dev"
    chmod 440 "$root/etc/sudoers.d/dev"
    chmod 700 "$root$home"
    run=(su - dev -c "cd ~/zeptra && ./test.sh")
else
    home=/root
    run=(bash -c "cd ~/zeptra && ./test.sh")
fi
rm -rf "$root$home/zeptra"
git clone -q "$source" "$root$home/zeptra"
git -C "$root$home/zeptra" checkout -q "$(git -C "$source" rev-parse HEAD)"
[ "$as" = user ] && inside chown -R dev:dev "$home/zeptra"

status=0
inside "${run[@]}" 2>&1 | tee "$root/test.log" || status=$?
echo "./test.sh as $as in $root: exit status $status (log: $root/test.log)"
exit "$status"
