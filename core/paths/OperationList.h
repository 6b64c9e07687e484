#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/paths/ArgumentNumbers.h"

namespace zeptra {

enum class OperationKind { Reverse, Slice, Every, Shift, DropRepeats, Simplify, Resample, Smooth, Close, Clip };

// One edit of a path, as "zeptool edit" was asked for it.
struct Operation {
    OperationKind Kind = OperationKind::Reverse;
    // The operation as written ("--shift 5,-3"), for messages.
    std::string Text;
    // --slice: either end may be left out; negative counts from the end.
    std::optional<std::int64_t> From;
    std::optional<std::int64_t> To;
    // --every N, --smooth N: 1 or more.
    std::int64_t N = 1;
    // --shift DX,DY.
    std::int64_t Dx = 0;
    std::int64_t Dy = 0;
    // --simplify EPS (0 or more), --resample STEP (above 0), in pixels,
    // exactly as written.
    Decimal Distance;
};

// The operations in the order written. Each is "--name" alone or, for those
// that take a value, "--name VALUE" or "--name=VALUE":
//   --reverse  --slice FROM:TO  --every N  --shift DX,DY  --drop-repeats
//   --simplify EPS  --resample STEP  --smooth N  --close  --clip
// Numbers are read the same in every locale (core/paths/ArgumentNumbers.h).
// Throws PathArgumentError with one line for an unknown word, a missing
// value or a value of the wrong kind. An empty list gives an empty result.
std::vector<Operation> ParseOperationList(const std::vector<std::string>& arguments);

// Whether the word starts one of the operations above (with or without
// "=VALUE"), for a command line that sorts its words.
bool IsOperationName(const std::string& argument);
// Whether that operation takes a value as its next word.
bool OperationTakesValue(const std::string& argument);
// Every operation's word ("--reverse", ...), in the order above, for the
// usage text, a near-miss hint and the completion's check.
std::vector<std::string> OperationNames();

}  // namespace zeptra
