#pragma once
// Faults that a local disk never shows: a file system that cannot lock files
// (some network and FUSE mounts) answers every flock() with an error, a
// failing disk answers fsync() with EIO. A seccomp filter makes the kernel
// give that answer in a child process, so the real code meets it unchanged.
// RunSupervised goes further: it records every system call a piece of code
// makes and fails, or dies at, exactly one of them.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <functional>
#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/Errors.h"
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

// --- every call of a piece of code, one of them made to fail ---------------------------------

// One call to meet with a fault: its number, which of its occurrences (0:
// the first the action makes), and the error it answers; error 0 kills the
// process at that call instead, before the kernel carries it out, as a
// crash or SECCOMP_RET_KILL_PROCESS would.
struct CallFault {
    long number;
    int occurrence;
    int error;
};

using CallFaults = std::vector<CallFault>;

struct SupervisedRun {
    std::vector<long> calls;  // the system calls the action made, in order, up to a kill
    std::string result;       // what the action returned, or the message of the error it raised
    bool killed = false;      // the process died at the fault
};

// Runs action in a child process whose main thread reports each of its
// system calls to a second thread (seccomp user notification), which lets
// the call go on, or fails it or kills the process where one of faults says. The kernel's own filter
// actions can only match a call's number and arguments; the second thread
// can count. Nothing when the system does not let the child install the
// filter. Works without root: the child only sets no_new_privs.
inline std::optional<SupervisedRun> RunSupervised(const std::function<std::string()>& action,
                                                  const CallFaults& faults = {}) {
    if (kNativeAuditArch == 0) return std::nullopt;
    int callsPipe[2], resultPipe[2];
    if (::pipe(callsPipe) != 0 || ::pipe(resultPipe) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(callsPipe[0]);
        ::close(resultPipe[0]);
        std::atomic<int> listener{-1};
        std::atomic<bool> recording{false};
        // Started before the filter, so its own calls are not filtered.
        std::thread supervisor([&] {
            int fd;
            while ((fd = listener.load()) == -1) ::sched_yield();
            if (fd < 0) return;
            seccomp_notif_sizes sizes{};
            if (::syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &sizes) != 0) ::_exit(4);
            std::vector<char> requestBuffer(std::max<std::size_t>(sizes.seccomp_notif, sizeof(seccomp_notif)));
            std::vector<char> responseBuffer(
                std::max<std::size_t>(sizes.seccomp_notif_resp, sizeof(seccomp_notif_resp)));
            std::map<long, int> seen;
            for (;;) {
                std::fill(requestBuffer.begin(), requestBuffer.end(), 0);
                auto* request = reinterpret_cast<seccomp_notif*>(requestBuffer.data());
                if (::ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, request) != 0) {
                    if (errno == EINTR) continue;
                    return;
                }
                std::fill(responseBuffer.begin(), responseBuffer.end(), 0);
                auto* response = reinterpret_cast<seccomp_notif_resp*>(responseBuffer.data());
                response->id = request->id;
                response->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
                if (recording.load()) {
                    const long number = request->data.nr;
                    const auto recorded = static_cast<std::int32_t>(number);
                    if (::write(callsPipe[1], &recorded, sizeof recorded) != sizeof recorded) ::_exit(5);
                    const int occurrence = seen[number]++;
                    for (const CallFault& fault : faults) {
                        if (number != fault.number || occurrence != fault.occurrence) continue;
                        if (fault.error == 0) {
                            ::kill(::getpid(), SIGKILL);
                            for (;;) ::pause();
                        }
                        response->flags = 0;
                        response->error = -fault.error;
                    }
                }
                ::ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, response);
            }
        });
        sock_filter program[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kNativeAuditArch, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        };
        sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
        const int fd = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
                           ? -1
                           : static_cast<int>(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER,
                                                        SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter));
        if (fd < 0) {
            listener = -2;
            supervisor.join();
            ::_exit(3);
        }
        listener = fd;
        std::string text;
        recording = true;
        try {
            text = action();
        } catch (const Exception& failure) {
            text = failure.Message();
        } catch (const std::exception& failure) {
            text = failure.what();
        }
        recording = false;
        if (::write(resultPipe[1], text.data(), text.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(callsPipe[1]);
    ::close(resultPipe[1]);
    SupervisedRun run;
    std::int32_t number = 0;
    while (::read(callsPipe[0], &number, sizeof number) == sizeof number) run.calls.push_back(number);
    char buffer[512];
    for (ssize_t n; (n = ::read(resultPipe[0], buffer, sizeof buffer)) > 0;) {
        run.result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(callsPipe[0]);
    ::close(resultPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return std::nullopt;
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return run;
}

}  // namespace zeptra::testing
