#!/usr/bin/env bash
# tests/core/core_as_namespace_root.sh where the kernel refuses user
# namespaces, as in a chroot or a container with the default seccomp profile:
# a seccomp filter answers EPERM to unshare and clone asking for a new user
# namespace and ENOSYS to clone3 (whose flags a filter cannot read, so callers
# fall back to clone). The test must be reported skipped, with its reason, at
# once, and leave no process behind: unshare --map-auto forks a helper to
# write the id map before it asks for the namespace, and a refusal leaves that
# helper waiting for ever, holding ctest's output pipe.
# As root the scripts run as nobody, given a range of ids in a private
# /etc/subuid and /etc/subgid (a mount namespace of the test's own) where
# one can be made, so the helper is forked as it is for a user with a range.
#   check_refused_namespace.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
source_dir=$1
python=/usr/bin/python3
"$python" -c 'import seccomp' 2>/dev/null ||
    { echo "skipped: python3-seccomp is not installed"; exit 77; }

# A copy of the scripts every user can read (the checkout may be private).
work=$(mktemp -d)
test_on_exit "rm -rf '$work'"
mkdir -p "$work/tests/core" "$work/scripts"
cp "$source_dir/tests/core/core_as_namespace_root.sh" "$work/tests/core/"
cp "$source_dir/scripts/user-namespace.sh" "$work/scripts/"
cat >"$work/refuse.py" <<'PY'
import os, sys, seccomp
CLONE_NEWUSER = 0x10000000
rules = seccomp.SyscallFilter(defaction=seccomp.ALLOW)
for call in ("unshare", "clone"):
    rules.add_rule(seccomp.ERRNO(1), call, seccomp.Arg(0, seccomp.MASKED_EQ, CLONE_NEWUSER, CLONE_NEWUSER))
rules.add_rule(seccomp.ERRNO(38), "clone3")
rules.load()
# A session of its own: whatever is left of it afterwards was left behind.
os.setsid()
print(f"session {os.getpid()}", flush=True)
os.execvp(sys.argv[1], sys.argv[1:])
PY
cat >"$work/left.py" <<'PY'
import os, sys
session = sys.argv[1]
for entry in os.listdir("/proc"):
    try:
        with open(f"/proc/{entry}/stat") as stream:
            fields = stream.read().rsplit(")", 1)[1].split()
    except (OSError, IndexError):
        continue
    # fields[0] is the state (a zombie holds nothing), fields[3] the session
    if fields[3] == session and fields[0] != "Z":
        print(entry, open(f"/proc/{entry}/cmdline").read().replace("\0", " "))
PY
chmod -R a+rX "$work"
echo "nobody:100000:65536" >"$work/subid"
chmod 644 "$work/subid"

refused=("$python" "$work/refuse.py" bash "$work/tests/core/core_as_namespace_root.sh" /bin/true)
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
if [ "$(id -u)" -eq 0 ] && ! unshare --mount --propagation private true 2>/dev/null; then
    # In a chroot the root folder is no mount point, so no private mount
    # namespace: nobody runs without a range of ids, and unshare gives up
    # before it forks its helper.
    echo "-- no private mount namespace here: nobody has no range of ids"
    run=("${as_nobody[@]}" "${refused[@]}")
elif [ "$(id -u)" -eq 0 ]; then
    run=(unshare --mount --propagation private bash -c '
        mount --bind "$1" /etc/subuid && mount --bind "$1" /etc/subgid || exit 99
        shift
        exec "$@"' - "$work/subid" "${as_nobody[@]}" "${refused[@]}")
else
    run=("${refused[@]}")
fi
# Its output goes to a file: under ctest it is a pipe, which a process left
# behind holds open; such a process is looked for below.
timeout -s KILL 60 "${run[@]}" >"$work/output" 2>&1
status=$?
session=$(sed -n '1s/^session //p' "$work/output")
output=$(sed '1{/^session /d}' "$work/output")
[ "$status" -eq 77 ] || test_count_failure "the test was not reported skipped (exit status $status, 77 wanted): $output"
grep -q '^skipped: no user namespace with a range of user ids here: .*unshare' <<<"$output" ||
    test_count_failure "no reason for the skip in: $output"
if [ -n "$session" ]; then
    left=$("$python" "$work/left.py" "$session")
    if [ -n "$left" ]; then
        test_count_failure "processes outlived the test: $left"
        kill -KILL $(cut -d' ' -f1 <<<"$left") 2>/dev/null
    fi
else
    test_count_failure "the filtered run did not start"
fi
test_verdict "a refused user namespace is a skip with its reason, and nothing is left running"
