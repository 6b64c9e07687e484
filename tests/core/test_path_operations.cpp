// zeptool's path edits as a user writes them: the operation words read by
// the parser, applied in order, and the points that come out, checked
// against points worked out by hand or by a small reference written here in
// another way than the program's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "RowName.h"
#include "core/canvas/CanvasExtent.h"
#include "core/paths/OperationList.h"
#include "core/paths/Path.h"
#include "core/paths/PathErrors.h"
#include "core/paths/PathOperations.h"

namespace zeptra {

void PrintTo(const PathPoint& p, std::ostream* out) { *out << "(" << p.X << ", " << p.Y << ")"; }

namespace {

using testing::PrintTo;
using Words = std::vector<std::string>;

// The first-run canvas: 320 x 240 inside a border of 30.
const CanvasExtent FirstRunPicture = CanvasExtentOf(30, 320, 240);

Path Edit(const Path& path, const Words& words, CanvasExtent picture = FirstRunPicture) {
    return ApplyOperations(path, ParseOperationList(words), picture);
}

// x = 0, 1, ..., n - 1 and y = 10 x: each point shows its own index.
Path Indexed(int n) {
    Path path;
    for (int i = 0; i < n; ++i) path.push_back({i, 10 * i});
    return path;
}

struct EditCase {
    std::string name;
    Path input;
    Words words;
    Path expected;
};

class EditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTest, GivesThePointsWorkedOutByHand) {
    const EditCase& c = GetParam();
    EXPECT_EQ(Edit(c.input, c.words), c.expected);
}

const Path Zigzag{{0, 0}, {3, 0}, {6, 3}, {9, 0}, {12, 0}};

// Halves away from zero, in integers.
int RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t magnitude = (2 * std::abs(numerator) + denominator) / (2 * denominator);
    return static_cast<int>(numerator < 0 ? -magnitude : magnitude);
}

// The points k STEP along a straight step of whole length, k = 0, 1, ...
// while k STEP <= length, STEP = numerator / denominator, worked out in
// integers, then the end when it differs from the last.
Path WholeRun(PathPoint from, PathPoint to, int length, int numerator, int denominator) {
    Path path;
    for (std::int64_t k = 0; k * numerator <= std::int64_t{length} * denominator; ++k) {
        const std::int64_t at = k * numerator, scale = std::int64_t{denominator} * length;
        path.push_back({from.X + RoundedQuotient((to.X - from.X) * at, scale),
                        from.Y + RoundedQuotient((to.Y - from.Y) * at, scale)});
    }
    if (!(path.back() == to)) path.push_back(to);
    return path;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, EditTest, ::testing::Values(
    EditCase{"reverse", {{1, 2}, {3, 4}, {5, 6}}, {"--reverse"}, {{5, 6}, {3, 4}, {1, 2}}},
    EditCase{"reverse empty", {}, {"--reverse"}, {}},

    EditCase{"slice from to", Indexed(5), {"--slice", "1:3"}, {{1, 10}, {2, 20}}},
    EditCase{"slice start left out", Indexed(5), {"--slice", ":2"}, {{0, 0}, {1, 10}}},
    EditCase{"slice end left out", Indexed(5), {"--slice", "3:"}, {{3, 30}, {4, 40}}},
    EditCase{"slice the last two", Indexed(5), {"--slice", "-2:"}, {{3, 30}, {4, 40}}},
    EditCase{"slice all but the last four", Indexed(5), {"--slice", ":-4"}, {{0, 0}}},
    EditCase{"slice both ends left out", Indexed(3), {"--slice", ":"}, Indexed(3)},
    EditCase{"slice ends clamped", Indexed(3), {"--slice", "-100:100"}, Indexed(3)},
    EditCase{"slice ends beyond 64 bits", Indexed(3), {"--slice=-99999999999999999999:99999999999999999999"}, Indexed(3)},
    EditCase{"slice from after to", Indexed(5), {"--slice", "4:2"}, {}},
    EditCase{"slice negative from after to", Indexed(5), {"--slice", "-1:-3"}, {}},

    EditCase{"every 3 ends on the last", Indexed(7), {"--every", "3"}, {{0, 0}, {3, 30}, {6, 60}}},
    EditCase{"every 4 adds the last", Indexed(7), {"--every", "4"}, {{0, 0}, {4, 40}, {6, 60}}},
    EditCase{"every 1 keeps all", Indexed(4), {"--every=1"}, Indexed(4)},
    EditCase{"every beyond the length", Indexed(7), {"--every", "99999999999999999999999"}, {{0, 0}, {6, 60}}},
    EditCase{"every on one point", {{5, 5}}, {"--every", "2"}, {{5, 5}}},
    EditCase{"every on two points", Indexed(2), {"--every", "2"}, Indexed(2)},

    EditCase{"shift", {{1, 2}, {-3, 4}}, {"--shift", "5,-3"}, {{6, -1}, {2, 1}}},
    EditCase{"shift onto both ends of the range", {{32760, -32760}}, {"--shift", "7,-8"}, {{32767, -32768}}},
    EditCase{"shift an empty path any distance", {}, {"--shift", "99999999999999999999,-99999999999999999999"}, {}},

    EditCase{"drop repeats", {{1, 1}, {1, 1}, {2, 2}, {1, 1}, {1, 1}, {1, 1}}, {"--drop-repeats"},
             {{1, 1}, {2, 2}, {1, 1}}},
    EditCase{"drop repeats keeps an equal point further back", {{1, 1}, {2, 2}, {1, 1}}, {"--drop-repeats"},
             {{1, 1}, {2, 2}, {1, 1}}},

    // (2, 1) lies exactly 1 from the segment: not more than 1.
    EditCase{"simplify at the tolerance", {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}}, {"--simplify", "1"},
             {{0, 0}, {4, 0}}},
    EditCase{"simplify below it", {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}}, {"--simplify", ".5"},
             {{0, 0}, {2, 1}, {4, 0}}},
    // (3, 3) and (7, 3) are both 3 away: the first stays, and (7, 3) is
    // then only 12 / sqrt(58) = 1.58 from (3, 3)-(10, 0).
    EditCase{"simplify keeps the first of equally far points", {{0, 0}, {3, 3}, {7, 3}, {10, 0}},
             {"--simplify", "2"}, {{0, 0}, {3, 3}, {10, 0}}},
    // 1 from the line through the ends, but sqrt(17) from the segment.
    EditCase{"simplify measures to the segment", {{0, 0}, {14, 1}, {10, 0}}, {"--simplify", "2"},
             {{0, 0}, {14, 1}, {10, 0}}},
    EditCase{"simplify a loop keeps the far point", {{0, 0}, {3, 4}, {0, 0}}, {"--simplify", "4.9"},
             {{0, 0}, {3, 4}, {0, 0}}},
    EditCase{"simplify a loop within the tolerance", {{0, 0}, {3, 4}, {0, 0}}, {"--simplify", "5."},
             {{0, 0}, {0, 0}}},
    EditCase{"simplify 0 drops points on a straight run", {{0, 0}, {1, 1}, {1, 1}, {2, 2}, {5, 2}},
             {"--simplify", "0"}, {{0, 0}, {2, 2}, {5, 2}}},
    EditCase{"simplify two points", {{0, 0}, {9, 9}}, {"--simplify", "0"}, {{0, 0}, {9, 9}}},
    // EPS is read exactly: (1, 1) is 1 away, (2, 0) exactly sqrt(2) away,
    // and the nearest doubles to both EPS are not below them.
    EditCase{"simplify EPS just below 1", {{0, 0}, {1, 1}, {2, 0}}, {"--simplify", "0.99999999999999999999"},
             {{0, 0}, {1, 1}, {2, 0}}},
    EditCase{"simplify EPS just below sqrt 2", {{0, 0}, {2, 0}, {2, 2}}, {"--simplify", "1.41421356237309504"},
             {{0, 0}, {2, 0}, {2, 2}}},
    EditCase{"simplify EPS just above sqrt 2", {{0, 0}, {2, 0}, {2, 2}}, {"--simplify", "1.41421356237309505"},
             {{0, 0}, {2, 2}}},
    EditCase{"simplify EPS beyond a double", {{0, 0}, {30000, 30000}, {0, 1}}, {"--simplify", "1" + std::string(400, '0')},
             {{0, 0}, {0, 1}}},
    EditCase{"simplify EPS of many zeros", {{0, 0}, {0, 1}, {0, 0}}, {"--simplify", "0." + std::string(400, '0') + "1"},
             {{0, 0}, {0, 1}, {0, 0}}},

    // 2.5 and 7.5 round away from zero.
    EditCase{"resample a straight run", {{0, 0}, {10, 0}}, {"--resample", "2.5"},
             {{0, 0}, {3, 0}, {5, 0}, {8, 0}, {10, 0}}},
    EditCase{"resample ends with the last point", {{0, 0}, {10, 0}}, {"--resample", "3"},
             {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {10, 0}}},
    EditCase{"resample a diagonal", {{0, 0}, {30, 40}}, {"--resample", "10"},
             {{0, 0}, {6, 8}, {12, 16}, {18, 24}, {24, 32}, {30, 40}}},
    EditCase{"resample round a corner", {{0, 0}, {4, 0}, {4, 4}}, {"--resample", "3"},
             {{0, 0}, {3, 0}, {4, 2}, {4, 4}}},
    EditCase{"resample skips zero-length steps", {{0, 0}, {0, 0}, {4, 0}, {4, 0}}, {"--resample", "2"},
             {{0, 0}, {2, 0}, {4, 0}}},
    EditCase{"resample rounds halves away from zero", {{0, 0}, {-3, 0}}, {"--resample", "1.5"},
             {{0, 0}, {-2, 0}, {-3, 0}}},
    EditCase{"resample a resting point", {{5, 5}, {5, 5}}, {"--resample", "1"}, {{5, 5}}},
    // 45 x 0.7 is 31.5 exactly, which rounds to 32, the last point: 46
    // points, not 47 (in doubles 45 x 0.7 is 31.499999999999996).
    EditCase{"resample 0.7 lands on the half", {{0, 0}, {32, 0}}, {"--resample", "0.7"},
             WholeRun({0, 0}, {32, 0}, 32, 7, 10)},
    EditCase{"resample 1.1 lands on the halves", {{0, 0}, {-40, 0}}, {"--resample", "1.1"},
             WholeRun({0, 0}, {-40, 0}, 40, 11, 10)},
    // Length 156: point 39 at 128.7 is at x = 9 + 60 x 128.7 / 156 = 58.5.
    EditCase{"resample 3.3 along a whole diagonal", {{9, 10}, {69, 154}}, {"--resample", "3.3"},
             WholeRun({9, 10}, {69, 154}, 156, 33, 10)},
    // 3-4-5 steps: x = 0.6 a and y = 0.8 a, halves at a = 2.5 and 7.5.
    EditCase{"resample 3-4-5 steps", {{0, 0}, {3, 4}, {6, 8}}, {"--resample", "2.5"},
             {{0, 0}, {2, 2}, {3, 4}, {5, 6}, {6, 8}}},
    // Positions a hair from a half, where only exact arithmetic can tell
    // the side: sqrt(2) / 2 = 0.7071067811865475244008..., so point 1 lies
    // just before or just past the middle of the diagonal; and sqrt(2) + 0.5
    // = 1.9142135623730950488016... puts it a hair either side of y = 1.5 on
    // the step after the diagonal.
    EditCase{"resample a hair before the middle of a diagonal", {{0, 0}, {1, 1}},
             {"--resample", "0.70710678118654752440"}, {{0, 0}, {0, 0}, {1, 1}}},
    EditCase{"resample a hair past the middle of a diagonal", {{0, 0}, {1, 1}},
             {"--resample", "0.70710678118654752441"}, {{0, 0}, {1, 1}}},
    EditCase{"resample a hair before a half after a diagonal", {{0, 0}, {1, 1}, {1, 2}},
             {"--resample", "1.91421356237309504880"}, {{0, 0}, {1, 1}, {1, 2}}},
    EditCase{"resample a hair past a half after a diagonal", {{0, 0}, {1, 1}, {1, 2}},
             {"--resample", "1.91421356237309504881"}, {{0, 0}, {1, 2}}},
    EditCase{"resample a step longer than the path", {{0, 0}, {3, 4}}, {"--resample", "100"}, {{0, 0}, {3, 4}}},

    // Means of 3: x 3, 6, 9; y 1/3 and 3/3 round to 0 and 1.
    EditCase{"smooth 1", Zigzag, {"--smooth", "1"}, {{0, 0}, {3, 1}, {6, 1}, {9, 1}, {12, 0}}},
    // The middle point takes 5 points (y 3/5 = 0.6 rounds to 1), the others
    // as many as their end allows.
    EditCase{"smooth 2", Zigzag, {"--smooth", "2"}, {{0, 0}, {3, 1}, {6, 1}, {9, 1}, {12, 0}}},
    EditCase{"smooth 2 of a spike", {{0, 0}, {0, 0}, {0, 10}, {0, 0}, {0, 0}}, {"--smooth", "2"},
             {{0, 0}, {0, 3}, {0, 2}, {0, 3}, {0, 0}}},
    EditCase{"smooth negative means", {{0, 0}, {-2, -1}, {0, 0}}, {"--smooth", "1"}, {{0, 0}, {-1, 0}, {0, 0}}},
    EditCase{"smooth keeps both ends", {{0, 0}, {9, 9}, {0, 3}}, {"--smooth", "99999999999999999999"},
             {{0, 0}, {3, 4}, {0, 3}}},

    EditCase{"close", {{1, 1}, {5, 5}}, {"--close"}, {{1, 1}, {5, 5}, {1, 1}}},
    EditCase{"close a closed path", {{1, 1}, {5, 5}, {1, 1}}, {"--close"}, {{1, 1}, {5, 5}, {1, 1}}},
    EditCase{"close one point", {{1, 1}}, {"--close"}, {{1, 1}}},

    // The first-run picture is 380 x 300.
    EditCase{"clip", {{0, 0}, {-1, 5}, {379, 299}, {380, 0}, {0, 300}, {5, -1}, {100, 100}}, {"--clip"},
             {{0, 0}, {379, 299}, {100, 100}}},

    EditCase{"every operation on an empty path", {},
             {"--reverse", "--slice", "1:", "--every", "2", "--shift", "1,1", "--drop-repeats", "--simplify", "1",
              "--resample", "1", "--smooth", "1", "--close", "--clip"},
             {}},
    EditCase{"reverse then slice", Indexed(5), {"--reverse", "--slice", ":2"}, {{4, 40}, {3, 30}}},
    EditCase{"slice then reverse", Indexed(5), {"--slice", ":2", "--reverse"}, {{1, 10}, {0, 0}}},
    EditCase{"shift out, then clip", {{370, 10}, {375, 20}, {0, 0}}, {"--shift=5,0", "--clip"}, {{375, 10}, {5, 0}}},
    // A hand that rested twice, then drew a straight run with a wobble.
    EditCase{"drop repeats, simplify, resample, close",
             {{0, 0}, {0, 0}, {5, 1}, {10, 0}, {10, 0}, {10, 6}}, {"--drop-repeats", "--simplify", "1.5",
              "--resample", "4", "--close"},
             {{0, 0}, {4, 0}, {8, 0}, {10, 2}, {10, 6}, {0, 0}}}
), testing::ByRowName());
// clang-format on

// Refusals: which message. Nothing is half applied; the caller gets no path.
struct RefusalCase {
    std::string name;
    Words words;
    std::string message;
};

class ArgumentRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ArgumentRefusalTest, NamesTheOperationAndTheValue) {
    const RefusalCase& c = GetParam();
    try {
        ParseOperationList(c.words);
        ADD_FAILURE() << "accepted";
    } catch (const PathArgumentError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

const std::string EveryN = "--every takes a whole number N of 1 or more, not '";
const std::string SmoothN = "--smooth takes a whole number N of 1 or more, not '";
const std::string Eps = "--simplify takes a tolerance EPS of 0 or more pixels, written with a dot (such as 1.5), not '";
const std::string Step = "--resample takes a STEP above 0 pixels, written with a dot (such as 2.5), not '";
const std::string DxDy = "--shift takes DX,DY, two integers (such as 5,-3), not '";
const std::string FromTo =
    "--slice takes FROM:TO, two integers either of which may be left out (such as 10:-5 or -20:), not '";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ArgumentRefusalTest, ::testing::Values(
    RefusalCase{"every 0", {"--every", "0"}, EveryN + "0'"},
    RefusalCase{"every a fraction", {"--every", "1.5"}, EveryN + "1.5'"},
    RefusalCase{"every with a plus", {"--every", "+2"}, EveryN + "+2'"},
    RefusalCase{"every empty", {"--every="}, EveryN + "'"},
    RefusalCase{"every with a blank", {"--every", " 2"}, EveryN + " 2'"},
    RefusalCase{"smooth negative", {"--smooth", "-1"}, SmoothN + "-1'"},
    RefusalCase{"simplify with a decimal comma", {"--simplify", "1,5"}, Eps + "1,5'"},
    RefusalCase{"simplify negative", {"--simplify", "-1"}, Eps + "-1'"},
    RefusalCase{"simplify infinite", {"--simplify", "inf"}, Eps + "inf'"},
    RefusalCase{"simplify not a number", {"--simplify", "nan"}, Eps + "nan'"},
    RefusalCase{"simplify with an exponent", {"--simplify", "1e3"}, Eps + "1e3'"},
    RefusalCase{"simplify two dots", {"--simplify", "1.2.3"}, Eps + "1.2.3'"},
    RefusalCase{"resample 0", {"--resample", "0"}, Step + "0'"},
    RefusalCase{"resample 0.0", {"--resample", "0.0"}, Step + "0.0'"},
    RefusalCase{"resample a dot alone", {"--resample", "."}, Step + ".'"},
    RefusalCase{"shift one number", {"--shift", "5"}, DxDy + "5'"},
    RefusalCase{"shift without DY", {"--shift", "5,"}, DxDy + "5,'"},
    RefusalCase{"shift a fraction", {"--shift", "1.5,2"}, DxDy + "1.5,2'"},
    RefusalCase{"shift three numbers", {"--shift", "1,2,3"}, DxDy + "1,2,3'"},
    RefusalCase{"slice without a colon", {"--slice", "5"}, FromTo + "5'"},
    RefusalCase{"slice of words", {"--slice", "a:b"}, FromTo + "a:b'"},
    RefusalCase{"slice with a step", {"--slice", "1:2:3"}, FromTo + "1:2:3'"},
    RefusalCase{"a control byte is shown as ?", {"--every", "2\n"}, EveryN + "2?'"},
    RefusalCase{"value missing", {"--reverse", "--every"}, "--every needs a value"},
    RefusalCase{"value where none is taken", {"--reverse=1"}, "--reverse takes no value"},
    RefusalCase{"unknown operation", {"--bogus"}, "unknown operation '--bogus'"},
    RefusalCase{"a word without dashes", {"reverse"}, "unknown operation 'reverse'"},
    RefusalCase{"a prefix of an operation", {"--rev"}, "unknown operation '--rev'"}
), testing::ByRowName());
// clang-format on

struct ResultRefusalCase {
    std::string name;
    Path input;
    Words words;
    std::string message;
};

class ResultRefusalTest : public ::testing::TestWithParam<ResultRefusalCase> {};

TEST_P(ResultRefusalTest, NamesTheOperationAndThePoint) {
    const ResultRefusalCase& c = GetParam();
    try {
        Edit(c.input, c.words);
        ADD_FAILURE() << "accepted";
    } catch (const PathResultError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

Path FullRun(int n = 32767) {
    Path path;
    for (int i = 0; i < n; ++i) path.push_back({i % 300, i / 300});
    return path;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ResultRefusalTest, ::testing::Values(
    ResultRefusalCase{"shift past the highest x", {{0, 0}, {32767, 5}}, {"--shift", "1,0"},
                      "--shift 1,0 moves point 1 (32767, 5) outside -32768..32767"},
    ResultRefusalCase{"shift past the lowest y", {{0, -32768}}, {"--shift", "0,-1"},
                      "--shift 0,-1 moves point 0 (0, -32768) outside -32768..32767"},
    ResultRefusalCase{"shift beyond 64 bits", {{-1, 0}}, {"--shift", "-99999999999999999999,0"},
                      "--shift -99999999999999999999,0 moves point 0 (-1, 0) outside -32768..32767"},
    // The second shift names the operation that failed, not the first.
    ResultRefusalCase{"the failing operation of a chain", {{0, 0}}, {"--shift", "30000,0", "--shift=3000,0"},
                      "--shift 3000,0 moves point 0 (30000, 0) outside -32768..32767"},
    ResultRefusalCase{"close a full path", FullRun(), {"--close"},
                      "--close: the result has 32768 points, more than 32767"},
    ResultRefusalCase{"resample to too many points", {{0, 0}, {30000, 0}}, {"--resample", "0.5"},
                      "--resample 0.5: the result has 60001 points, more than 32767"},
    ResultRefusalCase{"resample to millions of points", {{-32768, 0}, {32767, 0}}, {"--resample", "0.25"},
                      "--resample 0.25: the result has 262141 points, more than 32767"},
    ResultRefusalCase{"resample with the smallest step", {{0, 0}, {1, 0}}, {"--resample", "0." + std::string(400, '0') + "1"},
                      "--resample 0." + std::string(38, '0') + "...: the result would have far more than 32767 points"}
), testing::ByRowName());
// clang-format on

TEST(EditLimits, AFullPathStaysFull) {
    const Path full = FullRun();
    EXPECT_EQ(Edit(full, {"--reverse", "--reverse"}), full);
    EXPECT_EQ(Joined({full}).size(), 32767u);
    // A full path that ends where it starts is already closed.
    Path loop = full;
    loop.back() = loop.front();
    EXPECT_EQ(Edit(loop, {"--close"}), loop);
}

TEST(EditLimits, ResampleRowsWorkedOutByHand) {
    // The rows above in figures a reader can check: 46 points for 0.7, and
    // point 39 of the diagonal.
    EXPECT_EQ(Edit({{0, 0}, {32, 0}}, {"--resample", "0.7"}).size(), 46u);
    EXPECT_EQ(Edit({{9, 10}, {69, 154}}, {"--resample", "3.3"})[39], (PathPoint{59, 129}));
}

TEST(EditLimits, ResampleAddsUpNoError) {
    // 30000 steps of 0.1 along a straight run: point k is at k / 10,
    // rounded with halves up. Adding 0.1 up would drift below the halves.
    const Path run{{0, 0}, {3000, 0}};
    Path expected;
    for (int k = 0; k <= 30000; ++k) expected.push_back({(k + 5) / 10, 0});
    EXPECT_EQ(Edit(run, {"--resample", "0.1"}), expected);
}

TEST(Join, PutsThePathsOneAfterTheOther) {
    EXPECT_EQ(Joined({{{1, 1}}, {}, {{2, 2}, {3, 3}}}), (Path{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(Joined({}), Path{});
    try {
        Joined({FullRun(), Path{{0, 0}}});
        ADD_FAILURE() << "accepted";
    } catch (const PathResultError& error) {
        EXPECT_EQ(error.Message(), "join: the result has 32768 points, more than 32767");
    }
}

// References written apart from the program: the plain recursion of the
// simplification, which scans every span, with squared distances as exact
// fractions by another formula (|AP|^2 - (AP.AB)^2 / |AB|^2 inside the
// segment); the model of the resampling lives in tests/tool/edit_oracle.py, in exact arithmetic.
__extension__ typedef __int128 Wide;
struct Exact {
    Wide num, den;  // den > 0
};
bool Greater(Exact a, Exact b) { return a.num * b.den > b.num * a.den; }

Exact SquaredToSegment(PathPoint p, PathPoint a, PathPoint b) {
    const Wide abx = b.X - a.X, aby = b.Y - a.Y, apx = p.X - a.X, apy = p.Y - a.Y;
    const Wide dot = apx * abx + apy * aby, len2 = abx * abx + aby * aby, ap2 = apx * apx + apy * apy;
    if (len2 == 0 || dot <= 0) return {ap2, 1};
    if (dot >= len2) return {(p.X - b.X) * Wide{p.X - b.X} + (p.Y - b.Y) * Wide{p.Y - b.Y}, 1};
    return {ap2 * len2 - dot * dot, len2};
}

// eps = epsNum / epsDen.
void ReferenceSimplify(const Path& path, std::size_t a, std::size_t b, Exact eps2, std::vector<bool>& kept) {
    if (b - a < 2) return;
    Exact most{-1, 1};
    std::size_t at = a;
    for (std::size_t i = a + 1; i < b; ++i) {
        const Exact d = SquaredToSegment(path[i], path[a], path[b]);
        if (Greater(d, most)) {
            most = d;
            at = i;
        }
    }
    if (Greater(most, eps2)) {
        kept[at] = true;
        ReferenceSimplify(path, a, at, eps2, kept);
        ReferenceSimplify(path, at, b, eps2, kept);
    }
}

Path ReferenceSimplified(const Path& path, std::int64_t epsTenths) {
    if (path.size() <= 2) return path;
    std::vector<bool> kept(path.size(), false);
    kept.front() = kept.back() = true;
    ReferenceSimplify(path, 0, path.size() - 1, {Wide{epsTenths} * epsTenths, 100}, kept);
    Path expected;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (kept[i]) expected.push_back(path[i]);
    return expected;
}

// A hand-drawn stroke: a slow curve with jitter of a pixel or two and rests.
Path JitteryStroke(unsigned seed, int n) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> jitter(-2, 2);
    Path path;
    for (int i = 0; i < n; ++i) {
        const double a = i * 0.05;
        path.push_back({static_cast<std::int32_t>(150 + 100 * std::cos(a) + jitter(random)),
                        static_cast<std::int32_t>(120 + 80 * std::sin(1.5 * a) + jitter(random))});
        if (i % 17 == 0) path.push_back(path.back());
    }
    return path;
}

// Paths that make the search for the farthest point work: random ones,
// random ones on a small grid (many equally far points), and those that
// split one point off at a time.
std::vector<std::pair<std::string, Path>> HardPaths() {
    std::vector<std::pair<std::string, Path>> paths;
    for (unsigned seed : {1u, 2u, 3u}) paths.push_back({"stroke " + std::to_string(seed), JitteryStroke(seed, 1500)});
    std::mt19937 random(11);
    for (int grid : {3, 8, 40000}) {
        std::uniform_int_distribution<int> coordinate(-grid, grid);
        for (int round = 0; round < 4; ++round) {
            Path path;
            for (int i = 0; i < 700; ++i) path.push_back({coordinate(random) % 32768, coordinate(random) % 32768});
            paths.push_back({"random on " + std::to_string(grid), path});
        }
    }
    Path growing, even, extremes, spiral, walk;
    for (int i = 0; i < 2000; ++i) {
        growing.push_back({i, i % 2 == 0 ? i : -i});
        even.push_back({i, i % 2 == 0 ? 1 : -1});
        extremes.push_back({i % 2 == 0 ? 0 : 32767, 2 * i - 32768});
        const double a = i * 0.05, r = 1 + i * 0.5;
        spiral.push_back({static_cast<std::int32_t>(r * std::cos(a)), static_cast<std::int32_t>(r * std::sin(a))});
    }
    std::uniform_int_distribution<int> stepOf(-3, 3);
    walk.push_back({0, 0});
    for (int i = 0; i < 2000; ++i) walk.push_back({walk.back().X + stepOf(random), walk.back().Y + stepOf(random)});
    paths.push_back({"growing zigzag", growing});
    paths.push_back({"even zigzag", even});
    paths.push_back({"alternating extremes", extremes});
    paths.push_back({"spiral", spiral});
    paths.push_back({"random walk", walk});
    return paths;
}

TEST(EditReference, SimplifyAgreesWithThePlainRecursion) {
    for (const auto& [name, path] : HardPaths()) {
        for (std::int64_t tenths : {0, 5, 10, 15, 20, 40, 200, 100000}) {
            const std::string eps = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
            EXPECT_EQ(Edit(path, {"--simplify", eps}), ReferenceSimplified(path, tenths)) << name << ", eps " << eps;
        }
    }
}

TEST(EditReference, ResampledStepsAreEvenOnAStraightRun) {
    // Every step of the result is the step asked for, give or take the
    // rounding of both of its ends.
    const Path out = Edit({{0, 0}, {100, 0}, {100, 100}}, {"--resample", "5"});
    ASSERT_EQ(out.size(), 41u);
    for (std::size_t i = 1; i < out.size(); ++i)
        EXPECT_NEAR(std::hypot(double(out[i].X - out[i - 1].X), double(out[i].Y - out[i - 1].Y)), 5.0, 1.5);
}

}  // namespace
}  // namespace zeptra
