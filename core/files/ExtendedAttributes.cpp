/*
 * Reads the attributes of an open descriptor into a map, so that ReplaceByRename can compare two
 * files with one !=. The names are listed first, then each value is fetched by name; one failure
 * discards the whole result, since a partial map could pass for equal.
 */
#include "core/files/ExtendedAttributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <vector>

namespace zeptra {

std::optional<std::map<std::string, std::string>> ExtendedAttributes(int fd) {
    std::map<std::string, std::string> attributes;
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) return attributes;
            return std::nullopt;
        }
        if (size == 0) return attributes;
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) return std::nullopt;  // ERANGE: it grew meanwhile
    }
    // Each name ends with a NUL: "user.a" and "user.bc" start at 0 and 7, and the loop stops at
    // 15.
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        std::string value;
        for (;;) {
            const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
            if (size < 0) return std::nullopt;
            value.resize(static_cast<std::size_t>(size));
            const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
            if (got >= 0) {
                // The value may have shrunk since its size was asked, so surplus bytes are cut
                // off.
                value.resize(static_cast<std::size_t>(got));
                break;
            }
            if (errno != ERANGE) return std::nullopt;
        }
        attributes.emplace(name, std::move(value));
    }
    return attributes;
}

}  // namespace zeptra
