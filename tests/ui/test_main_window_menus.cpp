// The main window itself, its menus, shortcuts and modes.
#include "MainWindowTest.h"

// Each slot acts on the main window w through menu actions, key events and the mouse helpers, then
// reads the outcome back from the drawn pixels, the window title, the checked menu item and the
// global Recorder. Slots with a _data partner run once per row.
class TestMainWindowMenus : public MainWindowTest {
    Q_OBJECT

private slots:
    // --- the window itself ---------------------------------------------

    void windowAtFirstShowing() {
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra"));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes are what keep the user from resizing the window, so the
        // size checks below hold for as long as it is shown.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(w->font().pixelSize(), 12);
        // font() gives the family that was asked for, while QFontInfo gives the one Qt matched to
        // it. Both are checked, because text widths and the menu bar height follow the matched
        // font.
        QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("IPAPGothic"));
        // The canvas is the whole client area below the menu bar.
        QCOMPARE(w->Image1->size(), QSize(380, 300));
        QCOMPARE(w->Image1->mapTo(w, QPoint(0, 0)), QPoint(0, w->MainMenu1->height()));
        // 380 x 300 is the 320 x 240 drawable area with a border of 30 on every side: 2 * 30 + 320
        // and 2 * 30 + 240.
        QCOMPARE(w->size(), QSize(380, w->MainMenu1->height() + 300));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = w->frameGeometry().size();
        // Centred by the outer frame, title bar included, with integer division: an outer width of
        // 380 on a screen 800 wide gives x = (800 - 380) / 2 = 210.
        QCOMPARE(w->frameGeometry().topLeft(),
                 QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
        QCOMPARE(w->Timer1->interval(), 32);
        // Qt's default coarse timer may drift by about 5 percent of the interval; a precise one
        // keeps to the millisecond.
        QCOMPARE(w->Timer1->timerType(), Qt::PreciseTimer);
    }

    // The index counts separators too, which is why Exit is item 5 and not 4. Menu 0 is File and
    // menu 1 is Mode.
    void menuItems_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("Reset") << 0 << 0 << "Reset"
                               << "F1";
        QTest::newRow("Save") << 0 << 1 << "Save"
                              << "F2";
        QTest::newRow("Option") << 0 << 2 << "Option"
                                << "F3";
        QTest::newRow("Canvas Size") << 0 << 3 << "Canvas Size"
                                     << "F4";
        // The empty caption doubles as the mark of a separator: menuItems() expects isSeparator()
        // exactly when the caption is empty.
        QTest::newRow("separator") << 0 << 4 << ""
                                   << "";
        QTest::newRow("Exit") << 0 << 5 << "Exit"
                              << "";
        QTest::newRow("Mouse") << 1 << 0 << "Mouse"
                               << "Ctrl+1";
        QTest::newRow("Key(inertia)") << 1 << 1 << "Key(inertia)"
                                      << "Ctrl+2";
        QTest::newRow("Key(fixed)") << 1 << 2 << "Key(fixed)"
                                    << "Ctrl+3";
    }
    void menuItems() {
        QFETCH(int, menu);
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        const QList<QAction*> menus = w->MainMenu1->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QStringLiteral("File"));
        QCOMPARE(menus[1]->text(), QStringLiteral("Mode"));
        const QList<QAction*> items = menus[menu]->menu()->actions();
        // QCOMPARE leaves the slot when it fails, so a menu with too few items stops here and
        // items[index] below stays in range.
        QCOMPARE(items.size(), menu == 0 ? 6 : 3);
        QAction* item = items[index];
        QCOMPARE(item->isSeparator(), caption.isEmpty());
        QCOMPARE(item->text(), caption);  // no "&": no accelerator letter
        // PortableText spells the keys the same way in every locale, so "Ctrl+1" matches without
        // translation.
        QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
        QVERIFY(item->isEnabled());
    }

    // --- shortcuts and modes -------------------------------------------

    void shortcuts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("modeBefore");
        QTest::addColumn<bool>("clears");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("modeAfter");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        // Qt gives a keypad digit the same key code as the digit in the top row and tells them
        // apart only by KeypadModifier.
        const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
        QTest::newRow("F1 resets, no help") << int(Qt::Key_F1) << none << 0 << true << false << "" << 0;
        QTest::newRow("Shift+F1 nothing")
            << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << false << false << "" << 0;
        QTest::newRow("Ctrl+F1 nothing") << int(Qt::Key_F1) << ctrl << 0 << false << false << "" << 0;
        QTest::newRow("F2 saves") << int(Qt::Key_F2) << none << 0 << false << true << "" << 0;
        QTest::newRow("F3 Option") << int(Qt::Key_F3) << none << 0 << false << false << "zeptra::ui::TFrmOpt" << 0;
        QTest::newRow("F4 Canvas Size") << int(Qt::Key_F4) << none << 0 << false << false << "zeptra::ui::TFrmSize"
                                        << 0;
        // Starts in mode 2, because from mode 0 the row would pass even if the shortcut did
        // nothing. The keypad row for 1 starts there for the same reason and must stay at 2.
        QTest::newRow("Ctrl+1 Mouse") << int(Qt::Key_1) << ctrl << 2 << false << false << "" << 0;
        QTest::newRow("Ctrl+2 Key(inertia)") << int(Qt::Key_2) << ctrl << 0 << false << false << "" << 1;
        QTest::newRow("Ctrl+3 Key(fixed)") << int(Qt::Key_3) << ctrl << 0 << false << false << "" << 2;
        QTest::newRow("Ctrl+keypad 1 nothing") << int(Qt::Key_1) << keypad << 2 << false << false << "" << 2;
        QTest::newRow("Ctrl+keypad 2 nothing") << int(Qt::Key_2) << keypad << 0 << false << false << "" << 0;
        QTest::newRow("Ctrl+keypad 3 nothing") << int(Qt::Key_3) << keypad << 0 << false << false << "" << 0;
        QTest::newRow("Ctrl+Shift+2 nothing")
            << int(Qt::Key_2) << (ctrl | Qt::ShiftModifier) << 0 << false << false << "" << 0;
        QTest::newRow("plain 2 nothing") << int(Qt::Key_2) << none << 0 << false << false << "" << 0;
    }
    // Puts the window in a known mode with one dot on the canvas, sends a single key, then checks
    // every effect a shortcut can have: canvas, save dialog, modal dialog and mode. Rows named
    // "nothing" thus also prove that no other effect slipped in.
    void shortcuts() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, modeBefore);
        QFETCH(bool, clears);
        QFETCH(bool, saves);
        QFETCH(QString, dialog);
        QFETCH(int, modeAfter);
        w->Mode1->actions()[modeBefore]->trigger();
        Recorder.DragInterval = 1;
        Press({100, 100});
        Release({100, 100});
        // Taken before the key is sent: a shortcut that doesn't clear must leave exactly these
        // pixels.
        const QImage withDot = Shown(w);
        int saveDialogs = 0;
        // Counts the calls in place of a real file dialog, which would wait for a user. The lambda
        // holds a reference to the local saveDialogs, so it must not be called after this slot
        // returns.
        w->SaveDialog1 = [&](QWidget*, const QString&) {
            ++saveDialogs;
            return QString();
        };
        // Must be in place before the key goes out, since F3 and F4 bring up their dialog during
        // the click.
        ModalWatcher modals(w);
        QTest::keyClick(w, Qt::Key(key), modifiers);
        QCOMPARE(FirstDifference(Shown(w), clears ? ExpectedEmptyCanvas(320, 240, 30) : withDot), QString());
        QCOMPARE(saveDialogs, saves ? 1 : 0);
        QCOMPARE(modals.seen.size(), dialog.isEmpty() ? size_t(0) : size_t(1));
        if (!dialog.isEmpty()) QCOMPARE(modals.seen[0].className, dialog);
        QCOMPARE(int(Recorder.InputMode), modeAfter);
        // The recorder's mode and the check mark in the menu are separate state, so both are
        // compared.
        QVERIFY(w->Mode1->actions()[modeAfter]->isChecked());
    }

    // F1 in the middle of a drag wipes the points so far but doesn't end the drag. The points at
    // 100 and 110 go, the move to 120 places a new one, and the release there adds none, which
    // leaves a count of 1.
    void resetDuringDrag() {
        Recorder.DragInterval = 1;
        Press({100, 100});
        Move({110, 100});
        QTest::keyClick(w, Qt::Key_F1);
        Move({120, 100});
        Release({120, 100});
        QImage expected = ExpectedEmptyCanvas(320, 240, 30);
        StampExpected(expected, {120, 100});
        QCOMPARE(FirstDifference(Shown(w), expected), QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - 1 (120:100)"));
    }

    void shortcutsBlockedByMessageBox() {
        Recorder.DragInterval = 1;
        Press({100, 100});
        Release({100, 100});
        const QImage withDot = Shown(w);
        ModalWatcher boxes(w);
        // Input sent to the main window's native window, as the platform
        // would, while the box is open.
        boxes.whileOpen = [this](QWidget*) {
            // Qt holds back input for a blocked window where events enter through a QWindow, so
            // these go to the native window and not to the widget.
            QWindow* native = w->windowHandle();
            QTest::keyClick(native, Qt::Key_F1);
            QTest::keyClick(native, Qt::Key_3, Qt::ControlModifier);
            // Each input would leave its own trace if it got through: F1 would remove the dot,
            // Ctrl+3 would set mode 2, and this click would draw a second dot.
            QTest::mouseClick(native, Qt::LeftButton, {}, w->Image1->mapTo(w, QPoint(200, 200)));
        };
        ShowErrorBox(QStringLiteral("busy"));
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(FirstDifference(Shown(w), withDot), QString());
        QCOMPARE(int(Recorder.InputMode), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("zeptra - (100:100)"));
    }

    void modeRadioGroup_data() {
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("start: Mouse") << QList<int>{};
        QTest::newRow("Key(fixed) then Mouse") << QList<int>{2, 0};
        QTest::newRow("Key(inertia)") << QList<int>{1};
        // Choosing the checked item again must not uncheck it.
        QTest::newRow("Key(fixed) twice") << QList<int>{2, 2};
        QTest::newRow("Mouse again") << QList<int>{0};
    }
    void modeRadioGroup() {
        QFETCH(QList<int>, chosen);
        const QList<QAction*> items{w->Mouse1, w->Key1, w->KeyFixed};
        for (int tag : chosen) items[tag]->trigger();
        // With nothing chosen, the window must start in Mouse, mode 0.
        const int last = chosen.isEmpty() ? 0 : chosen.back();
        // Exactly one item may be checked: after {2, 0}, Mouse1 is and the other two are not.
        for (int tag = 0; tag < 3; ++tag) QCOMPARE(items[tag]->isChecked(), tag == last);
        QCOMPARE(int(Recorder.InputMode), last);
    }
};

int main(int argc, char** argv) { return MainWindowTestMain<TestMainWindowMenus>(argc, argv); }

#include "test_main_window_menus.moc"
