#pragma once
#include <exception>
#include <string>
#include <utility>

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
    explicit EConvertError(const std::string& text)
        : Exception("'" + text + "' は整数ではありません") {}
};

// A file that cannot be created.
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& path)
        : Exception("ファイル " + path + " を作成できません") {}
};

// Fewer bytes written than asked for.
class EWriteError : public Exception {
public:
    EWriteError() : Exception("ストリームへの書き込みエラー") {}
};

// The canvas bitmap cannot be created.
class EOutOfResources : public Exception {
public:
    EOutOfResources() : Exception("システム リソースが足りません") {}
};

}  // namespace zeptra
