// The keyboard inside the Option and Canvas Size dialogs: tab order, the keys
// that end a dialog or not, the close box, arrow keys.
#include "DialogTest.h"

// Drives an open dialog with key presses and checks where the focus goes, what is selected and
// whether the dialog ends. The slots run once per row of their _data partners and take their
// dialog from DialogNamed. ShowAlone runs the given lambda while the dialog is open and returns a
// Showing, whose opened, leftOpen and result tell how the showing went. The tests on ending read
// that record, while those on tab order and arrow keys copy focus and selection into locals inside
// the lambda and compare them afterwards.
class TestDialogKeys : public DialogTest {
    Q_OBJECT

private slots:
    // ---- keyboard inside a dialog ------------------------------------------

    void tabOrder_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("option") << "option" << QStringList{"EdtL", "EdtSp", "Button1", "Button2"};
        // The names are in tab order, starting with the edit that EditsOf lists first, because the
        // test sets the focus there before its first Tab.
        QTest::newRow("size") << "size" << QStringList{"EdtX", "EdtY", "EdtBrd", "Button1", "Button2"};
    }
    void tabOrder() {
        QFETCH(QString, which);
        QFETCH(QStringList, order);
        SettingsDialog* dialog = DialogNamed(which);
        for (QLineEdit* edit : EditsOf(dialog)) edit->setText(QStringLiteral("123"));
        QStringList forward, backward, selected;
        ShowAlone(dialog, [&] {
            EditsOf(dialog).first()->setFocus(Qt::OtherFocusReason);
            // One press per control goes full circle and ends on the first edit again, which is
            // where the backward loop has to start.
            for (int i = 0; i < order.size(); ++i) {
                PressKey(Qt::Key_Tab);
                forward << FocusName();
                // Collected on the forward round alone. For "option" that is EdtSp and then EdtL,
                // so two texts are expected, one per edit.
                if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                    selected << edit->selectedText();
            }
            for (int i = 0; i < order.size(); ++i) {
                // Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
                PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
                backward << FocusName();
            }
        });
        // The starting control is left by the first press and reached by the last, so it moves to
        // the end: EdtSp, Button1, Button2, EdtL for "option".
        QStringList wantForward = order.mid(1) << order.first();
        QStringList wantBackward;
        // Going back from the first edit wraps to Button2 at once, so the expected list is the
        // plain reverse, ending on the first edit.
        for (qsizetype i = order.size() - 1; i >= 0; --i) wantBackward << order[i];
        QCOMPARE(forward, wantForward);
        QCOMPARE(backward, wantBackward);
        // An edit reached by Tab has its whole text selected.
        QCOMPARE(selected, QStringList(EditsOf(dialog).size(), QStringLiteral("123")));
    }

    void keysThatEndOrNot_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("result");  // mrNone: the dialog stays open
        // A value's type must match its column's type exactly, so this is a KeyboardModifiers and
        // not the bare enum. The int() and Qt::KeyboardModifiers() casts in the rows are there for
        // the same reason.
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const int open = SettingsDialog::mrNone, ok = SettingsDialog::mrOk, cancel = SettingsDialog::mrCancel;
        QTest::newRow("Return in an edit") << "option"
                                           << "EdtL" << int(Qt::Key_Return) << none << open;
        // Qt gives the keypad's Enter its own key code and sets KeypadModifier, so it is tested
        // apart from Return.
        QTest::newRow("keypad Enter in an edit")
            << "size"
            << "EdtBrd" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << open;
        QTest::newRow("Escape in an edit") << "option"
                                           << "EdtSp" << int(Qt::Key_Escape) << none << open;
        QTest::newRow("Escape on Cancel") << "size"
                                          << "Button2" << int(Qt::Key_Escape) << none << open;
        QTest::newRow("Return on OK") << "option"
                                      << "Button1" << int(Qt::Key_Return) << none << ok;
        QTest::newRow("keypad Enter on OK")
            << "size"
            << "Button1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << ok;
        QTest::newRow("Return on Cancel") << "size"
                                          << "Button2" << int(Qt::Key_Return) << none << cancel;
        QTest::newRow("Space on OK") << "size"
                                     << "Button1" << int(Qt::Key_Space) << none << ok;
        QTest::newRow("Space on Cancel") << "option"
                                         << "Button2" << int(Qt::Key_Space) << none << cancel;
        // Return with Shift, Ctrl or Alt must not press the button, although plain Return and
        // keypad Enter do. A handler that tested the key without its modifiers would fail these
        // three rows.
        QTest::newRow("Shift+Return on OK")
            << "option"
            << "Button1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << open;
        QTest::newRow("Ctrl+Return on OK")
            << "size"
            << "Button1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << open;
        QTest::newRow("Alt+Return on Cancel")
            << "option"
            << "Button2" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << open;
        QTest::newRow("Alt+F4 ends as Cancel")
            << "option"
            << "EdtL" << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier) << cancel;
    }
    void keysThatEndOrNot() {
        QFETCH(QString, which);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, result);
        SettingsDialog* dialog = DialogNamed(which);
        const Showing showing = ShowAlone(dialog, [&] {
            dialog->findChild<QWidget*>(focus)->setFocus(Qt::TabFocusReason);
            PressKey(Qt::Key(key), modifiers);
        });
        // Checked first, so that leftOpen is read for a dialog that was really shown.
        QVERIFY(showing.opened);
        // mrNone marks a row whose dialog must still be open after the key, so there is no result
        // to compare.
        if (result == SettingsDialog::mrNone) {
            QVERIFY(showing.leftOpen);
        } else {
            QVERIFY(!showing.leftOpen);
            QCOMPARE(showing.result, result);
        }
    }

    void closeBoxIsCancel_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("option") << "option";
        QTest::newRow("size") << "size";
    }
    void closeBoxIsCancel() {
        QFETCH(QString, which);
        SettingsDialog* dialog = DialogNamed(which);
        // QWidget::close() sends the dialog a close event, as a click on the window's close box
        // does.
        const Showing showing = ShowAlone(dialog, [&] { dialog->close(); });
        QVERIFY(!showing.leftOpen);
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(showing.result, int(SettingsDialog::mrCancel));
    }

    void arrowKeys_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("caret");  // in the edit that has the focus; -1 on a button
        // The edits hold "12345" with the caret after "12".
        QTest::newRow("Left in an edit") << "option"
                                         << "EdtL" << int(Qt::Key_Left) << "EdtL" << 1;
        QTest::newRow("Right in an edit") << "option"
                                          << "EdtSp" << int(Qt::Key_Right) << "EdtSp" << 3;
        // Up and Down act as Left and Right in these single-line edits: from caret 2, Up gives 1
        // and Down gives 3.
        QTest::newRow("Up in an edit") << "size"
                                       << "EdtY" << int(Qt::Key_Up) << "EdtY" << 1;
        QTest::newRow("Down in an edit") << "size"
                                         << "EdtBrd" << int(Qt::Key_Down) << "EdtBrd" << 3;
        // On a button the arrows move the focus along the tab order, Right and Down forwards, Left
        // and Up backwards.
        QTest::newRow("Right on OK") << "option"
                                     << "Button1" << int(Qt::Key_Right) << "Button2" << -1;
        QTest::newRow("Down on OK") << "size"
                                    << "Button1" << int(Qt::Key_Down) << "Button2" << -1;
        QTest::newRow("Left on Cancel") << "size"
                                        << "Button2" << int(Qt::Key_Left) << "Button1" << -1;
        QTest::newRow("Up on Cancel") << "option"
                                      << "Button2" << int(Qt::Key_Up) << "Button1" << -1;
        // Button2 is last in the tab order, so the next control is the first edit. Its text gets
        // selected, which puts the caret at the end, 5.
        QTest::newRow("Right on Cancel wraps") << "option"
                                               << "Button2" << int(Qt::Key_Right) << "EdtL" << 5;
        QTest::newRow("Left on OK reaches the last edit") << "size"
                                                          << "Button1" << int(Qt::Key_Left) << "EdtBrd" << 5;
    }
    void arrowKeys() {
        QFETCH(QString, which);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QFETCH(int, caret);
        SettingsDialog* dialog = DialogNamed(which);
        for (QLineEdit* edit : EditsOf(dialog)) edit->setText(QStringLiteral("12345"));
        QString focusAfter, selectedAfter;
        int caretAfter = -1;
        ShowAlone(dialog, [&] {
            QWidget* start = dialog->findChild<QWidget*>(from);
            // The focus is set as if by mouse, and any selection is then cleared, so that text
            // selected at the end must come from the arrow key.
            start->setFocus(Qt::MouseFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(start)) {
                edit->deselect();
                edit->setCursorPosition(2);
            }
            PressKey(Qt::Key(key));
            focusAfter = FocusName();
            // If the focus is on a button, caretAfter keeps its -1, the value that the button rows
            // expect.
            if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                caretAfter = edit->cursorPosition();
                selectedAfter = edit->selectedText();
            }
        });
        QCOMPARE(focusAfter, to);
        QCOMPARE(caretAfter, caret);
        // An edit reached from a button by an arrow key was reached by the
        // keyboard: its whole text is selected.
        const bool reachedFromButton = from.startsWith("Button") && to.startsWith("Edt");
        // An arrow pressed inside an edit moves the caret and must leave nothing selected, so
        // those rows expect an empty string, as do the rows that end on a button.
        QCOMPARE(selectedAfter, reachedFromButton ? QStringLiteral("12345") : QString());
    }
};

// This file has its own main() too, so it builds into a separate test program.
QTEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
