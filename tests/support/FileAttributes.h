#pragma once
// The extended attributes of a file (ACLs among them), read and made with
// the system calls, for the tests of what a save keeps.
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/xattr.h>

#include <cstdint>
#include <map>
#include <string>

namespace testfiles {

// The extended attributes of a file, ACLs among them: name and value.
inline std::map<std::string, std::string> AttributesOf(const std::string& path) {
    std::map<std::string, std::string> attributes;
    std::string names(4096, '\0');
    const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
    for (std::size_t at = 0; size > 0 && at < static_cast<std::size_t>(size);) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        std::string value(4096, '\0');
        const ssize_t length = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        attributes[name] = value;
    }
    return attributes;
}

// An ACL that also gives one more user the rights perm, in the kernel's
// xattr form: a header, then entries sorted by tag. The same form serves as
// a folder's default ACL.
inline std::string AccessAclFor(std::uint32_t user, std::uint16_t perm) {
    std::string acl;
    const auto put16 = [&](std::uint16_t v) { acl.append(reinterpret_cast<const char*>(&v), 2); };
    const auto put32 = [&](std::uint32_t v) { acl.append(reinterpret_cast<const char*>(&v), 4); };
    put32(POSIX_ACL_XATTR_VERSION);
    constexpr auto kNoId = static_cast<std::uint32_t>(ACL_UNDEFINED_ID);
    const struct {
        std::uint16_t tag, perm;
        std::uint32_t id;
    } entries[] = {
        {ACL_USER_OBJ, 6, kNoId}, {ACL_USER, perm, user}, {ACL_GROUP_OBJ, 4, kNoId},
        {ACL_MASK, 6, kNoId},     {ACL_OTHER, 4, kNoId},
    };
    for (const auto& e : entries) {
        put16(e.tag);
        put16(e.perm);
        put32(e.id);
    }
    return acl;
}

// Lets the user "nobody" read and write.
inline std::string AccessAclForNobody() { return AccessAclFor(65534, 6); }

}  // namespace testfiles
