#!/usr/bin/env bash
# The core tests for an ordinary user, including the rows that need root: a
# small tmpfs for a full disk, files given to another user, a read-only file
# that only root could write. They run in a user namespace of the user's own
# (unshare --map-auto --map-root-user --mount), in which the user is root
# over a private range of user ids (newuidmap, /etc/subuid) and may mount a
# tmpfs; the kernel keeps every check it makes for root. Skipped when run as
# root (the plain run already holds those rows) and where the system gives
# no such namespace.
#   core_as_namespace_root.sh CORE_TESTS [gtest options...]
set -uo pipefail
tests="$1"
shift
if [ "$(id -u)" -eq 0 ]; then
    echo "skipped: running as root, the plain run of the core tests holds every root row"
    exit 77
fi
if ! refused=$(bash "$(dirname "$0")/../../scripts/user-namespace.sh"); then
    echo "skipped: no user namespace with a range of user ids here: $refused"
    exit 77
fi
# Another user of the namespace ("nobody" inside) must reach the scratch
# folders the tests make under /tmp: /tmp is shared, so that holds.
exec unshare --map-auto --map-root-user --mount "$tests" "$@"
