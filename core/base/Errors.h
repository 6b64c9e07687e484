#pragma once
// Names in the form style: T a class (TFrmZep), Frm the one instance of a
// form (FrmZep), Edt an edit field (EdtL), E an exception class
// (EWriteError), w a field of a word-sized value, 16 bits originally (wXpos),
// 1 the first of its kind on a form (Image1, Timer1, Button1).
#include <cerrno>
#include <exception>
#include <string>
#include <utility>

#include "core/base/ShownName.h"

namespace zeptra {

// The error family the window shows in its error box. Messages are UTF-8.
// The message is kept whole: a converted text may hold a NUL byte, which
// what() alone would cut off.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Text that is not an integer.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& text) : Exception("'" + text + "' は整数ではありません") {}
};

// Why a file could not be read or written. Most failures are a system
// call's answer and keep its errno; a refusal that no call made has a name
// of its own instead (errno 0). Neither set: the call gave no reason (a
// write that took no bytes).
enum class FileRefusal {
    None,            // the errno says why
    ReadOnly,        // no write bit at all: read-only for everybody, root included
    HeldByAnother,   // another program holds a lock on the file
    NotRegularFile,  // a device, a FIFO or a socket where a file is read
};

struct FileCause {
    int Errno = 0;
    FileRefusal Refusal = FileRefusal::None;

    // The errno the failed call has just left.
    static FileCause FromErrno();
    static FileCause Of(FileRefusal refusal) { return {0, refusal}; }
};

inline FileCause FileCause::FromErrno() { return {errno, FileRefusal::None}; }

// A file that could not be read or written: the message the window shows,
// and the cause, which a command-line program words for itself.
class FileError : public Exception {
public:
    FileError(std::string message, FileCause cause) : Exception(std::move(message)), cause_(cause) {}
    const FileCause& Cause() const { return cause_; }

private:
    FileCause cause_;
};

// A file that cannot be opened for reading. The file is named as every
// message names one (core/base/ShownName.h).
class EFOpenError : public FileError {
public:
    EFOpenError(const std::string& path, FileCause cause)
        : FileError("ファイル " + ShownName(path) + " を開けません", cause) {}
};

// A file that cannot be created.
class EFCreateError : public FileError {
public:
    explicit EFCreateError(const std::string& path, FileCause cause = {})
        : FileError("ファイル " + ShownName(path) + " を作成できません", cause) {}
};

// Fewer bytes written than asked for.
class EWriteError : public FileError {
public:
    explicit EWriteError(FileCause cause = {}) : FileError("ストリームへの書き込みエラー", cause) {}
};

// The canvas bitmap cannot be created.
class EOutOfResources : public Exception {
public:
    EOutOfResources() : Exception("システム リソースが足りません") {}
};

}  // namespace zeptra
