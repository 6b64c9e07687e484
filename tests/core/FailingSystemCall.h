#pragma once
// Faults that a local disk never shows: a file system that cannot lock files
// (some network and FUSE mounts) answers every flock() with an error, a
// failing disk answers fsync() with EIO. A seccomp filter makes the kernel
// give that answer in a child process, so the real code meets it unchanged.
// RunSupervised goes further: it records every system call a piece of code
// makes, with the files its descriptors name, and fails, or dies at, exactly
// one of them.
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "core/base/Errors.h"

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
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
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

// What the supervisor saw of one call, while the calling thread was stopped
// in it: the number, the arguments, the file the descriptor it acts on
// names at that moment (read from /proc/TID/fd/N), and the path it names.
struct SeenCall {
    long number = 0;
    std::array<std::uint64_t, 6> args{};
    bool actsOnDescriptor = false;  // args[0] is a descriptor (or a folder's for an ...at call)
    bool descriptorOpen = false;    // that descriptor was open when the call was made
    std::string descriptorFile;     // what it names: a path, "pipe:[...]", ...
    std::string path;               // the path argument of openat, newfstatat, unlinkat, rename, ...
};

// A call the action makes when it reaches a fault: used to play the part of
// another program at an exact moment (replacing an entry, removing a file).
using FaultAction = std::function<void(const SeenCall&)>;

// The error of a fault that only runs its action and lets the call go on.
inline constexpr int kCallGoesOn = -1;

// One call to meet with a fault: its number, which of its occurrences (0:
// the first the action makes), and the error it answers; error 0 kills the
// process at that call instead, before the kernel carries it out, as a
// crash or SECCOMP_RET_KILL_PROCESS would. first, when set, runs before.
// An interrupted close (EINTR) closes the descriptor, as the kernel does.
struct CallFault {
    long number;
    int occurrence;
    int error;
    FaultAction first = {};
    // With kCallGoesOn: first runs once the call has been made, before the
    // next call of the process goes on (another program just after it).
    bool afterTheCall = false;
};

using CallFaults = std::vector<CallFault>;

struct SupervisedRun {
    std::vector<long> calls;     // the system calls the action made, in order, up to a kill
    std::vector<SeenCall> seen;  // the same calls with what they act on
    std::string result;          // what the action returned, or the message of the error it raised
    bool killed = false;         // the process died at the fault
};

// Calls whose first argument is a descriptor, and calls whose first argument
// is a folder's descriptor unless it is AT_FDCWD.
inline bool TakesDescriptor(long number) {
    static const std::vector<long> kCalls = {
        SYS_read,      SYS_write,     SYS_pread64,      SYS_pwrite64, SYS_fsync,      SYS_fdatasync,
        SYS_ftruncate, SYS_fallocate, SYS_flock,        SYS_fchown,   SYS_fchmod,     SYS_flistxattr,
        SYS_fgetxattr, SYS_fsetxattr, SYS_fremovexattr, SYS_close,    SYS_getdents64, SYS_fcntl,
        SYS_lseek,     SYS_fstat,     SYS_fstatfs,      SYS_fchdir,   SYS_syncfs,
    };
    return std::find(kCalls.begin(), kCalls.end(), number) != kCalls.end();
}
inline bool TakesFolderDescriptor(long number) {
    static const std::vector<long> kCalls = {SYS_openat,    SYS_newfstatat, SYS_unlinkat,   SYS_renameat,
                                             SYS_renameat2, SYS_mkdirat,    SYS_readlinkat, SYS_fchownat,
                                             SYS_fchmodat,  SYS_linkat,     SYS_symlinkat,  SYS_statx};
    return std::find(kCalls.begin(), kCalls.end(), number) != kCalls.end();
}

// The argument that holds the path a call names, or -1.
inline int PathArgument(long number) {
    switch (number) {
#if defined(SYS_open)
        case SYS_open:
        case SYS_unlink:
        case SYS_rename:
        case SYS_mkdir:
        case SYS_rmdir:
        case SYS_stat:
        case SYS_lstat:
#endif
        case SYS_chdir: return 0;
        default: return TakesFolderDescriptor(number) ? 1 : -1;
    }
}

// What the stopped thread tid's call acts on. Its memory is this process's
// own (the supervisor is a thread beside it), so a path argument is read in place.
inline SeenCall LookAtCall(const seccomp_data& data, pid_t tid) {
    SeenCall call;
    call.number = data.nr;
    for (std::size_t i = 0; i < call.args.size(); ++i) call.args[i] = data.args[i];
    const int fd = static_cast<int>(data.args[0]);
    call.actsOnDescriptor = TakesDescriptor(data.nr) || (TakesFolderDescriptor(data.nr) && fd != AT_FDCWD);
    if (call.actsOnDescriptor) {
        const std::string link = "/proc/" + std::to_string(tid) + "/fd/" + std::to_string(fd);
        char target[4096];
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        call.descriptorOpen = length >= 0;
        if (length > 0) call.descriptorFile.assign(target, static_cast<std::size_t>(length));
    }
    const int pathArgument = PathArgument(data.nr);
    if (pathArgument >= 0 && data.args[pathArgument] != 0) {
        call.path = reinterpret_cast<const char*>(data.args[pathArgument]);
    }
    return call;
}

// The pipe between the supervisor and the test: a call as fixed fields, then
// its two texts, each with its length first.
inline bool SendCall(int fd, const SeenCall& call) {
    std::string record;
    const auto put = [&](const void* bytes, std::size_t size) { record.append(static_cast<const char*>(bytes), size); };
    const auto putText = [&](const std::string& text) {
        const auto size = static_cast<std::uint32_t>(text.size());
        put(&size, sizeof size);
        record += text;
    };
    const auto number = static_cast<std::int64_t>(call.number);
    put(&number, sizeof number);
    put(call.args.data(), sizeof call.args);
    const std::uint8_t flags = (call.actsOnDescriptor ? 1 : 0) | (call.descriptorOpen ? 2 : 0);
    put(&flags, sizeof flags);
    putText(call.descriptorFile);
    putText(call.path);
    return ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
}

inline std::vector<SeenCall> ReceiveCalls(const std::string& bytes) {
    std::vector<SeenCall> calls;
    std::size_t at = 0;
    const auto take = [&](void* into, std::size_t size) {
        if (at + size > bytes.size()) return false;
        std::memcpy(into, bytes.data() + at, size);
        at += size;
        return true;
    };
    const auto takeText = [&](std::string& text) {
        std::uint32_t size = 0;
        if (!take(&size, sizeof size) || at + size > bytes.size()) return false;
        text.assign(bytes, at, size);
        at += size;
        return true;
    };
    for (;;) {
        SeenCall call;
        std::int64_t number = 0;
        std::uint8_t flags = 0;
        if (!take(&number, sizeof number) || !take(call.args.data(), sizeof call.args) || !take(&flags, sizeof flags) ||
            !takeText(call.descriptorFile) || !takeText(call.path)) {
            return calls;
        }
        call.number = static_cast<long>(number);
        call.actsOnDescriptor = flags & 1;
        call.descriptorOpen = flags & 2;
        calls.push_back(std::move(call));
    }
}

// Runs action in a child process whose main thread reports each of its
// system calls to a second thread (seccomp user notification), which looks
// at the call's arguments and the files its descriptor names while the
// caller waits, then lets the call go on, or fails it or kills the process
// where one of faults says. The kernel's own filter actions can only match
// a call's number and arguments; the second thread can count and look.
// Nothing when the system does not let the child install the filter. Works
// without root: the child only sets no_new_privs.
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
            const CallFault* after = nullptr;  // a fault whose action waits for the call after its own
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
                    const SeenCall call = LookAtCall(request->data, static_cast<pid_t>(request->pid));
                    if (!SendCall(callsPipe[1], call)) ::_exit(5);
                    const int occurrence = seen[number]++;
                    if (after != nullptr) {
                        after->first(call);
                        after = nullptr;
                    }
                    for (const CallFault& fault : faults) {
                        if (number != fault.number || occurrence != fault.occurrence) continue;
                        if (fault.afterTheCall && fault.first) {
                            after = &fault;
                            continue;
                        }
                        if (fault.first) fault.first(call);
                        if (fault.error == kCallGoesOn) continue;
                        if (fault.error == 0) {
                            ::kill(::getpid(), SIGKILL);
                            for (;;) ::pause();
                        }
                        // Linux releases the descriptor even when close is
                        // interrupted: so does the supervisor, so a retried
                        // close meets a descriptor that is no longer open.
                        if (number == SYS_close && fault.error == EINTR) ::close(static_cast<int>(call.args[0]));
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
    // Read both pipes to their ends: the calls first (the child writes them
    // while it runs), then the result.
    std::string callBytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(callsPipe[0], buffer, sizeof buffer)) > 0;) {
        callBytes.append(buffer, static_cast<std::size_t>(n));
    }
    run.seen = ReceiveCalls(callBytes);
    for (const SeenCall& call : run.seen) run.calls.push_back(call.number);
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
