#pragma once
#include <string>
#include <vector>

namespace zeptool {

// Where every command writes its result, so that each one takes "-o -" as
// standard output and never writes over its own input.

// How messages name an output: "standard output" for "-", else the name as
// every message shows one (core/base/ShownName.h).
std::string ShownOutputName(const std::string& path);

// Throws CommandError when output is the same file as one of the inputs
// (same device and inode: another spelling, a symbolic link or a hard link
// all count), so that the input can be refused before anything is written.
// "-" stands for standard input or standard output.
void RefuseOutputOverInput(const std::string& output, const std::vector<std::string>& inputs);

// Throws CommandError when output is "-" and standard output is a
// terminal, as gzip refuses to write compressed data there: binary bytes
// would only garble the screen. what names the data ("a PNG image").
void RefuseBinaryOnTerminal(const std::string& output, const std::string& what);

// Writes data to standard output for "-", byte for byte, else replaces the
// file through the core's safe replacement: a failure leaves an existing
// file byte for byte. Throws CommandError with the system's reason.
void WriteOutput(const std::string& path, const std::string& data);

}  // namespace zeptool
