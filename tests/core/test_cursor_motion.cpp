// Cursor motion in the key modes: how far the cursor goes per tick, which
// ticks leave a dot, and what the joystick and the keys contribute.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FakeDevices.h"
#include "FakeRecorderWindow.h"
#include "RowName.h"
#include "core/base/Errors.h"
#include "core/recorder/CursorMotion.h"
#include "core/recorder/JoystickRules.h"
#include "core/recorder/PointRules.h"
#include "core/recorder/RecorderState.h"

namespace zeptra {
namespace {

using testing::FakeJoystick;
using testing::FakeKeyboard;
using testing::FakeRecorderWindow;
using testing::PrintTo;
using Point = std::pair<std::int32_t, std::int32_t>;
using Keys = std::set<VirtualKey>;
// Drives the recorder's motion tick with a fake window, keyboard and joystick, and compares the
// cursor's steps, the dots, the title and the close requests with values worked out by hand. A
// shared fixture owns the state and the fakes, and its Tick runs one tick and returns the distance
// gone. Tables of rows cover the two laws of motion, the joystick's limits, the held directions
// and Escape. Single tests then follow state that lasts from tick to tick, such as velocity or a
// joystick that drops out. Joystick limits exist after DetectJoystick has run, so tests that steer
// by stick call it before the first tick.
constexpr auto Up = VirtualKey::Up;
constexpr auto Down = VirtualKey::Down;
constexpr auto Left = VirtualKey::Left;
constexpr auto Right = VirtualKey::Right;
constexpr auto Escape = VirtualKey::Escape;

// The cursor's 32-bit arithmetic wraps; so does the test's.
std::int32_t WrappedDifference(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined in C++, so the subtraction is done unsigned. In
    // FixedWrapsAround the cursor goes from 100 to -2147483549, and the difference still comes out
    // as INT_MAX.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The counterpart of WrappedDifference: it adds an expected step to a position, so the expected
// dots wrap just as the cursor does.
std::int32_t WrappedSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// A recorder in a key mode with the cursor at (100, 100) and no joystick.
class MotionFixture : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no velocity, dot or held key carries over.
    // Starting away from 0 makes a position distinguishable from a step.
    MotionFixture() {
        s.InputMode = ModeKeyFixed;
        s.CursorX = 100;
        s.CursorY = 100;
    }
    // One tick; returns how far the cursor went.
    Point Tick() {
        // Copied before the tick, because MotionTick changes the cursor in place. If the tick
        // throws, no step is returned, and the tests read the cursor from the state instead.
        const Point before{s.CursorX, s.CursorY};
        MotionTick(s, w, keys, joystick);
        return {WrappedDifference(s.CursorX, before.first), WrappedDifference(s.CursorY, before.second)};
    }
    RecorderState s;
    FakeRecorderWindow w;
    FakeKeyboard keys;
    FakeJoystick joystick;
};

// ---- the two laws, driven by the keyboard --------------------------------

struct LawCase {
    const char* name;
    InputMode mode;
    // The bound on speed under inertia, but the step itself under the fixed law, sign included: -3
    // with Right held moves the cursor 3 to the left.
    std::int32_t maxSpeed;
    std::int32_t velocityX, velocityY;  // before the first tick
    Keys held;
    // The length of this list also sets how many ticks the test runs, so a row that expects no
    // movement still needs its {0, 0} entries.
    std::vector<Point> steps;  // the cursor's move on each tick
};

// MotionFixture is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class LawTest : public MotionFixture, public ::testing::WithParamInterface<LawCase> {};

// Under inertia a held key adds 2 while the velocity is below the bound, friction then takes 1,
// and the cursor moves by the result. With bound 8, velocity 7 becomes 9 and then 8; at 8 nothing
// is added and friction leaves 7, hence the alternation. With Up and Down held at 8, Up gives 6,
// Down gives 8 again and friction 7.
TEST_P(LawTest, MovesTheCursorAndDotsEveryTickThatMoved) {
    const LawCase& c = GetParam();
    s.InputMode = c.mode;
    s.MaxSpeed = c.maxSpeed;
    s.VelocityX = c.velocityX;
    s.VelocityY = c.velocityY;
    keys.held = c.held;

    std::vector<Point> steps;
    std::vector<Point> expectedDots;
    // Must equal the fixture's starting position, since the expected dots are built up from here.
    Point cursor{100, 100};
    for (const Point& step : c.steps) {
        steps.push_back(Tick());
        // The expected cursor follows the row's steps rather than the measured ones, so a wrong
        // move shows up in the dots as well.
        cursor = {WrappedSum(cursor.first, step.first), WrappedSum(cursor.second, step.second)};
        // A tick without movement leaves no dot: InertiaCoastsToRest runs nine ticks but expects
        // seven dots, the last at (128, 100).
        if (step != Point{0, 0}) expectedDots.push_back(cursor);
    }

    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(w.stamps, expectedDots);
    EXPECT_EQ(s.PointStore.Count(), static_cast<int>(expectedDots.size()));
    // The title gives the number of points and the last position, here "zeptra - 7 (128:100)" for
    // InertiaCoastsToRest. Until a dot is made it stays plain "zeptra".
    const std::string expectedTitle = expectedDots.empty() ? "zeptra"
                                                           : "zeptra - " + std::to_string(expectedDots.size()) + " (" +
                                                                 std::to_string(cursor.first) + ":" +
                                                                 std::to_string(cursor.second) + ")";
    EXPECT_EQ(w.Title(), expectedTitle);
    EXPECT_EQ(w.closeRequests, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CursorMotion, LawTest,
    ::testing::Values(
        LawCase{"InertiaFromRest", ModeKeyInertia, 8, 0, 0, {Right},
                {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {7, 0}, {8, 0}, {7, 0}, {8, 0}}},
        LawCase{"InertiaUpFromRest", ModeKeyInertia, 8, 0, 0, {Up}, {{0, -1}, {0, -2}, {0, -3}}},
        LawCase{"InertiaDiagonal", ModeKeyInertia, 8, 0, 0, {Left, Down}, {{-1, 1}, {-2, 2}}},
        // The bound is tested before adding 2, so an odd bound alternates.
        LawCase{"InertiaOddBound", ModeKeyInertia, 5, 0, 0, {Right},
                {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {4, 0}, {5, 0}, {4, 0}}},
        LawCase{"InertiaCoastsToRest", ModeKeyInertia, 8, 8, 0, {},
                {{7, 0}, {6, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 0}}},
        LawCase{"InertiaCoastsUp", ModeKeyInertia, 8, 0, -3, {}, {{0, -2}, {0, -1}, {0, 0}}},
        // A velocity above the bound (set under a larger MaxSpeed) only decays.
        LawCase{"InertiaAboveBoundDecays", ModeKeyInertia, 8, 20, 0, {Right}, {{19, 0}, {18, 0}}},
        // Up is refused at the bound, down adds 2, friction takes 1.
        LawCase{"InertiaUpDownAtMinus8", ModeKeyInertia, 8, 0, -8, {Up, Down}, {{0, -5}}},
        LawCase{"InertiaUpDownAtPlus8", ModeKeyInertia, 8, 0, 8, {Up, Down}, {{0, 7}}},
        LawCase{"InertiaLeftRightAtMinus8", ModeKeyInertia, 8, -8, 0, {Left, Right}, {{-5, 0}}},
        LawCase{"InertiaLeftRightAtPlus8", ModeKeyInertia, 8, 8, 0, {Left, Right}, {{7, 0}}},
        LawCase{"InertiaOppositeFromRestCancel", ModeKeyInertia, 8, 0, 0, {Up, Down, Left, Right},
                {{0, 0}, {0, 0}, {0, 0}}},
        LawCase{"InertiaMaxSpeedZero", ModeKeyInertia, 0, 0, 0, {Right, Down}, {{0, 0}, {0, 0}}},
        LawCase{"InertiaMaxSpeedNegative", ModeKeyInertia, -4, 0, 0, {Left, Up}, {{0, 0}, {0, 0}}},
        LawCase{"FixedRight", ModeKeyFixed, 8, 0, 0, {Right}, {{8, 0}, {8, 0}, {8, 0}}},
        LawCase{"FixedDiagonal", ModeKeyFixed, 8, 0, 0, {Up, Left}, {{-8, -8}, {-8, -8}}},
        LawCase{"FixedOppositeCancel", ModeKeyFixed, 8, 0, 0, {Left, Right}, {{0, 0}, {0, 0}}},
        LawCase{"FixedMaxSpeedZero", ModeKeyFixed, 0, 0, 0, {Down}, {{0, 0}}},
        LawCase{"FixedMaxSpeedNegativeGoesBackwards", ModeKeyFixed, -3, 0, 0, {Right, Down}, {{-3, -3}}},
        // Fixed steps ignore a stored velocity: no coasting.
        LawCase{"FixedDoesNotCoast", ModeKeyFixed, 8, 8, -8, {}, {{0, 0}, {0, 0}}},
        LawCase{"FixedWrapsAround", ModeKeyFixed, INT_MAX, 0, 0, {Right}, {{INT_MAX, 0}, {INT_MAX, 0}}},
        LawCase{"MouseModeIgnoresKeys", ModeMouse, 8, 8, 8, {Right, Up}, {{0, 0}, {0, 0}}}),
    testing::ByRowName());
// clang-format on

// ---- the joystick's dead zone --------------------------------------------

struct LimitsCase {
    const char* name;
    bool answers;
    JoyCaps caps;
    bool present;
    // A third of the range, rounded down, is added to the minimum and taken from the maximum. For
    // 10 to 20 the third is 3, giving 13 and 17; two thirds counted up from the minimum would give
    // 16.
    std::uint32_t left, right, up, down;
};

class LimitsTest : public ::testing::TestWithParam<LimitsCase> {};

// In the inverted row 10 - 20 wraps to 4294967286, a third of which is 1431655762. Added to 20
// that gives 1431655782, and taken from 10 it wraps to 2863311544.
TEST_P(LimitsTest, LimitsLieAThirdAndTwoThirdsAcrossEachAxis) {
    const LimitsCase& c = GetParam();
    RecorderState s;
    s.JoystickPresent = true;  // detection decides afresh
    FakeJoystick joystick;
    joystick.capsAnswer = c.answers;
    joystick.caps = c.caps;
    DetectJoystick(s, joystick);
    EXPECT_EQ(s.JoystickPresent, c.present);
    EXPECT_EQ(s.JoyLeftLimit, c.left);
    EXPECT_EQ(s.JoyRightLimit, c.right);
    EXPECT_EQ(s.JoyUpLimit, c.up);
    EXPECT_EQ(s.JoyDownLimit, c.down);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CursorMotion, LimitsTest,
    ::testing::Values(
        LimitsCase{"FullRange", true, {0, 65535, 0, 65535}, true, 21845, 43690, 21845, 43690},
        LimitsCase{"RoundsDown", true, {10, 20, 100, 107}, true, 13, 17, 102, 105},
        LimitsCase{"WholeUnsignedRange", true, {0, 0xFFFFFFFFu, 0, 0xFFFFFFFFu}, true,
                   1431655765u, 2863311530u, 1431655765u, 2863311530u},
        // A minimum above the maximum wraps as unsigned arithmetic does.
        LimitsCase{"InvertedRangeWraps", true, {20, 10, 5, 5}, true, 1431655782u, 2863311544u, 5, 5},
        LimitsCase{"NoJoystick", false, {0, 65535, 0, 65535}, false, 0, 0, 0, 0}),
    testing::ByRowName());
// clang-format on

// ---- held directions from the stick and the keys (fixed law, step 8) -----

struct DirectionCase {
    const char* name;
    // Two separate answers: this one decides at detection whether there is a joystick at all,
    // while posAnswer decides whether its position can be read during the tick.
    bool capsAnswer;
    bool posAnswer;
    JoyPos pos;
    Keys held;
    // The 8 is the recorder's default MaxSpeed, as neither the fixture nor this test sets one.
    Point step;
};

class DirectionTest : public MotionFixture, public ::testing::WithParamInterface<DirectionCase> {};

// A direction counts once however many devices ask for it, so stick up plus the Up key gives -8
// and not -16. The limits themselves belong to the centre: 21844 steers left, 21845 does not.
TEST_P(DirectionTest, StickAndKeysAddUp) {
    const DirectionCase& c = GetParam();
    joystick.capsAnswer = c.capsAnswer;  // limits 21845 and 43690 on both axes
    // Has to come before the tick, which compares the position with the limits set here.
    DetectJoystick(s, joystick);
    joystick.posAnswer = c.posAnswer;
    joystick.pos = c.pos;
    keys.held = c.held;
    EXPECT_EQ(Tick(), c.step);
    EXPECT_EQ(w.stamps.size(), c.step == Point(0, 0) ? 0u : 1u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CursorMotion, DirectionTest,
    ::testing::Values(
        DirectionCase{"Centred", true, true, {32767, 32767}, {}, {0, 0}},
        DirectionCase{"JustLeft", true, true, {21844, 32767}, {}, {-8, 0}},
        DirectionCase{"OnLeftLimitIsCentred", true, true, {21845, 32767}, {}, {0, 0}},
        DirectionCase{"OnRightLimitIsCentred", true, true, {43690, 32767}, {}, {0, 0}},
        DirectionCase{"JustRight", true, true, {43691, 32767}, {}, {8, 0}},
        DirectionCase{"JustUp", true, true, {32767, 21844}, {}, {0, -8}},
        DirectionCase{"OnUpLimitIsCentred", true, true, {32767, 21845}, {}, {0, 0}},
        DirectionCase{"OnDownLimitIsCentred", true, true, {32767, 43690}, {}, {0, 0}},
        DirectionCase{"FullDown", true, true, {32767, 65535}, {}, {0, 8}},
        DirectionCase{"Corner", true, true, {0, 0}, {}, {-8, -8}},
        DirectionCase{"StickLeftKeyRightCancel", true, true, {0, 32767}, {Right}, {0, 0}},
        DirectionCase{"StickAndKeySameWayOnce", true, true, {32767, 0}, {Up}, {0, -8}},
        DirectionCase{"KeyAddsOtherAxis", true, true, {65535, 32767}, {Down}, {8, 8}},
        DirectionCase{"FailedPositionQueryKeysStillSteer", true, false, {0, 0}, {Right}, {8, 0}},
        DirectionCase{"NoJoystickAtStart", false, true, {0, 0}, {Down}, {0, 8}}),
    testing::ByRowName());
// clang-format on

TEST_F(MotionFixture, CapabilitiesAreAskedOnceAndPositionOncePerKeyTick) {
    // The single capabilities query comes from this call; the ten ticks that follow add none.
    DetectJoystick(s, joystick);
    for (int i = 0; i < 5; ++i) Tick();
    // Mouse mode does not read the stick, so the position count stays at the five from the key
    // mode.
    s.InputMode = ModeMouse;
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(joystick.capsQueries, 1);
    EXPECT_EQ(joystick.posQueries, 5);
}

TEST_F(MotionFixture, AMissingJoystickIsNeverPolled) {
    joystick.capsAnswer = false;
    DetectJoystick(s, joystick);
    // If the tick did read this position, the step would be (-8, -8).
    joystick.pos = {0, 0};  // plugged in later, deflected
    EXPECT_EQ(Tick(), Point(0, 0));
    EXPECT_EQ(joystick.posQueries, 0);
}

TEST_F(MotionFixture, AStickUnpluggedStopsSteeringAndResumesWhenBack) {
    DetectJoystick(s, joystick);
    joystick.pos = {0, 32767};
    EXPECT_EQ(Tick(), Point(-8, 0));
    // A failed position query counts as a centred stick but does not mark the joystick as gone.
    // The next tick asks again, which is how steering resumes without a new detection.
    joystick.posAnswer = false;
    EXPECT_EQ(Tick(), Point(0, 0));
    joystick.posAnswer = true;
    EXPECT_EQ(Tick(), Point(-8, 0));
    // Two dots for three ticks: 100 - 8 = 92, nothing while unplugged, then 92 - 8 = 84.
    EXPECT_EQ(w.stamps, (std::vector<Point>{{92, 100}, {84, 100}}));
}

// ---- Escape --------------------------------------------------------------

struct EscapeCase {
    const char* name;
    InputMode mode;
    Keys held;
    int closeRequests;
    Point step;
};

class EscapeTest : public MotionFixture, public ::testing::WithParamInterface<EscapeCase> {};

// A close request does not end the tick when it succeeds: with Right also held the cursor still
// moves 8 and leaves its dot. Mouse mode reads neither key, so there is no request and no step.
TEST_P(EscapeTest, RequestsCloseAndTheTickCarriesOn) {
    const EscapeCase& c = GetParam();
    s.InputMode = c.mode;
    keys.held = c.held;
    EXPECT_EQ(Tick(), c.step);
    EXPECT_EQ(w.closeRequests, c.closeRequests);
    EXPECT_EQ(w.stamps.size(), c.step == Point(0, 0) ? 0u : 1u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CursorMotion, EscapeTest,
    ::testing::Values(EscapeCase{"FixedWithArrow", ModeKeyFixed, {Escape, Right}, 1, {8, 0}},
                      EscapeCase{"InertiaWithArrow", ModeKeyInertia, {Escape, Up}, 1, {0, -1}},
                      EscapeCase{"Alone", ModeKeyFixed, {Escape}, 1, {0, 0}},
                      EscapeCase{"MouseModeIgnoresEscape", ModeMouse, {Escape, Right}, 0, {0, 0}}),
    testing::ByRowName());
// clang-format on

// The close is asked for before the cursor moves, so a close that fails
// (the settings file cannot be written) ends the tick there: no step, no dot.
TEST_F(MotionFixture, AFailedCloseReachesTheCallersErrorBox) {
    keys.held = {Escape, Right};
    w.failClose = true;
    EXPECT_THROW(Tick(), EWriteError);
    // The request is counted although it failed, which shows that the exception came from the
    // close and not from a later part of the tick.
    EXPECT_EQ(w.closeRequests, 1);
    EXPECT_EQ(s.CursorX, 100);
    EXPECT_EQ(s.CursorY, 100);
    EXPECT_TRUE(w.stamps.empty());
    EXPECT_EQ(s.PointStore.Count(), 0);
    EXPECT_EQ(w.Title(), "zeptra");
}

// ---- velocity across modes, drags and clearing ---------------------------

TEST_F(MotionFixture, SwitchingToFixedPausesCoastingAndBackResumesIt) {
    // Friction takes 1 before the move, so a velocity of 8 gives a first step of 7. The fixed
    // ticks leave that 7 stored, and the first inertia tick afterwards moves 6.
    s.InputMode = ModeKeyInertia;
    s.VelocityX = 8;
    EXPECT_EQ(Tick(), Point(7, 0));
    s.InputMode = ModeKeyFixed;
    EXPECT_EQ(Tick(), Point(0, 0));
    EXPECT_EQ(Tick(), Point(0, 0));
    s.InputMode = ModeKeyInertia;
    EXPECT_EQ(Tick(), Point(6, 0));
}

TEST_F(MotionFixture, ADragMovesACoastingCursorWhichCoastsOnFromThere) {
    s.InputMode = ModeKeyInertia;
    s.VelocityX = 8;
    // The drag puts the cursor at (200, 300) and leaves a dot there, but does not touch the
    // velocity. The tick then slows 8 to 7 and lands on 207.
    PointerDrag(s, w, 200, 300);
    Tick();
    EXPECT_EQ(w.stamps, (std::vector<Point>{{200, 300}, {207, 300}}));
    EXPECT_EQ(w.Title(), "zeptra - 2 (207:300)");
}

TEST_F(MotionFixture, ClearingStopsACoastingCursor) {
    s.InputMode = ModeKeyInertia;
    s.VelocityX = 8;
    s.VelocityY = -8;
    // Clearing must reset both velocities; if they were kept, the next tick would move the cursor
    // by (7, -7) and start a new recording with a stray dot.
    ClearRecording(s);
    EXPECT_EQ(Tick(), Point(0, 0));
    EXPECT_TRUE(w.stamps.empty());
}

TEST_F(MotionFixture, AFailedStampLeavesTheCursorWhereItMoved) {
    s.InputMode = ModeKeyInertia;
    keys.held = {Right};
    w.failStamps = true;
    // The cursor moves before the dot is drawn, and the point is stored and the title set after
    // it. A failed stamp therefore leaves the cursor at 101 with no point and the old title.
    EXPECT_THROW(Tick(), EOutOfResources);
    EXPECT_EQ(s.CursorX, 101);
    EXPECT_EQ(s.PointStore.Count(), 0);
    EXPECT_EQ(w.Title(), "zeptra");

    w.failStamps = false;
    // The velocity of 1 also outlived the failure, so this step is 1 + 2 - 1 = 2, from 101 to 103.
    // The lost dot at 101 is not made up for, and the title counts one point.
    EXPECT_EQ(Tick(), Point(2, 0));
    EXPECT_EQ(w.stamps, (std::vector<Point>{{103, 100}}));
    EXPECT_EQ(w.Title(), "zeptra - 1 (103:100)");
}

}  // namespace
}  // namespace zeptra
