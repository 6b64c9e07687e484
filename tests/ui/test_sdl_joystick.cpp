// Joystick 1 through SDL, driven by SDL's virtual joystick: the ranges and
// positions the adapter reports, unplugging and plugging back in, and the
// stick steering the cursor of the main window.
#include <SDL.h>

#include <QTest>
#include <memory>

#include "UiTestSupport.h"
#include "ui/ZeptraApplication.h"
#include "ui/platform/SdlJoystick.h"
#include "ui/zeptra1.h"

namespace {

// A plugged-in virtual stick with two axes, and the handle that moves it.
class VirtualStick {
public:
    // Attaching yields a device index, or a negative value on failure; then no handle is opened
    // and Plugged() stays false.
    VirtualStick() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 0, 0);
        if (index_ >= 0) handle_ = SDL_JoystickOpen(index_);
    }
    ~VirtualStick() { Unplug(); }
    bool Plugged() const { return handle_ != nullptr; }
    void Move(Sint16 x, Sint16 y) {
        // Axis 0 is x and axis 1 is y. SDL passes the new values on at its next joystick update.
        SDL_JoystickSetVirtualAxis(handle_, 0, x);
        SDL_JoystickSetVirtualAxis(handle_, 1, y);
    }
    void Unplug() {
        // Lets the destructor run after an explicit Unplug() without closing or detaching twice.
        if (!handle_) return;
        SDL_JoystickClose(handle_);
        handle_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }

private:
    // Meaningful only while the stick is plugged in; SDL may give the same index to a later
    // device.
    int index_ = -1;
    SDL_Joystick* handle_ = nullptr;
};

}  // namespace

// Runs the adapter first on its own and then inside a whole main window. Each test plugs in its
// own stick, which must be gone again when the test ends so that the next one starts with none.
class TestSdlJoystick : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Has to precede the initialisation, during which SDL would otherwise install its own
        // handlers for SIGINT and SIGTERM.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        QCOMPARE(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
        if (SDL_NumJoysticks() != 0) QSKIP("a real joystick is connected; these tests need index 0");
        uitest::RemoveSettingsFile();
    }
    void cleanupTestCase() {
        uitest::RemoveSettingsFile();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    void noStickAnswersNothing() {
        SdlJoystick joystick;
        zeptra::JoyCaps caps;
        zeptra::JoyPos pos;
        QVERIFY(!joystick.GetDevCaps(caps));
        QVERIFY(!joystick.GetPos(pos));
    }

    // The expected position is the signed axis value plus 32768, so -32768 becomes 0, 0 becomes
    // 32768 and 32767 becomes 65535.
    void rangesAndPositions_data() {
        QTest::addColumn<int>("axisX");
        QTest::addColumn<int>("axisY");
        QTest::addColumn<uint>("x");
        QTest::addColumn<uint>("y");
        QTest::newRow("centre") << 0 << 0 << 32768u << 32768u;
        QTest::newRow("left, down: the ends") << -32768 << 32767 << 0u << 65535u;
        QTest::newRow("right, up: the ends") << 32767 << -32768 << 65535u << 0u;
        QTest::newRow("just off centre") << -1 << 1 << 32767u << 32769u;
        // One third and two thirds of 65535, written as positions and shifted back to axis values:
        // 21845 - 32768 = -10923 and 43690 - 32768 = 10922.
        QTest::newRow("on the left limit") << 21845 - 32768 << 43690 - 32768 << 21845u << 43690u;
    }
    void rangesAndPositions() {
        QFETCH(int, axisX);
        QFETCH(int, axisY);
        QFETCH(uint, x);
        QFETCH(uint, y);
        VirtualStick stick;
        QVERIFY(stick.Plugged());
        SdlJoystick joystick;
        zeptra::JoyCaps caps;
        QVERIFY(joystick.GetDevCaps(caps));
        QCOMPARE(caps.wXmin, 0u);
        QCOMPARE(caps.wXmax, 65535u);
        QCOMPARE(caps.wYmin, 0u);
        QCOMPARE(caps.wYmax, 65535u);
        stick.Move(Sint16(axisX), Sint16(axisY));
        zeptra::JoyPos pos;
        QVERIFY(joystick.GetPos(pos));
        QCOMPARE(pos.wXpos, x);
        QCOMPARE(pos.wYpos, y);
    }

    void unplugAndPlugBackIn() {
        // Made before any stick exists and kept through both, so the adapter has to find a device
        // that appears later.
        SdlJoystick joystick;
        zeptra::JoyPos pos;
        auto stick = std::make_unique<VirtualStick>();
        stick->Move(-32768, 0);
        QVERIFY(joystick.GetPos(pos));
        QCOMPARE(pos.wXpos, 0u);
        stick->Unplug();
        QVERIFY(!joystick.GetPos(pos));
        // Asked twice, as the first failure must not leave a state in which the next call
        // succeeds.
        QVERIFY(!joystick.GetPos(pos));
        // The new stick is built before the old object is destroyed. Without the Unplug() above,
        // both would be attached at once for a moment.
        stick = std::make_unique<VirtualStick>();
        stick->Move(32767, -32768);
        QVERIFY(joystick.GetPos(pos));
        QCOMPARE(pos.wXpos, 65535u);
        QCOMPARE(pos.wYpos, 0u);
    }

    // The stick steers the window's cursor in a key mode; unplugged it
    // stops, plugged back in it steers again.
    void steersTheMainWindow() {
        // Plugged in before the window is made, because a stick that arrives after start-up isn't
        // used, as the last test shows.
        auto stick = std::make_unique<VirtualStick>();
        uitest::FreshRecorder();
        TFrmZep window;
        // From here only the explicit Timer1Timer() calls move the cursor.
        window.Timer1->stop();
        QVERIFY(Recorder.JoystickPresent);
        window.KeyFixed->trigger();
        stick->Move(-32768, 0);
        window.Timer1Timer();
        QCOMPARE(window.windowTitle(), QStringLiteral("zeptra - 1 (-8:0)"));
        stick->Unplug();
        window.Timer1Timer();
        QCOMPARE(window.windowTitle(), QStringLiteral("zeptra - 1 (-8:0)"));
        stick = std::make_unique<VirtualStick>();
        stick->Move(0, 32767);
        window.Timer1Timer();
        // Full down adds 8 to y, while x keeps the -8 from before the unplugging.
        QCOMPARE(window.windowTitle(), QStringLiteral("zeptra - 2 (-8:8)"));
    }

    void noStickAtStartUpIsNeverPolled() {
        uitest::FreshRecorder();
        TFrmZep window;
        window.Timer1->stop();
        QVERIFY(!Recorder.JoystickPresent);
        // Plugged in only after the window was made. Even at its left end and in a key mode it
        // must not place a point.
        VirtualStick stick;
        stick.Move(-32768, 0);
        window.KeyFixed->trigger();
        window.Timer1Timer();
        QCOMPARE(window.windowTitle(), QStringLiteral("zeptra"));
    }
};

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is built, so this must be set
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ZeptraApplication app(argc, argv);
    TestSdlJoystick test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sdl_joystick.moc"
