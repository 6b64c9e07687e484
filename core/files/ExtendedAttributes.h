#pragma once
// A file's extended attributes, which hold its ACLs: a save compares the old
// file's with the new one's before a rename would drop them.
#include <map>
#include <optional>
#include <string>

namespace zeptra {

// Names and values of a file's extended attributes (ACLs are kept in them).
// Empty where the file system has none; nothing when they cannot be read.
std::optional<std::map<std::string, std::string>> ExtendedAttributes(int fd);

}  // namespace zeptra
