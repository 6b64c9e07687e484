#pragma once
#include <optional>
#include <string>

#include "core/base/Errors.h"

namespace zeptra {

// Nothing when path names an existing entry that is not a directory; else
// why it names no file: stat's errno (ENOENT, EACCES, ...), or EISDIR for a
// directory.
std::optional<FileCause> WhyNoFile(const std::string& path);
// Reads the whole file under a shared, non-blocking advisory lock (without
// one on file systems that have no locks). Throws
// Exception when it cannot be opened, read, or another process holds it
// exclusively.
std::string ReadWholeFile(const std::string& path);
// Replaces the file's contents with data so that a failure leaves the old
// file byte for byte: a temporary file in the same folder, fsync, rename.
// Where a rename would change what the file is (other hard links, an owner
// or group this user cannot give, ACLs or extended attributes the new file
// would not have) or the folder may not be written, the file itself is
// rewritten: its space is reserved first, so a full disk still leaves it
// whole. Stale temporary files of earlier, interrupted saves of the same
// target are removed. Throws EFCreateError(path) when the file cannot be
// created (read-only, a folder of that name, an unwritable folder for a new
// file, another process holds a lock on it) and EWriteError when fewer bytes
// could be written.
void ReplaceFile(const std::string& path, const std::string& data);

}  // namespace zeptra
