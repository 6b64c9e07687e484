// Closing, saving and starting: the close path and its settings file, the
// save command, error boxes, a settings file that cannot be used at start-up.
#include "MainWindowTest.h"

// Checks how the program ends, writes its files and reports errors, down to the bytes on disk. The
// close path writes the settings first and ends the program only if that worked; EndsTheProgram
// and RunProgramLoop let a slot observe this while the test process lives on. A ModalWatcher is
// set up before a box or dialog opens, because the call that opens it blocks until it closes; what
// it saw is read from seen afterwards. The start-up slots drop the present window, write a
// settings file and build a new window with Start.
class TestMainWindowFiles : public MainWindowTest {
    Q_OBJECT

private slots:
    // --- closing -------------------------------------------------------

    void escapeClosesInKeyModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Key(inertia)") << 1 << true;
        QTest::newRow("Key(fixed)") << 2 << true;
        QTest::newRow("Mouse: Escape not read") << 0 << false;
    }
    void escapeClosesInKeyModes() {
        QFETCH(int, mode);
        QFETCH(bool, ends);
        // The mode is the position of the action in the menu, so the rows depend on the order of
        // the actions: 0 mouse, 1 inertia, 2 fixed.
        w->Mode1->actions()[mode]->trigger();
        // Differs from the 8 that the other slots find in the file, which shows that the close
        // writes the present state of Recorder.
        Recorder.MaxSpeed = 5;
        QTest::keyPress(w, Qt::Key_Escape);
        // The tick is called by hand while Escape is held down, because it is the tick that reads
        // the key. The timer itself need not run.
        QCOMPARE(EndsTheProgram([this] { w->Timer1Timer(); }), ends);
        QTest::keyRelease(w, Qt::Key_Escape);
        // ReadFile answers with this marker when there is no file: in mouse mode nothing may be
        // written.
        QCOMPARE(uitest::ReadFile(uitest::SettingsFilePath()),
                 ends ? uitest::SettingsBytes(320, 240, 30, 4, 5) : QByteArray("<missing>"));
    }

    void escapeInADialogCloses() {
        w->Key1->trigger();
        Recorder.DragInterval = 9;
        // The timer has to run by itself here: the dialog's modal loop blocks this slot, and a
        // tick inside that loop must notice Escape.
        w->Timer1->start();
        ModalWatcher dialogs(w);
        // The key goes to the dialog, not to the main window, and stays down until the loop has
        // ended.
        dialogs.onAppear = [](QWidget* dialog) { QTest::keyPress(dialog, Qt::Key_Escape); };
        dialogs.ready = [] { return false; };  // the close path must end it
        QVERIFY(EndsTheProgram([this] { w->Option1->trigger(); }));
        w->Timer1->stop();
        QTest::keyRelease(w, Qt::Key_Escape);
        QVERIFY(!FrmOpt->isVisible());
        // The program would end here. The test goes on, but Qt still lists
        // a dialog whose modal loop ended through exit() among its modal
        // windows: one more modal showing clears that.
        FrmOpt->setWindowModality(Qt::ApplicationModal);
        FrmOpt->show();
        FrmOpt->hide();
        FrmOpt->setWindowModality(Qt::NonModal);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(uitest::ReadFile(uitest::SettingsFilePath()), uitest::SettingsBytes(320, 240, 30, 9, 8));
    }

    void closePath_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit") << "exit";
        QTest::newRow("window close") << "close";
        QTest::newRow("Escape at a tick") << "escape";
    }
    void closePath() {
        QFETCH(QString, how);
        auto closeIt = [this, how] {
            if (how == "exit") w->Exit1->trigger();
            if (how == "close") w->close();
            if (how == "escape") {
                w->Key1->trigger();
                QTest::keyPress(w, Qt::Key_Escape);
                // Started after the key is down, so the ticks find Escape held and take the close
                // path.
                w->Timer1->start();
            }
        };
        // A folder where the settings file belongs: it cannot be written.
        QVERIFY(QDir().mkpath(uitest::SettingsFilePath()));
        ModalWatcher boxes(w);
        QTimer poll;
        const int code = RunProgramLoop([&](QEventLoop& inner) {
            closeIt();
            // The program goes on; end the loop once the error was shown.
            QObject::connect(&poll, &QTimer::timeout, &inner, [&] {
                // Waits until a box has been seen and is closed again, since leaving the loop
                // earlier would cut the box short.
                if (!boxes.seen.empty() && !QApplication::activeModalWidget() && inner.isRunning()) inner.exit(1);
            });
            // The poll timer goes on after this loop. With inner as the context object, Qt drops
            // the connection when inner is destroyed, so a later tick cannot reach it.
            poll.start(5);
        });
        // 1 is the code passed by the poll, so the failed close did not end the loop itself.
        QCOMPARE(code, 1);
        // Needed for the Escape row, where further ticks would find the key still down and try to
        // close again. In the other rows stopping an idle timer does nothing.
        w->Timer1->stop();
        QTest::keyRelease(w, Qt::Key_Escape);
        QCOMPARE(boxes.seen[0].text, QStringLiteral("ファイル %1 を作成できません.").arg(uitest::SettingsFilePath()));
        // The title comes from the name of the running program, here the test itself.
        QCOMPARE(boxes.seen[0].title, QStringLiteral("test_main_window_files"));
        QVERIFY(w->isVisible());
        // Once the file can be written, the next close ends the program.
        uitest::RemoveSettingsFile();
        QVERIFY(EndsTheProgram([this] { w->Exit1->trigger(); }));
        QCOMPARE(uitest::ReadFile(uitest::SettingsFilePath()), uitest::SettingsBytes(320, 240, 30, 4, 8));
    }

    // --- save ----------------------------------------------------------

    void saveCommand() {
        Recorder.DragInterval = 1;
        Press({30, 31});
        Release({30, 31});
        QStringList offered;
        QString answer = scratch.filePath(QStringLiteral("first.zep"));
        // Stands in for the dialog: it notes the name it is offered and returns the answer. Both
        // are captured by reference, so changing answer steers the next save.
        w->SaveDialog1 = [&](QWidget*, const QString& initial) {
            offered << initial;
            return answer;
        };
        w->Save->trigger();
        answer.clear();  // cancelled: nothing written, nothing remembered
        w->Save->trigger();
        answer = scratch.filePath(QStringLiteral("second.zep"));
        w->Save->trigger();
        // The first save is offered no name. The second is offered the first file and cancelled,
        // and the third is offered that same file again, so cancelling did not clear it.
        QCOMPARE(offered, (QStringList{QString(), scratch.filePath("first.zep"), scratch.filePath("first.zep")}));
        QCOMPARE(uitest::ReadFile(scratch.filePath("first.zep")), PointFileBytes({{30, 31}}));
        QCOMPARE(uitest::ReadFile(scratch.filePath("second.zep")), PointFileBytes({{30, 31}}));

        // A failure shows the error and keeps the earlier file whole.
        QVERIFY(QDir().mkpath(scratch.filePath("blocked.zep")));
        // A folder already has this name, so the file cannot be created.
        answer = scratch.filePath(QStringLiteral("blocked.zep"));
        ModalWatcher boxes(w);
        w->Save->trigger();
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("ファイル %1 を作成できません.").arg(answer));
        QCOMPARE(uitest::ReadFile(scratch.filePath("second.zep")), PointFileBytes({{30, 31}}));
    }

    void realSaveDialog() {
        Recorder.DragInterval = 1;
        Press({31, 32});
        Release({31, 32});
        // Given without an ending; the default suffix of the dialog has to turn it into typed.zep.
        const QString target = scratch.filePath(QStringLiteral("typed"));
        uitest::WriteFile(target + ".zep", QByteArray(100, 'x'));  // longer file: replaced, no question
        ModalWatcher dialogs(w);
        QStringList filters, preset;
        dialogs.whileOpen = [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // In a lambda QVERIFY leaves only the lambda. The slot itself goes on to the
            // comparisons below.
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("zep"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
            // Read before selectFile changes it, so it holds what the program had preset, not the
            // test's own choice.
            preset = dialog->selectedFiles();
            dialog->selectFile(target);
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        };
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(filters, QStringList{QStringLiteral("*.zep")});
        // The whole content is compared, so any x left over from the longer old file would show.
        QCOMPARE(uitest::ReadFile(target + ".zep"), PointFileBytes({{31, 32}}));
        QCOMPARE(dialogs.seen.size(), size_t(1));  // no overwrite question
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Opens the dialog a second time: whileOpen runs again and overwrites preset, which must
        // now name the file saved before.
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(preset, QStringList{target + ".zep"});
    }

    // --- error boxes and start-up --------------------------------------

    void errorBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A full stop is added when the last character sorts after the full stop itself, code
        // 0x2E. Letters and digits do, and so does the slash, 0x2F, two rows below.
        QTest::newRow("letter") << "abc"
                                << "abc.";
        QTest::newRow("digit") << "x1"
                               << "x1.";
        QTest::newRow("slash sorts after .") << "a/"
                                             << "a/.";
        QTest::newRow("Japanese") << "エラー"
                                  << "エラー.";
        QTest::newRow("full stop") << "done."
                                   << "done.";
        // The closing parenthesis is 0x29, below 0x2E, so the text stays as it is. The same holds
        // for the exclamation mark, hyphen, blank and line break in the rows that follow.
        QTest::newRow("parenthesis") << "(x)"
                                     << "(x)";
        QTest::newRow("exclamation") << "stop!"
                                     << "stop!";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        QTest::newRow("blank") << "a "
                               << "a ";
        QTest::newRow("line break") << "a\n"
                                    << "a\n";
        // There is no last character to look at, and no full stop is added.
        QTest::newRow("empty") << ""
                               << "";
        // Ends in a greater-than sign, 0x3E, and so gets its full stop; the markup must appear as
        // typed characters.
        QTest::newRow("markup shown as it is") << "<b>x</b>"
                                               << "<b>x</b>.";
    }
    void errorBox() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        ModalWatcher boxes(w);
        ShowErrorBox(message);
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, shown);
        QCOMPARE(boxes.seen[0].textFormat, Qt::PlainText);
        QCOMPARE(boxes.seen[0].title, QStringLiteral("test_main_window_files"));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.seen[0].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }

    void applicationTitle_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // The ending is dropped, and a name in capitals keeps only its first one.
        QTest::newRow("ABC.EXE") << "ABC.EXE"
                                 << "Abc";
        // The name is cut at the first dot, not the last, or the result would be Ab.Cd.
        QTest::newRow("Ab.Cd.EXE") << "Ab.Cd.EXE"
                                   << "Ab";
        // A name in small letters does not gain a capital.
        QTest::newRow("zeptra") << "zeptra"
                                << "zeptra";
        QTest::newRow("ZEPTRA") << "ZEPTRA"
                                << "Zeptra";
    }
    void applicationTitle() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(file), title);
    }

    void badSettingsFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("canvas");
        // The valid SCY behind the bad SCX is not used either: the height is 240 + 60 = 300, not
        // 100 + 60 = 160.
        QTest::newRow("not an integer") << QByteArray("SCX=abc\r\nSCY=100\r\n") << QSize(380, 300);
        // 100 + 60 = 160 comes from the file, while the height falls back to 240 + 60 = 300.
        QTest::newRow("SCY missing: SCX kept") << QByteArray("SCX=100\r\n") << QSize(160, 300);
        QTest::newRow("empty file") << QByteArray() << QSize(380, 300);
    }
    void badSettingsFile() {
        QFETCH(QByteArray, file);
        QFETCH(QSize, canvas);
        // The old window goes first; the settings file is read when a new one is built, so it must
        // be in place before Start.
        window.reset();
        uitest::WriteFile(uitest::SettingsFilePath(), file);
        // FrmZep is the window under construction while the box is open.
        ModalWatcher boxes([] { return static_cast<QWidget*>(FrmZep); });
        // With false the window stays hidden, which shows that the box comes from building the
        // window and not from showing it.
        Start(false);
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("iniｴﾗｰ"));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("ｴﾗｰ"));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.seen[0].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QVERIFY(!boxes.seen[0].mainWindowVisible);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->Image1->size(), canvas);
        // Showing the window brings no second box.
        w->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Gives a late second box time to appear; without the wait the count could be checked too
        // early.
        QTest::qWait(50);
        QCOMPARE(boxes.seen.size(), size_t(1));
    }

    void startUpFallback_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("budget");  // bitmap bytes allowed; 0: the machine's own
        QTest::newRow("too large to allocate")
            << QByteArray("SCX=200000\r\nSCY=200000\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        // 200000 + 60 = 200060 pixels is far beyond the 32767 a window can have, although the
        // height is harmless.
        QTest::newRow("wider than a window can be")
            << QByteArray("SCX=200000\r\nSCY=100\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        QTest::newRow("both sides far beyond the widget limit")
            << QByteArray("SCX=2000000000\r\nSCY=2000000000\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        QTest::newRow("both sides exactly at the widget limit")
            << QByteArray("SCX=16777155\r\nSCY=16777155\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        // The border counts twice: -60 + 60 = 0 here, and -61 + 60 = -1 for the height in the next
        // row.
        QTest::newRow("width 0") << QByteArray("SCX=-60\r\nSCY=240\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(0);
        QTest::newRow("height below 0") << QByteArray("SCX=320\r\nSCY=-61\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n")
                                        << qint64(0);
        // Both sizes are good, but the border pulls the total below 0: 320 - 2 x 500 = -680.
        QTest::newRow("border far below 0")
            << QByteArray("SCX=320\r\nSCY=240\r\nZEPBRD=-500\r\nll=4\r\nsp=8\r\n") << qint64(0);
        // 1060 x 1060 pixels would take 4.5 MB; the first-run canvas fits.
        QTest::newRow("over the memory budget")
            << QByteArray("SCX=1000\r\nSCY=1000\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n") << qint64(1000000);
    }
    void startUpFallback() {
        QFETCH(QByteArray, file);
        QFETCH(qint64, budget);
        window.reset();
        uitest::WriteFile(uitest::SettingsFilePath(), file);
        ModalWatcher boxes([] { return static_cast<QWidget*>(FrmZep); });
        // The budget is passed to Start because the first bitmap is built in there, before the
        // slot could set it on Image1.
        Start(true, budget);
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("システム リソースが足りません."));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("test_main_window_files"));
        QVERIFY(!boxes.seen[0].mainWindowVisible);
        // All three sizes fall back together, even if only one was bad: the usable SCY=100 of the
        // second row gives way to 240 as well.
        QCOMPARE(FirstDifference(Shown(w), ExpectedEmptyCanvas(320, 240, 30)), QString());
        // The next close writes sizes that work.
        QVERIFY(EndsTheProgram([this] { w->Exit1->trigger(); }));
        QCOMPARE(uitest::ReadFile(uitest::SettingsFilePath()), uitest::SettingsBytes(320, 240, 30, 4, 8));
    }

    void timerTicksInsideMessageBox() {
        w->KeyFixed->trigger();
        QTest::keyPress(w, Qt::Key_Right);
        // With Right held down, each point must come from a tick that runs while the box keeps
        // this slot blocked.
        w->Timer1->start();
        ModalWatcher boxes(w);
        // Keeps the box open until two points are stored, so the second one is sure to exist when
        // it is read below.
        boxes.ready = [] { return Recorder.PointStore.Count() >= 2; };
        ShowErrorBox(QStringLiteral("wait"));
        w->Timer1->stop();
        QTest::keyRelease(w, Qt::Key_Right);
        // At least 2, not exactly 2, because further ticks may come before the box is closed and
        // the timer stopped.
        QVERIFY(Recorder.PointStore.Count() >= 2);
        // 16 is twice 8, the MaxSpeed that the other slots find in the settings file when they
        // leave it alone.
        QCOMPARE(Recorder.PointStore.Xs()[1], qint16(16));
    }
};

int main(int argc, char** argv) { return MainWindowTestMain<TestMainWindowFiles>(argc, argv); }

#include "test_main_window_files.moc"
