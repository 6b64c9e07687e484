#pragma once
#include <stdexcept>
#include <string>

namespace zeptra {

// The error family the window shows in its error box. Messages are UTF-8.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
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
