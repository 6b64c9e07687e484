// The F3 / F4 commands that fill the Option and Canvas Size dialogs and apply
// what was typed, and the main window while a dialog is open.
#include "DialogTest.h"

// Drives the settings dialogs through RunCommand, which sends the shortcut to the main window and
// runs the given lambda inside the dialog's modal loop, so the checks after it see the state once
// the dialog has ended. The expected values rest on init(): settings 4 and 8 for Option, 320, 240
// and 30 for Canvas Size, Mouse mode, an empty canvas and a drag count of 3. Error boxes are read
// and dismissed by a ModalWatcher that must be created before the command. Test slots run in
// declaration order, and the last one ends the event loop.
class TestDialogCommands : public DialogTest {
    Q_OBJECT

private slots:
    // ---- the commands --------------------------------------------------------

    void conversion_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "12" << true << 12;
        QTest::newRow("leading blanks") << "   7" << true << 7;
        QTest::newRow("plus sign") << "+9" << true << 9;
        QTest::newRow("minus sign") << "-5" << true << -5;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("leading zeros") << "007" << true << 7;
        // Hexadecimal worked out: $140 is 1 * 256 + 4 * 16 = 320. The prefixes $, 0x, 0X, x and X
        // are all accepted, and the digits may be in either case.
        QTest::newRow("dollar hex") << "$140" << true << 320;
        QTest::newRow("0x hex") << "0x140" << true << 320;
        QTest::newRow("0X hex") << "0X1f" << true << 31;
        QTest::newRow("x hex") << "x140" << true << 320;
        QTest::newRow("X hex") << "XfF" << true << 255;
        QTest::newRow("negative hex") << "-$10" << true << -16;
        // Hex digits fill the 32 bits as a pattern, so eight F digits give -1, although the same
        // amount in decimal would be out of range. A ninth digit, as in the $100000000 row, is
        // refused.
        QTest::newRow("hex all ones") << "$FFFFFFFF" << true << -1;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // Spelt as a subtraction because the literal 2147483648 does not fit an int: with a minus
        // sign before it the expression would have a wider type than the int column.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        // An empty text makes TypeIntoEdits press Backspace, which deletes the text that Tab had
        // selected, so the edit really is empty when OK is pressed.
        QTest::newRow("empty edit") << "" << false << 0;
        // Blanks are accepted before the number but not after it: "   7" gives 7, while "12 " is
        // an error.
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("blank between sign and digits") << "- 5" << false << 0;
        QTest::newRow("full-width digits") << "１２" << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("hex prefix alone") << "$" << false << 0;
        QTest::newRow("one beyond the largest") << "2147483648" << false << 0;
        QTest::newRow("nine hex digits") << "$100000000" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
    }
    // Sends each text through the first Option edit and reads the outcome in DragInterval. The
    // second edit gets a valid 8, so an error box can only come from the text under test.
    void conversion() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        auto boxes = WatchBoxes();
        const Showing showing = RunCommand("option", [&] {
            TypeIntoEdits({typed, QStringLiteral("8")});
            PressKey(Qt::Key_Return);
        });
        QVERIFY(showing.opened);
        QVERIFY(!showing.leftOpen);
        // A refused text leaves the first-run value 4 in place. No accepted row expects 4, so an
        // unchanged setting cannot pass for a converted one.
        QCOMPARE(Recorder.DragInterval, accepted ? value : 4);
        // Goes from the 3 set by init() to 0 on both outcomes: confirming the dialog starts the
        // drag count afresh even when the conversion fails.
        QCOMPARE(Recorder.DragCounter, 0);
        // The message quotes the text exactly as typed, blanks included, and comparing the whole
        // list also proves that there was one box and no second one.
        QCOMPARE(TextsOf(*boxes), accepted ? QStringList() : QStringList{NotAnInteger(typed)});
        // The next opening shows the stored value in decimal.
        QString shown;
        RunCommand("option", [&] {
            shown = FrmOpt->EdtL->text();
            FrmOpt->Button2->click();
        });
        QCOMPARE(shown, QString::number(Recorder.DragInterval));
    }

    void partialApplication_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QStringList>("messages");  // the error boxes shown
        QTest::newRow("option both valid") << "option" << QStringList{"6", "3"} << QList<int>{6, 3} << QStringList();
        // The edits are converted and stored one after the other up to the first failure. Here the
        // first one fails, so the valid 3 in the second edit is not stored and both settings keep
        // 4 and 8.
        QTest::newRow("option first fails")
            << "option" << QStringList{"6a", "3"} << QList<int>{4, 8} << QStringList{NotAnInteger("6a")};
        QTest::newRow("option second fails")
            << "option" << QStringList{"6", "3.5"} << QList<int>{6, 8} << QStringList{NotAnInteger("3.5")};
        QTest::newRow("size all valid") << "size" << QStringList{"100", "50", "5"} << QList<int>{100, 50, 5}
                                        << QStringList();
        QTest::newRow("size first fails")
            << "size" << QStringList{"1OO", "50", "5"} << QList<int>{320, 240, 30} << QStringList{NotAnInteger("1OO")};
        // The width 100 was stored before the empty height failed; the border after it keeps 30
        // although its text is valid. The message then has nothing between its quotes.
        QTest::newRow("size second fails, empty")
            << "size" << QStringList{"100", "", "5"} << QList<int>{100, 240, 30} << QStringList{NotAnInteger("")};
        QTest::newRow("size third fails")
            << "size" << QStringList{"100", "50", "5 "} << QList<int>{100, 50, 30} << QStringList{NotAnInteger("5 ")};
    }
    // Checks how far a confirmed dialog gets when one of its texts is bad. A point is placed
    // first, so that the canvas and the recording have something to lose if a failed command
    // rebuilt them after all.
    void partialApplication() {
        QFETCH(QString, which);
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, stored);
        QFETCH(QStringList, messages);
        PlacePoint(QPoint(100, 100));
        // Set after PlacePoint, whose click and mode changes go through the main window, so that
        // the 0 expected below can only come from the dialog command.
        Recorder.DragCounter = 3;
        const QImage before = Shown();
        const QString titleBefore = FrmZep->windowTitle();
        auto boxes = WatchBoxes();
        const Showing showing = RunCommand(which, [&] {
            TypeIntoEdits(typed);
            PressKey(Qt::Key_Return);
        });
        QVERIFY(showing.opened);
        QVERIFY(!showing.leftOpen);
        QCOMPARE(SettingsOf(which), stored);
        QCOMPARE(Recorder.DragCounter, 0);
        QCOMPARE(TextsOf(*boxes), messages);
        // The title keeps the text of the last placed point even in the row where the canvas is
        // rebuilt and that point is gone.
        QCOMPARE(FrmZep->windowTitle(), titleBefore);
        if (which == "size" && messages.isEmpty()) {
            // Rebuilt at the new size, the recording gone.
            QCOMPARE(Shown().size(), QSize(2 * 5 + 100, 2 * 5 + 50));
            QCOMPARE(Recorder.PointStore.Count(), 0);
        } else {
            // The canvas and the recording as they were.
            QCOMPARE(Shown(), before);
            QCOMPARE(Recorder.PointStore.Count(), 1);
        }
    }

    // After a bad border the new width and height are already stored, while the canvas still has
    // its old size. Stored settings and visible canvas may therefore disagree until the next
    // rebuild, here 380 x 300 on the screen against 160 x 110 after Reset.
    void sizeFailureThenReset() {
        auto boxes = WatchBoxes();
        RunCommand("size", [&] {
            TypeIntoEdits({"100", "50", "x"});
            PressKey(Qt::Key_Return);
        });
        QCOMPARE(TextsOf(*boxes), QStringList{NotAnInteger("x")});
        QCOMPARE(Shown(), emptyCanvas);
        // Reset builds the new width and height with the old border.
        FrmZep->activateWindow();
        // F1 must find the main window active again after the dialog, or the key click would not
        // work as its shortcut.
        QVERIFY(QTest::qWaitForWindowActive(FrmZep));
        QTest::keyClick(FrmZep, Qt::Key_F1);
        QCOMPARE(Shown().size(), QSize(2 * 30 + 100, 2 * 30 + 50));
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("way");
        QTest::newRow("option Cancel clicked") << "option"
                                               << "click";
        QTest::newRow("option Enter on Cancel") << "option"
                                                << "enter";
        QTest::newRow("option Space on Cancel") << "option"
                                                << "space";
        QTest::newRow("option close box") << "option"
                                          << "close";
        QTest::newRow("option Alt+F4") << "option"
                                       << "alt+f4";
        QTest::newRow("size Cancel clicked") << "size"
                                             << "click";
        QTest::newRow("size Enter on Cancel") << "size"
                                              << "enter";
        QTest::newRow("size close box") << "size"
                                        << "close";
        QTest::newRow("size Alt+F4") << "size"
                                     << "alt+f4";
    }
    // Tries each way of leaving a dialog without confirming it, after valid new texts were typed.
    // Unlike a confirmed dialog with a bad text, cancelling must leave even the drag count alone.
    void cancelChangesNothing() {
        QFETCH(QString, which);
        QFETCH(QString, way);
        PlacePoint(QPoint(60, 70));
        Recorder.DragCounter = 3;
        const QImage before = Shown();
        const QList<int> settingsBefore = SettingsOf(which);
        SettingsDialog* dialog = DialogNamed(which);
        auto boxes = WatchBoxes();
        const Showing showing = RunCommand(which, [&] {
            // Builds one "55" for each edit, two for Option and three for Canvas Size. No
            // first-run setting is 55, so a value applied by mistake would show.
            TypeIntoEdits(QStringList(EditsOf(dialog).size(), QStringLiteral("55")));
            QPushButton* cancel = ButtonNamed(dialog, "Button2");
            if (way == "click") QTest::mouseClick(cancel, Qt::LeftButton);
            if (way == "enter" || way == "space") {
                // TypeIntoEdits ends with the focus on OK, so a single Tab reaches Cancel; without
                // it Enter or Space would confirm.
                PressKey(Qt::Key_Tab);
                PressKey(way == "enter" ? Qt::Key_Return : Qt::Key_Space);
            }
            if (way == "close") dialog->close();
            // The key event goes straight to the focused control inside the program, so no window
            // manager takes part and the dialog has to end itself.
            if (way == "alt+f4") PressKey(Qt::Key_F4, Qt::AltModifier);
        });
        QVERIFY(showing.opened);
        QVERIFY(!showing.leftOpen);
        QCOMPARE(SettingsOf(which), settingsBefore);
        QCOMPARE(Recorder.DragCounter, 3);
        QCOMPARE(Recorder.PointStore.Count(), 1);
        QCOMPARE(Shown(), before);
        QVERIFY(boxes->seen.empty());
        // The typed texts are lost: the next opening shows the stored values.
        QStringList shown;
        // The same dialog object is shown again, so its edits would still hold "55" if opening it
        // did not refill them from the settings.
        RunCommand(which, [&] {
            for (QLineEdit* edit : EditsOf(dialog)) shown << edit->text();
            dialog->close();
        });
        QStringList stored;
        for (int v : settingsBefore) stored << QString::number(v);
        QCOMPARE(shown, stored);
    }

    void okWithUnchangedTexts_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("option starts the drag count afresh") << "option";
        QTest::newRow("size rebuilds the canvas") << "size";
    }
    // OK counts as a confirmation even when nothing was edited: the drag count restarts, and for
    // Canvas Size the canvas is rebuilt and the recording emptied. Code that skips unchanged
    // values would break this.
    void okWithUnchangedTexts() {
        QFETCH(QString, which);
        PlacePoint(QPoint(60, 70));
        Recorder.DragCounter = 3;
        const QImage withDot = Shown();
        const QString title = FrmZep->windowTitle();
        const QList<int> settingsBefore = SettingsOf(which);
        const Showing showing =
            RunCommand(which, [&] { QTest::mouseClick(ButtonNamed(DialogNamed(which), "Button1"), Qt::LeftButton); });
        QVERIFY(showing.opened);
        QCOMPARE(SettingsOf(which), settingsBefore);
        QCOMPARE(Recorder.DragCounter, 0);
        QCOMPARE(FrmZep->windowTitle(), title);
        if (which == "size") {
            // The rebuilt canvas has the same size as before, so it can be compared pixel by pixel
            // with the picture init() took of the empty one.
            QCOMPARE(Shown(), emptyCanvas);
            QCOMPARE(Recorder.PointStore.Count(), 0);
        } else {
            QCOMPARE(Shown(), withDot);
            QCOMPARE(Recorder.PointStore.Count(), 1);
        }
    }

    void enterAfterClickingOk() {
        // Clicking OK leaves the focus on OK, so at the next opening Enter
        // confirms the refilled values at once.
        RunCommand("option", [&] {
            TypeIntoEdits({"2", "5"});
            QTest::mouseClick(FrmOpt->Button1, Qt::LeftButton);
        });
        QCOMPARE(Recorder.DragInterval, 2);
        Recorder.DragCounter = 3;
        // Changed behind the closed dialog. The edit still held 5 from the first opening, so 11
        // surviving the second OK proves that the edits were refilled before Enter confirmed them.
        Recorder.MaxSpeed = 11;
        const Showing showing = RunCommand("option", [&] { PressKey(Qt::Key_Return); });
        QVERIFY(!showing.leftOpen);
        QCOMPARE(Recorder.DragCounter, 0);
        QCOMPARE(Recorder.DragInterval, 2);
        QCOMPARE(Recorder.MaxSpeed, 11);
    }

    void totalSizeNotPositive_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("zero by zero, no border") << QStringList{"0", "0", "0"};
        // The total is twice the border plus the size: 2 * 5 + 100 = 110 wide, but 2 * 5 - 10 = 0
        // high. One side that is not positive is enough to fail.
        QTest::newRow("height cancels the border") << QStringList{"100", "-10", "5"};
        QTest::newRow("negative width") << QStringList{"-100", "50", "10"};
        // Positive width and height do not help here: 2 * -20 + 20 = -20 on both sides.
        QTest::newRow("negative border") << QStringList{"20", "20", "-20"};
    }
    // The texts are valid integers, so this failure comes after the conversion, when the canvas is
    // built. All three values are then already stored, but the old canvas, window size and
    // recording must survive.
    void totalSizeNotPositive() {
        QFETCH(QStringList, typed);
        PlacePoint(QPoint(60, 70));
        const QImage before = Shown();
        const QSize windowBefore = FrmZep->size();
        auto boxes = WatchBoxes();
        RunCommand("size", [&] {
            TypeIntoEdits(typed);
            PressKey(Qt::Key_Return);
        });
        QCOMPARE(TextsOf(*boxes), QStringList{QStringLiteral("システム リソースが足りません.")});
        // The values are stored; canvas, window and recording as they were.
        QCOMPARE(SettingsOf("size"), (QList<int>{typed[0].toInt(), typed[1].toInt(), typed[2].toInt()}));
        QCOMPARE(Shown(), before);
        QCOMPARE(FrmZep->size(), windowBefore);
        QCOMPARE(Recorder.PointStore.Count(), 1);
        // A size that works repairs it.
        RunCommand("size", [&] {
            TypeIntoEdits({"320", "240", "30"});
            PressKey(Qt::Key_Return);
        });
        QCOMPARE(Shown(), emptyCanvas);
        QCOMPARE(Recorder.PointStore.Count(), 0);
    }

    // ---- the main window while a dialog is open -------------------------------

    void shortcutsDoNothingInADialog_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("key");  // 0: a click on the canvas instead
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("mode");  // selected before the dialog opens
        const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        // Each key in a mode where it would show if it reached the main window.
        QTest::newRow("F1 Reset") << "option" << int(Qt::Key_F1) << none << "Mouse";
        QTest::newRow("F2 Save") << "size" << int(Qt::Key_F2) << none << "Mouse";
        QTest::newRow("F3 Option") << "size" << int(Qt::Key_F3) << none << "Mouse";
        QTest::newRow("F4 Canvas Size") << "option" << int(Qt::Key_F4) << none << "Mouse";
        // Starts from Key(fixed), because choosing Mouse while already in Mouse mode would change
        // nothing and the test could not notice it.
        QTest::newRow("Ctrl+1 Mouse") << "option" << int(Qt::Key_1) << ctrl << "Key(fixed)";
        QTest::newRow("Ctrl+2 Key(inertia)") << "size" << int(Qt::Key_2) << ctrl << "Mouse";
        QTest::newRow("Ctrl+3 Key(fixed)") << "option" << int(Qt::Key_3) << ctrl << "Mouse";
        QTest::newRow("Ctrl+keypad 2") << "option" << int(Qt::Key_2) << Qt::KeyboardModifiers(ctrl | Qt::KeypadModifier)
                                       << "Mouse";
        // Needs Key(fixed), where a press on the canvas places a point, so a click that got
        // through would raise the count from 1 to 2.
        QTest::newRow("a click on the canvas") << "size" << 0 << none << "Key(fixed)";
    }
    // Shows that an open dialog blocks the main window's shortcuts and clicks. The traps for the
    // save dialog and the other settings dialog are set before the command runs, so that a command
    // that got through is recorded and cannot hold up the test.
    void shortcutsDoNothingInADialog() {
        QFETCH(QString, which);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, mode);
        PlacePoint(QPoint(60, 70));
        QAction* modeItem = mode == "Mouse" ? FrmZep->Mouse1 : FrmZep->KeyFixed;
        // Has to follow PlacePoint, which leaves the main window in Mouse mode.
        modeItem->trigger();
        const QImage withDot = Shown();
        const QString title = FrmZep->windowTitle();
        // Should a command reach the main window: the save dialog is recorded,
        // the other settings dialog recorded and closed.
        bool saveAsked = false;
        const auto saveDialog = FrmZep->SaveDialog1;
        FrmZep->SaveDialog1 = [&](QWidget*, const QString&) {
            saveAsked = true;
            return QString();
        };
        // The main window is shared by all tests, while the replacement refers to a local variable
        // of this one. The guard puts the old handler back even when a failed check returns early.
        const auto restoreSave = qScopeGuard([&] { FrmZep->SaveDialog1 = saveDialog; });
        SettingsDialog* other = DialogNamed(which == "option" ? "size" : "option");
        Showing otherShowing;
        // Polls for the rest of the test. If the other dialog did open, its modal loop would hold
        // up the key press below; this notes it in otherShowing and cancels it.
        WhileShown closeOther(
            other, [] {}, otherShowing);
        auto boxes = WatchBoxes();
        QStringList windowsBefore, windowsAfter;
        const Showing showing = RunCommand(which, [&] {
            windowsBefore = VisibleWindows();
            // The click is sent to the native window, in its coordinates, so that it passes
            // through Qt's modal blocking; one sent directly to Image1 would skip that check and
            // reach the canvas.
            if (key)
                PressKey(Qt::Key(key), modifiers);
            else
                QTest::mouseClick(FrmZep->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  FrmZep->Image1->mapTo(FrmZep, QPoint(80, 80)));
            windowsAfter = VisibleWindows();
            ButtonNamed(DialogNamed(which), "Button2")->click();
        });
        QVERIFY(showing.opened);
        QVERIFY(!showing.leftOpen);
        // No other window came up.
        QCOMPARE(windowsAfter, windowsBefore);
        // Needed besides the window lists: a dialog that opened and was cancelled during the key
        // press would be gone again before windowsAfter is taken.
        QVERIFY(!otherShowing.opened);
        QVERIFY(!saveAsked);
        QVERIFY(boxes->seen.empty());
        // The mode, the recording and the canvas with its dot are as they were.
        QVERIFY(modeItem->isChecked());
        QCOMPARE(Recorder.PointStore.Count(), 1);
        QCOMPARE(Shown(), withDot);
        QCOMPARE(FrmZep->windowTitle(), title);
    }

    void ticksGoOnBehindTheDialog_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("mode");
        QTest::newRow("option, fixed steps") << "option"
                                             << "Key(fixed)";
        QTest::newRow("size, inertia") << "size"
                                       << "Key(inertia)";
    }
    // A modal dialog must not stop the main window's key modes: an arrow key held in the dialog
    // goes on placing points on the canvas behind it.
    void ticksGoOnBehindTheDialog() {
        QFETCH(QString, which);
        QFETCH(QString, mode);
        (mode == "Key(fixed)" ? FrmZep->KeyFixed : FrmZep->Key1)->trigger();
        QString titleWhileOpen;
        const Showing showing = RunCommand(which, [&] {
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Right);
            // Waits while events are processed, so the ticks can run inside the dialog's modal
            // loop. The key stays down until the release below, and three points show that it
            // repeats.
            QTRY_VERIFY(Recorder.PointStore.Count() >= 3);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Right);
            // Read before the dialog is cancelled, so the title proves that the points were placed
            // and reported while it was open.
            titleWhileOpen = FrmZep->windowTitle();
            ButtonNamed(DialogNamed(which), "Button2")->click();
        });
        FrmZep->Mouse1->trigger();
        QVERIFY(showing.opened);
        // Points placed to the right along the top row of the canvas.
        const QRegularExpressionMatch title =
            QRegularExpression(QStringLiteral("^zeptra - (\\d+) \\((\\d+):0\\)$")).match(titleWhileOpen);
        QVERIFY2(title.hasMatch(), qPrintable(titleWhileOpen));
        QVERIFY(title.captured(1).toInt() >= 3);
        QVERIFY(title.captured(2).toInt() > 0);
        QVERIFY(Shown() != emptyCanvas);
    }

    // Escape in a key mode closes the program, and closing writes the settings file. When that
    // fails, an error box appears, the program goes on and the open dialog stays up.
    void escapeWhenSettingsCannotBeWritten() {
        QVERIFY(QDir().mkpath(uitest::SettingsFilePath()));  // a folder in the file's place
        FrmZep->KeyFixed->trigger();
        auto boxes = WatchBoxes();
        // Escape counts as held from keyPress until a release, so it is let go while the first box
        // is open, before the box is dismissed and ticks could act on it again.
        boxes->whileOpen = [](QWidget* box) { QTest::keyRelease(box, Qt::Key_Escape); };
        bool stillOpen = false;
        RunCommand("option", [&] {
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!boxes->seen.empty());
            stillOpen = FrmOpt->isVisible();
            FrmOpt->Button2->click();
        });
        // Mode and folder are put back before the checks, because a failed check returns at once
        // and would leave the folder in the settings file's place.
        FrmZep->Mouse1->trigger();
        uitest::RemoveSettingsFile();
        QVERIFY(stillOpen);
        const QString message = QStringLiteral("ファイル %1 を作成できません.").arg(uitest::SettingsFilePath());
        QVERIFY(!boxes->seen.empty());
        // The number of boxes is left open; each of them must carry the same message.
        for (const QString& text : TextsOf(*boxes)) QCOMPARE(text, message);
    }

    // Ends the program's loop, so it comes last.
    void escapeInKeyModeEndsTheProgram() {
        FrmZep->KeyFixed->trigger();
        Showing showing;
        WhileShown run(
            FrmOpt,
            [&] {
                TypeIntoEdits({"99", "98"});
                QTest::keyPress(QApplication::focusWidget(), Qt::Key_Escape);
            },
            showing);
        FrmZep->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FrmZep));
        // Queued, so that F3 arrives only once exec() below is running and the dialog's modal loop
        // is nested in the application's loop.
        QTimer::singleShot(0, FrmZep, [] { QTest::keyClick(FrmZep, Qt::Key_F3); });
        // Guard against a loop that never ends: exit code 1 is a failure.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(30000);
        // Returns 0 when the close path ended the program and 1 when the guard's 30 seconds ran
        // out, so a hang turns into an ordinary failure.
        const int exitCode = QCoreApplication::exec();
        guard.stop();
        // The lambda left Escape pressed. It is released before the checks so that the click below
        // does not meet a key that still counts as held.
        QTest::keyRelease(FrmZep, Qt::Key_Escape);
        QVERIFY(showing.opened);
        QCOMPARE(exitCode, 0);
        QVERIFY(!FrmOpt->isVisible());
        // The dialog blocks the main window no more: a click places a point.
        QTest::mouseClick(FrmZep->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          FrmZep->Image1->mapTo(FrmZep, QPoint(50, 50)));
        QCOMPARE(Recorder.PointStore.Count(), 1);
        // Written with the values in force; the typed ones were not applied.
        QCOMPARE(uitest::ReadFile(uitest::SettingsFilePath()), uitest::SettingsBytes(320, 240, 30, 4, 8));
        QCOMPARE(Recorder.DragInterval, 4);
        QCOMPARE(Recorder.MaxSpeed, 8);
        uitest::RemoveSettingsFile();
    }
};

// QTEST_MAIN calls the inherited static initMain() before it creates the QApplication, which is
// the moment when the two-monitor configuration can still take effect.
QTEST_MAIN(TestDialogCommands)
#include "test_dialog_commands.moc"
