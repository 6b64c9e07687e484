#!/usr/bin/env bash
# Exit status 0 when this user gets a user namespace of their own with a
# range of user ids (unshare --map-auto --map-root-user --mount, through
# newuidmap and /etc/subuid); otherwise 1 and the reason on standard output.
# Ends within ten seconds and leaves no process behind: where the kernel
# refuses the namespace (a chroot, a container's default seccomp profile),
# unshare's helper that was to write the id map waits for ever, orphaned,
# holding whatever output it was given.
#   scripts/user-namespace.sh
set -uo pipefail
# A session of its own, so that the probe and anything it leaves behind are
# one process group to end. In a script without job control the background
# job is no group leader, so setsid starts no further process.
# Its messages go to a file: a process left behind would hold a pipe open.
messages=$(mktemp)
trap 'rm -f "$messages"' EXIT
setsid unshare --map-auto --map-root-user --mount true </dev/null >/dev/null 2>"$messages" &
probe=$!
for ((tenths = 0; tenths < 100; tenths++)); do
    kill -0 "$probe" 2>/dev/null || break
    sleep 0.1
done
kill -KILL -- "-$probe" 2>/dev/null
wait "$probe"
status=$?
if [ "$status" -ne 0 ]; then
    if [ "$tenths" -ge 100 ]; then
        echo "unshare --map-auto did not end within 10 s"
    else
        echo "$(tail -n 1 "$messages" | tr -d '\n') (unshare --map-auto --map-root-user, exit status $status)"
    fi
    exit 1
fi
