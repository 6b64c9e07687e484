// The Option and Canvas Size dialogs' look: frame, layout and tooltips.
#include "DialogTest.h"

// Each test here is data-driven: Qt Test calls the function ending in _data, then runs its
// namesake once for each row. QFETCH looks a column up by the name of the variable it declares, so
// a renamed column or a changed type has to be changed in both functions.
class TestDialogLook : public DialogTest {
    Q_OBJECT

private slots:
    // ---- the dialogs' look -------------------------------------------------

    void frame_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("clientSize");
        QTest::newRow("option") << "option"
                                << "option" << QSize(186, 104);
        QTest::newRow("size") << "size"
                              << "Size" << QSize(224, 96);
    }
    void frame() {
        QFETCH(QString, which);
        QFETCH(QString, caption);
        QFETCH(QSize, clientSize);
        SettingsDialog* dialog = DialogNamed(which);
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(dialog->size(), clientSize);
        // Not resizable; caption and close box, nothing else in the title bar.
        QCOMPARE(dialog->minimumSize(), clientSize);
        QCOMPARE(dialog->maximumSize(), clientSize);
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(
            !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
        // Empty dialog area in the button-face colour, under a palette where
        // that differs from the window colour (the default one has them equal).
        const QPalette saved = QApplication::palette();
        QPalette twoColours = saved;
        twoColours.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
        twoColours.setColor(QPalette::Button, QColor(0xd4, 0xd0, 0xc8));
        QApplication::setPalette(twoColours);
        const QImage shot = NewDialog(which)->grab().toImage();
        // The saved palette goes back before the comparison below, because a failing QCOMPARE
        // returns from the function and would leave the two test colours in force for the tests
        // that follow.
        QApplication::setPalette(saved);
        // Pixel (1, 1) lies left of and above every control in layout_data(), where the smallest x
        // is 7 and the smallest y is 8. It therefore shows the bare dialog: 0x204060 here would
        // mean that the Window role was painted.
        QCOMPARE(shot.pixelColor(1, 1), QColor(0xd4, 0xd0, 0xc8));
        // The 12-pixel Japanese font, on every control.
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
            // QFontInfo tells which font was really matched, not which one was asked for, so a
            // silent substitution on a machine without the font fails here.
            const QFontInfo info(control->font());
            QCOMPARE(info.pixelSize(), 12);
            QVERIFY2(QStringList({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"}).contains(info.family()),
                     qPrintable(info.family()));
        }
    }

    // Geometry is relative to the parent widget. The text column stays empty for the edits, whose
    // content this test does not compare. As an example of the spacing, OK in the option rows
    // covers x 40 to 104 and Cancel begins at 112, which leaves seven free pixels.
    void layout_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("option Label1") << "option"
                                       << "Label1" << QRect(7, 13, 12, 12) << "L=";
        QTest::newRow("option Label2") << "option"
                                       << "Label2" << QRect(7, 45, 20, 12) << "SP=";
        QTest::newRow("option EdtL") << "option"
                                     << "EdtL" << QRect(32, 8, 57, 20) << QString();
        QTest::newRow("option EdtSp") << "option"
                                      << "EdtSp" << QRect(32, 40, 57, 20) << QString();
        QTest::newRow("option Button1") << "option"
                                        << "Button1" << QRect(40, 72, 65, 25) << "OK";
        QTest::newRow("option Button2") << "option"
                                        << "Button2" << QRect(112, 72, 65, 25) << "Cancel";
        QTest::newRow("size Label3") << "size"
                                     << "Label3" << QRect(10, 13, 64, 12) << "ｸﾗｲｱﾝﾄ領域";
        QTest::newRow("size EdtX") << "size"
                                   << "EdtX" << QRect(80, 8, 41, 20) << QString();
        QTest::newRow("size Label1") << "size"
                                     << "Label1" << QRect(127, 13, 6, 12) << "x";
        QTest::newRow("size EdtY one pixel lower") << "size"
                                                   << "EdtY" << QRect(140, 9, 41, 20) << QString();
        QTest::newRow("size Label2") << "size"
                                     << "Label2" << QRect(8, 40, 38, 12) << "枠ｻｲｽﾞ";
        QTest::newRow("size EdtBrd") << "size"
                                     << "EdtBrd" << QRect(78, 34, 43, 20) << QString();
        QTest::newRow("size Button1") << "size"
                                      << "Button1" << QRect(72, 64, 65, 25) << "OK";
        QTest::newRow("size Button2") << "size"
                                      << "Button2" << QRect(144, 64, 65, 25) << "Cancel";
    }
    void layout() {
        QFETCH(QString, which);
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        // One function serves labels, buttons and edits: each qobject_cast below gives null for
        // the other kinds, so an edit row checks the geometry alone and its empty text makes the
        // glyph loop run zero times.
        QWidget* widget = DialogNamed(which)->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), text);
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
            // In a QDialog, push buttons are auto-default unless told otherwise, and Enter typed
            // in an edit would then press one of them.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
        // Every character shown has a glyph in the font in use (no boxes).
        const QRawFont font = QRawFont::fromFont(widget->font());
        // The loop goes by UTF-16 units. That suffices because the kana and kanji in the rows take
        // one unit each.
        for (const QChar c : text) QVERIFY2(font.supportsCharacter(c), qPrintable(QString(c)));
    }

    void tooltips_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("tip");
        QTest::newRow("drag interval") << "option"
                                       << "EdtL"
                                       << "ﾏｳｽﾄﾞﾗｯｸﾞ時の点を置く間隔";
        QTest::newRow("key speed") << "option"
                                   << "EdtSp"
                                   << "ｷｰ移動時の最大ｽﾋﾟｰﾄﾞ";
        QTest::newRow("width") << "size"
                               << "EdtX" << QString();
        QTest::newRow("height") << "size"
                                << "EdtY" << QString();
        QTest::newRow("border") << "size"
                                << "EdtBrd" << QString();
    }
    void tooltips() {
        QFETCH(QString, which);
        QFETCH(QString, edit);
        QFETCH(QString, tip);
        SettingsDialog* dialog = DialogNamed(which);
        QLineEdit* target = dialog->findChild<QLineEdit*>(edit);
        QCOMPARE(target->toolTip(), tip);
        auto* delayed = target->findChild<DelayedToolTip*>();
        // The rows of the size dialog have no tip, and then there must be no helper object either.
        // The rest of the test needs one, so it stops here.
        if (tip.isEmpty()) {
            QVERIFY(!delayed);
            return;
        }
        // Half a second of rest brings the tip, which stays two and a half.
        QVERIFY(delayed);
        QCOMPARE(delayed->ShowAfterMs(), 500);
        QCOMPARE(delayed->HideAfterMs(), 2500);
        const QPoint inEdit = target->mapTo(dialog, QPoint(10, 10));
        // Each flag starts at the value that fails its check after the dialog has closed. If the
        // lambda stops early or does not run, the test fails instead of passing on untouched
        // defaults.
        bool shownOnQtRequest = true, dueAfterRest = false;
        bool dueAfterMoveInside = true, dueOnReturn = false;
        QString shown;
        ShowAlone(dialog, [&] {
            // Qt's own request, after its theme's delay, shows nothing.
            QHelpEvent request(QEvent::ToolTip, QPoint(10, 10), target->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(target, &request);
            shownOnQtRequest = QToolTip::isVisible();
            // The pointer comes to rest on the edit.
            QTest::mouseMove(dialog->windowHandle(), inEdit);
            // Read directly after the move, while the half second of rest has only begun: the tip
            // has to be due by now. QTRY_VERIFY then runs the event loop until it appears.
            dueAfterRest = delayed->Pending();
            QTRY_VERIFY(QToolTip::isVisible());
            shown = QToolTip::text();
            // Once the tip has gone by itself, small moves in the same edit
            // do not bring it back ...
            QToolTip::hideText();
            QTRY_VERIFY(!QToolTip::isVisible());
            // The move goes to (12, 11) in the edit's own coordinates, still inside an edit 57 by
            // 20 pixels large.
            QTest::mouseMove(dialog->windowHandle(), inEdit + QPoint(2, 1));
            dueAfterMoveInside = delayed->Pending();
            // ... until the pointer has left the edit and come back.
            QTest::mouseMove(dialog->windowHandle(), QPoint(150, 5));
            // The point (150, 5) used for leaving lies above the edits, whose tops are at y 8 and
            // 40, and still inside the 186 by 104 dialog.
            QTest::mouseMove(dialog->windowHandle(), inEdit);
            dueOnReturn = delayed->Pending();
            QTest::mouseMove(dialog->windowHandle(), QPoint(150, 5));
            dialog->reject();
        });
        QToolTip::hideText();
        QVERIFY(!shownOnQtRequest);
        QVERIFY(dueAfterRest);
        QCOMPARE(shown, tip);
        QVERIFY(!dueAfterMoveInside);
        QVERIFY(dueOnReturn);
    }
};

QTEST_MAIN(TestDialogLook)
#include "test_dialog_look.moc"
