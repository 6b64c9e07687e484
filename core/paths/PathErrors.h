#pragma once
#include <string>

#include "core/base/Errors.h"

namespace zeptra {

// An operation written wrongly: an unknown name, a missing value or a value
// that is not a number of the kind the operation takes. A usage error.
class PathArgumentError : public Exception {
public:
    using Exception::Exception;
};

// A result the point file cannot hold: a coordinate outside
// -32768..32767 or more than 32767 points. The message names the operation
// and, for a coordinate, the point.
class PathResultError : public Exception {
public:
    using Exception::Exception;
};

// "WHAT: the result has COUNT points, more than 32767".
inline PathResultError TooManyPointsError(const std::string& what, const std::string& count) {
    return PathResultError(what + ": the result has " + count + " points, more than 32767");
}

}  // namespace zeptra
