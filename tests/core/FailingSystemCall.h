#pragma once
// Faults that a local disk never shows: a file system that cannot lock files
// (some network and FUSE mounts) answers every flock() with an error, a
// failing disk answers fsync() with EIO. A seccomp filter makes the kernel
// give that answer in a child process, so the real code meets it unchanged.
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Errors.h"
#include "ScratchFolder.h"

namespace zeptra::testing {

#if defined(__x86_64__)
inline constexpr std::uint32_t kNativeAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr std::uint32_t kNativeAuditArch = AUDIT_ARCH_AARCH64;
#else
inline constexpr std::uint32_t kNativeAuditArch = 0;  // unknown: no filter is installed
#endif

struct FailingCall {
    long number;  // SYS_flock, SYS_fsync, ...
    int error;    // what the call answers
    // When set, only calls on one descriptor fail: the one that the process
    // opens as its n-th next (0: the very next one).
    std::optional<int> nextDescriptor;
};

// The number the n-th next open of this process will get.
inline int NextDescriptor(int n) {
    std::vector<int> opened;
    for (int i = 0; i <= n; ++i) opened.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int result = opened.back();
    for (int fd : opened) ::close(fd);
    return result;
}

// Makes the call fail for the rest of this process. False when the kernel
// refuses the filter.
inline bool MakeCallFail(const FailingCall& call) {
    if (kNativeAuditArch == 0) return false;
    const auto kFail = SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(call.error) & SECCOMP_RET_DATA);
    const auto number = static_cast<std::uint32_t>(call.number);
    // Both architectures are little-endian: the low half of the first
    // argument comes first.
    const std::uint32_t descriptor =
        call.nextDescriptor ? static_cast<std::uint32_t>(NextDescriptor(*call.nextDescriptor)) : 0;
    const std::uint8_t anyDescriptor = call.nextDescriptor ? 0 : 2;  // jump straight to the failure
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kNativeAuditArch, 0, 5),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, anyDescriptor, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, descriptor, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kFail),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Runs action in a child process in which call fails, and gives back what
// action returned or the message of the error it raised. Nothing when the
// system does not let the child install the filter.
inline std::optional<std::string> RunWhileCallFails(const FailingCall& call,
                                                    const std::function<std::string()>& action) {
    const std::string kNoFilter("\0no filter", 10);  // no result or message looks so
    const std::string text = RunInChildProcess([&]() -> std::string {
        if (!MakeCallFail(call)) return kNoFilter;
        try {
            return action();
        } catch (const Exception& failure) {
            return failure.Message();
        } catch (const std::exception& failure) {
            return failure.what();
        }
    });
    if (text == kNoFilter) return std::nullopt;
    return text;
}

}  // namespace zeptra::testing
