// Focus and position of the Option and Canvas Size dialogs from one opening
// to the next: first opening, centring, a kept place, the focus and caret.
#include "DialogTest.h"

// Checks where a dialog appears and which control has the focus when it is shown, on a first
// opening and on later ones. Qt Test runs a slot once per row of its _data partner, and QFETCH
// reads the row's columns by name. Apart from centring, which checks a plain calculation, the
// slots get a dialog, pass ShowAlone a lambda that acts and records values while the dialog is
// open, and compare after it returns. Comparing outside matters because a failing QCOMPARE returns
// from the function it stands in, which inside the lambda would be just the lambda.
class TestDialogFocus : public DialogTest {
    Q_OBJECT

private slots:
    // ---- focus and position between openings --------------------------------

    void firstOpening_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("mainWindowActive");
        QTest::addColumn<bool>("onSecondMonitor");  // the main window
        QTest::newRow("option") << "option" << true << false;
        QTest::newRow("size") << "size" << true << false;
        QTest::newRow("option, main window on the second monitor") << "option" << true << true;
        QTest::newRow("size, no window active") << "size" << false << false;
        QTest::newRow("option, no window active, main window on the second monitor") << "option" << false << true;
    }
    void firstOpening() {
        QFETCH(QString, which);
        QFETCH(bool, mainWindowActive);
        QFETCH(bool, onSecondMonitor);
        const QPoint mainWindowAt = FrmZep->pos();
        // A failing check or QSKIP returns early, so a scope guard puts the main window back on
        // whichever way out is taken. The lambda holds mainWindowAt by reference, which works
        // because mainWindowAt is declared first and so outlives the guard.
        const auto putBack = qScopeGuard([&] {
            FrmZep->move(mainWindowAt);
            FrmZep->activateWindow();
        });
        if (onSecondMonitor) {
            if (QGuiApplication::screens().size() < 2) QSKIP("needs a second monitor");
            const QScreen* second = QGuiApplication::screens().at(1);
            FrmZep->move(second->geometry().topLeft() + QPoint(40, 30));
            // The new screen may be reported after move() has returned, so this polls with events
            // running instead of comparing once. The expected position below is worked out from
            // FrmZep->screen().
            QTRY_COMPARE(FrmZep->screen(), second);
        }
        if (mainWindowActive) {
            FrmZep->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(FrmZep));
        } else {
            // As when the user has switched to another program.
            QApplication::setActiveWindow(nullptr);
            QVERIFY(!QApplication::activeWindow());
        }
        // A new dialog, owned here, makes this its first opening. The later-opening tests take
        // theirs from DialogNamed and show the same object twice.
        std::unique_ptr<SettingsDialog> dialog = NewDialog(which);
        const QList<QLineEdit*> edits = EditsOf(dialog.get());
        // setText leaves nothing selected, so a selection read inside the lambda must come from
        // the opening itself.
        for (QLineEdit* edit : edits) edit->setText(QStringLiteral("4321"));
        QString focus, selected;
        QPoint position;
        QSize outer;
        ShowAlone(dialog.get(), [&] {
            focus = FocusName();
            selected = edits.first()->selectedText();
            position = dialog->frameGeometry().topLeft();
            outer = dialog->frameGeometry().size();
        });
        QCOMPARE(focus, edits.first()->objectName());
        QCOMPARE(selected, QStringLiteral("4321"));
        // Centred on the main window's monitor, whole window size.
        const QRect monitor = FrmZep->screen()->geometry();
        // The clamp applies to the offset within the monitor, before the monitor's origin is
        // added, so a dialog larger than the monitor starts at the monitor's own edge.
        QCOMPARE(position, monitor.topLeft() + QPoint(std::max(0, (monitor.width() - outer.width()) / 2),
                                                      std::max(0, (monitor.height() - outer.height()) / 2)));
    }

    void centring_data() {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("even") << QRect(0, 0, 1024, 768) << QSize(200, 100) << QPoint(412, 334);
        QTest::newRow("odd halves truncated") << QRect(0, 0, 1025, 769) << QSize(200, 100) << QPoint(412, 334);
        // (300 - 305) / 2 truncates to -2 and is raised to 0, so the left edge stays on the
        // monitor.
        QTest::newRow("wider than the monitor") << QRect(0, 0, 300, 768) << QSize(305, 100) << QPoint(0, 334);
        QTest::newRow("taller than the monitor") << QRect(0, 0, 1024, 90) << QSize(200, 100) << QPoint(412, 0);
        QTest::newRow("second monitor") << QRect(1920, 0, 1280, 1024) << QSize(230, 130) << QPoint(2445, 447);
        // The offset is (600 - 100) / 2 = 250, and -600 + 250 = -350. A negative coordinate is
        // right here; clamping the sum to 0 would push the dialog off this monitor.
        QTest::newRow("monitor above") << QRect(0, -600, 800, 600) << QSize(200, 100) << QPoint(300, -350);
    }
    void centring() {
        QFETCH(QRect, monitor);
        QFETCH(QSize, outer);
        QFETCH(QPoint, topLeft);
        QCOMPARE(CentredTopLeft(monitor, outer), topLeft);
    }

    void positionKept_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QPoint>("moveTo");  // null: not moved
        QTest::newRow("option not moved") << "option" << QPoint();
        QTest::newRow("option moved") << "option" << QPoint(37, 41);
        QTest::newRow("size moved") << "size" << QPoint(500, 3);
    }
    void positionKept() {
        QFETCH(QString, which);
        QFETCH(QPoint, moveTo);
        SettingsDialog* dialog = DialogNamed(which);
        QPoint first, second;
        ShowAlone(dialog, [&] {
            // Read before the move, and not assumed to be centred, since a place kept from an
            // earlier showing is just as good a start.
            first = dialog->pos();
            // QPoint(0, 0) counts as null, so a row cannot ask for a move to the origin.
            if (!moveTo.isNull()) dialog->move(moveTo);
        });
        // The main window moving in between does not re-centre the dialog.
        FrmZep->move(FrmZep->pos() + QPoint(5, 5));
        ShowAlone(dialog, [&] { second = dialog->pos(); });
        QCOMPARE(second, moveTo.isNull() ? first : moveTo);
    }

    void focusAtLaterOpening_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("closedWith");
        QTest::addColumn<QString>("focus");
        QTest::newRow("OK clicked") << "option"
                                    << "click Button1"
                                    << "Button1";
        QTest::newRow("Cancel clicked") << "size"
                                        << "click Button2"
                                        << "Button2";
        QTest::newRow("Enter on Cancel") << "option"
                                         << "tab Button2"
                                         << "Button2";
        QTest::newRow("close box in the height") << "size"
                                                 << "tab EdtY"
                                                 << "EdtY";
        QTest::newRow("close box in the key speed") << "option"
                                                    << "tab EdtSp"
                                                    << "EdtSp";
    }
    void focusAtLaterOpening() {
        QFETCH(QString, which);
        QFETCH(QString, closedWith);
        QFETCH(QString, focus);
        SettingsDialog* dialog = DialogNamed(which);
        // closedWith is an action and a control name split at the space: "tab EdtY" gives "tab"
        // and "EdtY".
        const QString how = closedWith.section(' ', 0, 0);
        const QString control = closedWith.section(' ', 1, 1);
        ShowAlone(dialog, [&] {
            if (how == "click") {
                QTest::mouseClick(ButtonNamed(dialog, control), Qt::LeftButton);
                return;
            }
            // Tabs on from wherever the focus starts. Six presses are enough to go round the five
            // controls of the size dialog, and the limit stops the loop if the control is not
            // reached.
            for (int i = 0; i < 6 && FocusName() != control; ++i) PressKey(Qt::Key_Tab);
            if (control.startsWith("Button"))
                PressKey(Qt::Key_Return);
            else
                dialog->close();
        });
        // Changing the text between the openings ties the selection read below to the second one.
        for (QLineEdit* edit : EditsOf(dialog)) edit->setText(QStringLiteral("77"));
        QString focusAtReopening, selected;
        ShowAlone(dialog, [&] {
            focusAtReopening = FocusName();
            // On a button the cast gives null and selected stays empty, which is what the Button
            // rows expect.
            if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) selected = edit->selectedText();
        });
        QCOMPARE(focusAtReopening, focus);
        // An edit that gets the focus as the dialog opens has its text selected.
        QCOMPARE(selected, focus.startsWith("Edt") ? QStringLiteral("77") : QString());
    }

    void focusFrameAtLaterOpening_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("button");  // clicked to close; has the focus at reopening
        QTest::addColumn<int>("controls");    // Tab presses that come back to it
        // From Button1, Tab passes Button2, EdtL and EdtSp and is back at the fourth press. The
        // size dialog has one edit more, hence 5.
        QTest::newRow("option OK") << "option"
                                   << "Button1" << 4;
        QTest::newRow("size Cancel") << "size"
                                     << "Button2" << 5;
    }
    void focusFrameAtLaterOpening() {
        QFETCH(QString, which);
        QFETCH(QString, button);
        QFETCH(int, controls);
        SettingsDialog* dialog = DialogNamed(which);
        QPushButton* target = ButtonNamed(dialog, button);
        ShowAlone(dialog, [&] { QTest::mouseClick(target, Qt::LeftButton); });
        QImage reopened, tabbedTo, unfocused;
        QString focus;
        ShowAlone(dialog, [&] {
            focus = FocusName();
            // Must be grabbed before the first Tab, because a Tab press can itself make focus
            // frames start to show.
            reopened = target->grab().toImage();
            // The same button as Tab marks it, and without the focus.
            for (int i = 0; i < controls; ++i) PressKey(Qt::Key_Tab);
            tabbedTo = target->grab().toImage();
            EditsOf(dialog).first()->setFocus(Qt::MouseFocusReason);
            unfocused = target->grab().toImage();
        });
        QCOMPARE(focus, button);
        // Enter presses the button that has the focus, so it shows the focus
        // frame at once, before any Tab.
        QVERIFY(tabbedTo != unfocused);
        // The check above proves that the focus is visible in a grabbed image. Without it, this
        // equality would also hold if the button looked the same with and without the focus.
        QCOMPARE(reopened, tabbedTo);
    }

    void clickPlacesCaret_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("edit");
        QTest::newRow("another edit") << "option"
                                      << "EdtSp";
        QTest::newRow("the selected edit") << "size"
                                           << "EdtX";
    }
    void clickPlacesCaret() {
        QFETCH(QString, which);
        QFETCH(QString, edit);
        SettingsDialog* dialog = DialogNamed(which);
        for (QLineEdit* e : EditsOf(dialog)) e->setText(QStringLiteral("12345"));
        QLineEdit* target = dialog->findChild<QLineEdit*>(edit);
        // The starting values are the failing ones, so the checks cannot pass unless the lambda
        // has run.
        bool focused = false, selectedAny = true;
        int caret = -1;
        ShowAlone(dialog, [&] {
            EditsOf(dialog).first()->setFocus(Qt::OtherFocusReason);
            // For EdtX the click then lands in an edit whose text is selected and must drop the
            // selection; for EdtSp it lands in one that gains the focus by the click and must not
            // select its text.
            EditsOf(dialog).first()->selectAll();
            // Two pixels from the left edge lies before the first digit, so the caret should go to
            // 0. It stood at 5, the end of the text, so 0 shows that the click placed it.
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, target->height() / 2));
            focused = target->hasFocus();
            selectedAny = target->hasSelectedText();
            caret = target->cursorPosition();
        });
        QVERIFY(focused);
        QVERIFY(!selectedAny);
        QCOMPARE(caret, 0);
    }
};

// Defines main(), so these tests form a program of their own. The .moc include must follow the
// class, as the code generated for Q_OBJECT needs its definition.
QTEST_MAIN(TestDialogFocus)
#include "test_dialog_focus.moc"
