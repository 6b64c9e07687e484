// The Option and Canvas Size dialogs as a user meets them: their look, the
// keyboard inside them, focus and position from one opening to the next, and
// the F3 / F4 commands that fill them and apply what was typed. Runs on the
// offscreen platform, with two monitors side by side, against the real main
// window.
#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <memory>

#include "ui/CanvasWidget.h"
#include "ui/DelayedToolTip.h"
#include "UiTestSupport.h"
#include "ui/platform/WindowCentring.h"
#include "ui/zepopt.h"
#include "ui/zepsize.h"
#include "ui/zeptra1.h"

using uitest::ModalWatcher;

namespace {

// Any name other than "option" gives the size dialog. Both are the shared objects made once in
// initTestCase(), so their position, focus and texts carry over from one test to the next; a test
// that needs a first opening takes NewDialog() instead.
SettingsDialog* DialogNamed(const QString& which) {
    if (which == QLatin1String("option")) return FrmOpt;
    return FrmSize;
}

// A dialog of that kind that has never been shown.
std::unique_ptr<SettingsDialog> NewDialog(const QString& which) {
    if (which == QLatin1String("option")) return std::make_unique<TFrmOpt>(FrmZep);
    return std::make_unique<TFrmSize>(FrmZep);
}

Qt::Key ShortcutOf(const QString& which) {
    return which == QLatin1String("option") ? Qt::Key_F3 : Qt::Key_F4;
}

// The edits in tab order.
QList<QLineEdit*> EditsOf(SettingsDialog* dialog) {
    // The order matters to the callers: TypeIntoEdits() starts from the first entry, and
    // SettingsOf() lists its values in the same sequence. The dialog has to be one of these two
    // kinds, since the second cast is used without a check.
    if (auto* opt = qobject_cast<TFrmOpt*>(dialog)) return {opt->EdtL, opt->EdtSp};
    auto* size = qobject_cast<TFrmSize*>(dialog);
    return {size->EdtX, size->EdtY, size->EdtBrd};
}

QPushButton* ButtonNamed(SettingsDialog* dialog, const QString& name) {
    return dialog->findChild<QPushButton*>(name);
}

// The settings a dialog edits, in the order of its edits.
QList<int> SettingsOf(const QString& which) {
    // Keep this in step with EditsOf(): cancelChangesNothing() compares the edits' texts with
    // these values position by position.
    if (which == QLatin1String("option")) return {Recorder.DragInterval, Recorder.MaxSpeed};
    return {Recorder.CanvasWidth, Recorder.CanvasHeight, Recorder.Border};
}

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    // The placeholder matches no control's name, so a lost focus shows up as a readable mismatch
    // and the loops that wait for a name simply run to their limit.
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus is looked up again at each press, because a Tab or an arrow key may have moved it.
    // Some widget has to have the focus.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Types text character by character into the focused control, as a
// keyboard would (full-width characters included).
void Type(const QString& text) {
    // The key code stays unknown and the character travels as the event's text, which is what a
    // line edit inserts. QTest::keyClicks() derives a key code from each character and cannot do
    // that for full-width digits.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

// Replaces every edit's text from the keyboard: Tab to the first edit (the
// focus may be anywhere at a later opening), then type; every edit reached by
// Tab has its whole text selected. Ends with the focus on OK.
void TypeIntoEdits(const QStringList& texts) {
    // Works only while the dialog's modal loop runs, that is inside the action given to
    // WhileShown; outside it there is no active modal widget.
    auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
    const QString first = EditsOf(dialog).first()->objectName();
    // The limit of six covers a whole round of either dialog, which has four or five tab stops,
    // and ends the loop if the first edit cannot be reached. If the focus is there already no Tab
    // is pressed, and the typing then relies on the text having been selected when the dialog
    // opened.
    for (int i = 0; i < 6 && FocusName() != first; ++i) PressKey(Qt::Key_Tab);
    for (const QString& text : texts) {
        // Typing nothing would leave the old text in place, so an empty entry is made by deleting
        // the selection.
        if (text.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else
            Type(text);
        // One Tab follows each text, so the focus ends on OK only if the list has exactly one text
        // for each edit. Callers then press Return to confirm, or Tab once more for Cancel.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// How one showing of a dialog went.
struct Showing {
    bool opened = false;    // the dialog came up and got the activation
    bool leftOpen = false;  // the user's actions did not end it (then cancelled here)
    // Set by ShowAlone() only. RunCommand() has no access to the modal result and leaves mrNone
    // here, so its callers look at the other two fields.
    int result = SettingsDialog::mrNone;
};

// Runs `inside` once the dialog is shown and active, inside its modal loop.
// A dialog the actions leave open is cancelled so that the test goes on.
class WhileShown {
public:
    // A modal dialog blocks the code that opens it, so the test's actions have to come from a
    // timer that fires within the dialog's own event loop. The object must be made before the
    // dialog opens. The action is copied, but `showing` is held by reference and has to outlive
    // this object.
    WhileShown(SettingsDialog* dialog, std::function<void()> inside, Showing& showing) {
        QObject::connect(&poll_, &QTimer::timeout, [this, dialog, inside, &showing] {
            // Being visible is not enough: key presses go to the focus widget of the application,
            // which belongs to the dialog only once it is active.
            if (!dialog->isVisible() || !dialog->isActiveWindow()) return;
            // Stopped before the action runs, since the action may spin the event loop itself, as
            // QTRY_VERIFY does, and a running timer would then start it a second time.
            poll_.stop();
            showing.opened = true;
            inside();
            // Asked only after the action has returned. An action that gives up early, for
            // instance at a failed QTRY_VERIFY, also ends here, so the modal loop cannot hang the
            // test run.
            if (dialog->isVisible()) {
                showing.leftOpen = true;
                dialog->reject();
            }
        });
        // Polls every 5 ms. If the dialog does not come up during this object's lifetime, the
        // timer dies with the object and `opened` stays false.
        poll_.start(5);
    }

private:
    QTimer poll_;
};

// The dialog on its own, shown modally.
Showing ShowAlone(SettingsDialog* dialog, const std::function<void()>& inside) {
    // Goes straight to ShowModal() without the main window's command, so texts that a test has put
    // into the edits beforehand are still there when the action runs. The watcher is declared
    // after `showing` and is therefore destroyed before it.
    Showing showing;
    WhileShown run(dialog, inside, showing);
    showing.result = dialog->ShowModal();
    return showing;
}

// The kinds of the visible windows (tips aside), sorted.
QStringList VisibleWindows() {
    QStringList kinds;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip)
            kinds << QString::fromLatin1(w->metaObject()->className());
    // Qt promises no order for topLevelWidgets(). Sorting lets the lists taken before and after a
    // key press be compared directly.
    kinds.sort();
    return kinds;
}

// The canvas as it is on the screen.
QImage Shown() { return FrmZep->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Watches for message boxes only; the settings dialogs are left to the test.
std::unique_ptr<ModalWatcher> WatchBoxes() {
    auto watcher = std::make_unique<ModalWatcher>(FrmZep);
    // With no modal widget the cast of null gives null, so the watcher is not ready. Without this
    // condition it would also react to the settings dialogs, which the test's own actions have to
    // operate.
    watcher->ready = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; };
    return watcher;
}

QStringList TextsOf(const ModalWatcher& watcher) {
    QStringList texts;
    for (const auto& seen : watcher.seen) texts << seen.text;
    return texts;
}

QString NotAnInteger(const QString& text) {
    // The rejected text is quoted exactly as typed: "5 " gives '5 ' with its trailing blank, and
    // an empty edit gives two quotes with nothing between them.
    return QStringLiteral("'%1' は整数ではありません.").arg(text);
}

}  // namespace

// Most tests follow one pattern: set the state, open a dialog through RunCommand() or ShowAlone(),
// record values in a lambda while it is open, and compare them after it has closed. Comparing
// outside matters because a failing check inside the lambda leaves the lambda only, not the test.
// Qt Test runs initTestCase() once, init() before each data row, and the tests in the order of
// declaration.
class TestDialogs : public QObject {
    Q_OBJECT

    QImage emptyCanvas;

public:
    // Runs before the application object exists: two monitors side by side,
    // the primary one on the left, so that the main window's monitor can
    // differ from the one a dialog would otherwise pick.
    static void initMain() {
        // Only the plain platform name is replaced. Another platform, or an offscreen one that
        // already has arguments, keeps the monitors it has.
        if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
        // Static, because the platform plugin reads the file only when the application object is
        // made, after this function has returned. A local QTemporaryDir would have deleted the
        // folder by then.
        static QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("monitors.json"));
        QFile file(path);
        // Without the file the run goes on with the platform's usual screens, and firstOpening()
        // skips its second-monitor rows if there is only one.
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(R"({"screens": [
            {"name": "left", "x": 0, "y": 0, "width": 800, "height": 600,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "right", "x": 800, "y": 0, "width": 1280, "height": 1024,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        // Closing writes out the buffered text, so the file is complete before the platform plugin
        // opens it.
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    }

private:
    // Opens the dialog with its shortcut on the main window, as a user does.
    Showing RunCommand(const QString& which, const std::function<void()>& inside) {
        Showing showing;
        SettingsDialog* dialog = DialogNamed(which);
        // The watcher has to stand before the key is sent, because the key click below comes back
        // only after the dialog it opens has closed.
        WhileShown run(dialog, inside, showing);
        FrmZep->activateWindow();
        // Returning here leaves `opened` false, which the callers' QVERIFY(showing.opened)
        // reports.
        if (!QTest::qWaitForWindowActive(FrmZep)) return showing;
        QTest::keyClick(FrmZep, ShortcutOf(which));
        return showing;
    }

    // One point placed by a left click on the canvas in Key(fixed) mode,
    // where every press places a point; then back to Mouse mode.
    void PlacePoint(QPoint at) {
        FrmZep->KeyFixed->trigger();
        QTest::mouseClick(FrmZep->Image1, Qt::LeftButton, Qt::NoModifier, at);
        FrmZep->Mouse1->trigger();
    }

private slots:
    // The order is fixed: the settings file of an earlier run goes first, and the main window
    // comes before the dialogs, which take FrmZep as their constructor argument. A failed check in
    // this function makes Qt Test skip all the tests.
    void initTestCase() {
        uitest::RemoveSettingsFile();
        new TFrmZep();  // sets FrmZep
        FrmOpt = new TFrmOpt(FrmZep);
        FrmSize = new TFrmSize(FrmZep);
        FrmZep->ShowCentred();
        FrmZep->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FrmZep));
    }

    // Every test starts from the first-run settings in Mouse mode with an
    // empty canvas and a drag count under way.
    void init() {
        // The recorder gets its first-run values before the canvas is reset, and the reference
        // picture is taken after that. With a width of 320, a height of 240 and a border of 30,
        // emptyCanvas is 380 by 300 pixels. The title is put back as well, since placing points
        // changes it.
        uitest::RemoveSettingsFile();
        uitest::FreshRecorder();
        FrmZep->Mouse1->trigger();
        FrmZep->ResetCanvas();
        FrmZep->setWindowTitle(QStringLiteral("zeptra"));
        emptyCanvas = Shown();
        // Any value but zero would do: the tests tell from it whether a command set the count to 0
        // or left it alone.
        Recorder.DragCounter = 3;
    }

    // ---- the dialogs' look -------------------------------------------------

    void frame_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("clientSize");
        // These are client sizes. QWidget::size(), which frame() compares them with, leaves out
        // the title bar and the window frame.
        QTest::newRow("option") << "option" << "option" << QSize(186, 104);
        QTest::newRow("size") << "size" << "Size" << QSize(224, 96);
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
        // The three hints are joined before the test, so a single one of them is enough to fail
        // it.
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowContextHelpButtonHint)));
        // Empty dialog area in the button-face colour, under a palette where
        // that differs from the window colour (the default one has them equal).
        const QPalette saved = QApplication::palette();
        QPalette twoColours = saved;
        twoColours.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
        twoColours.setColor(QPalette::Button, QColor(0xd4, 0xd0, 0xc8));
        QApplication::setPalette(twoColours);
        // grab() paints the dialog without showing it. The new dialog is a temporary that lives to
        // the end of this statement, so it is built, painted and destroyed under the test palette,
        // and the shared dialogs are not needed for it.
        const QImage shot = NewDialog(which)->grab().toImage();
        // Put back before the next check, which would return from the function on failure.
        QApplication::setPalette(saved);
        QCOMPARE(shot.pixelColor(1, 1), QColor(0xd4, 0xd0, 0xc8));
        // The 12-pixel Japanese font, on every control.
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
            const QFontInfo info(control->font());
            QCOMPARE(info.pixelSize(), 12);
            QVERIFY2(QStringList({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"}).contains(info.family()),
                     qPrintable(info.family()));
        }
    }

    // The rows name controls by their object names, so renaming a control breaks its row at the
    // null check in layout(). An empty text marks an edit.
    void layout_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("option Label1") << "option" << "Label1" << QRect(7, 13, 12, 12) << "L=";
        QTest::newRow("option Label2") << "option" << "Label2" << QRect(7, 45, 20, 12) << "SP=";
        QTest::newRow("option EdtL") << "option" << "EdtL" << QRect(32, 8, 57, 20) << QString();
        QTest::newRow("option EdtSp") << "option" << "EdtSp" << QRect(32, 40, 57, 20) << QString();
        QTest::newRow("option Button1") << "option" << "Button1" << QRect(40, 72, 65, 25) << "OK";
        QTest::newRow("option Button2") << "option" << "Button2" << QRect(112, 72, 65, 25) << "Cancel";
        QTest::newRow("size Label3") << "size" << "Label3" << QRect(10, 13, 64, 12) << "ｸﾗｲｱﾝﾄ領域";
        QTest::newRow("size EdtX") << "size" << "EdtX" << QRect(80, 8, 41, 20) << QString();
        QTest::newRow("size Label1") << "size" << "Label1" << QRect(127, 13, 6, 12) << "x";
        // The height edit sits at y 9 while the width edit beside it sits at y 8. The offset is
        // part of the expected layout, so lining the two up fails this row.
        QTest::newRow("size EdtY one pixel lower") << "size" << "EdtY" << QRect(140, 9, 41, 20) << QString();
        QTest::newRow("size Label2") << "size" << "Label2" << QRect(8, 40, 38, 12) << "枠ｻｲｽﾞ";
        QTest::newRow("size EdtBrd") << "size" << "EdtBrd" << QRect(78, 34, 43, 20) << QString();
        QTest::newRow("size Button1") << "size" << "Button1" << QRect(72, 64, 65, 25) << "OK";
        QTest::newRow("size Button2") << "size" << "Button2" << QRect(144, 64, 65, 25) << "Cancel";
    }
    void layout() {
        QFETCH(QString, which);
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        // Read from the shared dialog without showing it: the positions have to be in place from
        // construction on, not worked out at the first opening.
        QWidget* widget = DialogNamed(which)->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), text);
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
            // This goes with the "Return in an edit" row of keysThatEndOrNot_data(), where the
            // dialog must stay open. A default or auto-default button in a QDialog would be
            // pressed by that key.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
        // Every character shown has a glyph in the font in use (no boxes).
        const QRawFont font = QRawFont::fromFont(widget->font());
        for (const QChar c : text) QVERIFY2(font.supportsCharacter(c), qPrintable(QString(c)));
    }

    void tooltips_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("tip");
        QTest::newRow("drag interval") << "option" << "EdtL" << "ﾏｳｽﾄﾞﾗｯｸﾞ時の点を置く間隔";
        QTest::newRow("key speed") << "option" << "EdtSp" << "ｷｰ移動時の最大ｽﾋﾟｰﾄﾞ";
        QTest::newRow("width") << "size" << "EdtX" << QString();
        QTest::newRow("height") << "size" << "EdtY" << QString();
        QTest::newRow("border") << "size" << "EdtBrd" << QString();
    }
    void tooltips() {
        QFETCH(QString, which);
        QFETCH(QString, edit);
        QFETCH(QString, tip);
        SettingsDialog* dialog = DialogNamed(which);
        QLineEdit* target = dialog->findChild<QLineEdit*>(edit);
        QCOMPARE(target->toolTip(), tip);
        auto* delayed = target->findChild<DelayedToolTip*>();
        // A row without a tip is complete once it is shown that the edit has no delayed tip
        // object, because the steps below would dereference one.
        if (tip.isEmpty()) {
            QVERIFY(!delayed);
            return;
        }
        // Half a second of rest brings the tip, which stays two and a half.
        QVERIFY(delayed);
        QCOMPARE(delayed->ShowAfterMs(), 500);
        QCOMPARE(delayed->HideAfterMs(), 2500);
        const QPoint inEdit = target->mapTo(dialog, QPoint(10, 10));
        // These start at the failing values. If a QTRY_VERIFY in the lambda gives up, only the
        // lambda returns, WhileShown cancels the dialog, and the checks after ShowAlone() fail on
        // whatever was not reached.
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
            // Pending() is read at once, before the 500 ms are over. The wait that follows uses
            // QTRY_VERIFY, whose default limit of five seconds leaves ample room for the delay.
            dueAfterRest = delayed->Pending();
            QTRY_VERIFY(QToolTip::isVisible());
            shown = QToolTip::text();
            // Once the tip has gone by itself, small moves in the same edit
            // do not bring it back ...
            QToolTip::hideText();
            // A tip does not disappear within hideText() itself but a moment later, so the test
            // waits before it moves the pointer again.
            QTRY_VERIFY(!QToolTip::isVisible());
            QTest::mouseMove(dialog->windowHandle(), inEdit + QPoint(2, 1));
            dueAfterMoveInside = delayed->Pending();
            // ... until the pointer has left the edit and come back.
            QTest::mouseMove(dialog->windowHandle(), QPoint(150, 5));
            QTest::mouseMove(dialog->windowHandle(), inEdit);
            // Leaving by way of (150, 5), above the edits, and coming back starts a new visit.
            // Together with the check before it, this shows that a tip is due once for each stay
            // in the edit.
            dueOnReturn = delayed->Pending();
            QTest::mouseMove(dialog->windowHandle(), QPoint(150, 5));
            dialog->reject();
        });
        // Clears a tip that an early return from the lambda may have left, so that the next row
        // does not find it visible.
        QToolTip::hideText();
        QVERIFY(!shownOnQtRequest);
        QVERIFY(dueAfterRest);
        QCOMPARE(shown, tip);
        QVERIFY(!dueAfterMoveInside);
        QVERIFY(dueOnReturn);
    }

    // ---- keyboard inside a dialog ------------------------------------------

    void tabOrder_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("option") << "option" << QStringList{"EdtL", "EdtSp", "Button1", "Button2"};
        QTest::newRow("size") << "size" << QStringList{"EdtX", "EdtY", "EdtBrd", "Button1", "Button2"};
    }
    void tabOrder() {
        QFETCH(QString, which);
        QFETCH(QStringList, order);
        SettingsDialog* dialog = DialogNamed(which);
        // The edits need some text, or a Tab that selects everything could not be told from one
        // that selects nothing.
        for (QLineEdit* edit : EditsOf(dialog)) edit->setText(QStringLiteral("123"));
        QStringList forward, backward, selected;
        ShowAlone(dialog, [&] {
            EditsOf(dialog).first()->setFocus(Qt::OtherFocusReason);
            // As many presses as there are tab stops make one full round, so each control is
            // reached once and the focus is back on the first edit for the backward round.
            for (int i = 0; i < order.size(); ++i) {
                PressKey(Qt::Key_Tab);
                forward << FocusName();
                if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                    selected << edit->selectedText();
            }
            for (int i = 0; i < order.size(); ++i) {
                // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so this is the
                // event a real keyboard would cause.
                PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
                backward << FocusName();
            }
        });
        // The focus starts on the first edit and is noted after each press, so that edit comes
        // last in both lists. For the option dialog, forward is EdtSp, Button1, Button2, EdtL and
        // backward is Button2, Button1, EdtSp, EdtL.
        QStringList wantForward = order.mid(1) << order.first();
        QStringList wantBackward;
        for (int i = order.size() - 1; i >= 0; --i) wantBackward << order[i];
        QCOMPARE(forward, wantForward);
        QCOMPARE(backward, wantBackward);
        // An edit reached by Tab has its whole text selected.
        QCOMPARE(selected, QStringList(EditsOf(dialog).size(), QStringLiteral("123")));
    }

    // The rows fix three rules: Return and Enter press only the button that has the focus, and
    // only without Shift, Ctrl or Alt; the keypad flag does not count as such a modifier; and
    // Escape does not close the dialog, not even from Cancel. The main window is in Mouse mode
    // here; in a key mode Escape ends the program, as the last test shows.
    void keysThatEndOrNot_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("result");  // mrNone: the dialog stays open
        // QTest compares the type of each streamed value with its column. A bare Qt::NoModifier or
        // Qt::Key_Return is an enum value of another type, hence this constant and the casts in
        // the rows.
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const int open = SettingsDialog::mrNone, ok = SettingsDialog::mrOk,
                  cancel = SettingsDialog::mrCancel;
        QTest::newRow("Return in an edit") << "option" << "EdtL" << int(Qt::Key_Return) << none << open;
        QTest::newRow("keypad Enter in an edit")
            << "size" << "EdtBrd" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << open;
        QTest::newRow("Escape in an edit") << "option" << "EdtSp" << int(Qt::Key_Escape) << none << open;
        QTest::newRow("Escape on Cancel") << "size" << "Button2" << int(Qt::Key_Escape) << none << open;
        QTest::newRow("Return on OK") << "option" << "Button1" << int(Qt::Key_Return) << none << ok;
        QTest::newRow("keypad Enter on OK")
            << "size" << "Button1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << ok;
        QTest::newRow("Return on Cancel") << "size" << "Button2" << int(Qt::Key_Return) << none << cancel;
        QTest::newRow("Space on OK") << "size" << "Button1" << int(Qt::Key_Space) << none << ok;
        QTest::newRow("Space on Cancel") << "option" << "Button2" << int(Qt::Key_Space) << none << cancel;
        QTest::newRow("Shift+Return on OK")
            << "option" << "Button1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << open;
        QTest::newRow("Ctrl+Return on OK")
            << "size" << "Button1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << open;
        QTest::newRow("Alt+Return on Cancel")
            << "option" << "Button2" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << open;
        QTest::newRow("Alt+F4 ends as Cancel")
            << "option" << "EdtL" << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier) << cancel;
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
        QVERIFY(showing.opened);
        // A dialog that stayed open was cancelled by WhileShown, so its result says nothing about
        // the key. Only leftOpen does.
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
        const Showing showing = ShowAlone(dialog, [&] { dialog->close(); });
        // Checked before the result, because WhileShown's own reject() of a dialog left open could
        // produce the same result as a working close box.
        QVERIFY(!showing.leftOpen);
        QCOMPARE(showing.result, int(SettingsDialog::mrCancel));
    }

    void arrowKeys_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // Left and Up move the caret from 2 to 1, Right and Down from 2 to 3. The two rows that
        // arrive from a button expect 5, because selecting the whole of "12345" puts the caret at
        // its end.
        QTest::addColumn<int>("caret");  // in the edit that has the focus; -1 on a button
        // The edits hold "12345" with the caret after "12".
        QTest::newRow("Left in an edit") << "option" << "EdtL" << int(Qt::Key_Left) << "EdtL" << 1;
        QTest::newRow("Right in an edit") << "option" << "EdtSp" << int(Qt::Key_Right) << "EdtSp" << 3;
        QTest::newRow("Up in an edit") << "size" << "EdtY" << int(Qt::Key_Up) << "EdtY" << 1;
        QTest::newRow("Down in an edit") << "size" << "EdtBrd" << int(Qt::Key_Down) << "EdtBrd" << 3;
        QTest::newRow("Right on OK") << "option" << "Button1" << int(Qt::Key_Right) << "Button2" << -1;
        QTest::newRow("Down on OK") << "size" << "Button1" << int(Qt::Key_Down) << "Button2" << -1;
        QTest::newRow("Left on Cancel") << "size" << "Button2" << int(Qt::Key_Left) << "Button1" << -1;
        QTest::newRow("Up on Cancel") << "option" << "Button2" << int(Qt::Key_Up) << "Button1" << -1;
        QTest::newRow("Right on Cancel wraps") << "option" << "Button2" << int(Qt::Key_Right) << "EdtL" << 5;
        QTest::newRow("Left on OK reaches the last edit")
            << "size" << "Button1" << int(Qt::Key_Left) << "EdtBrd" << 5;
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
            // The mouse reason keeps this from counting as arrival by keyboard, which selects the
            // text. The selection is cleared as well, because an arrow key with text selected goes
            // to an end of the selection instead of moving by one.
            start->setFocus(Qt::MouseFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(start)) {
                edit->deselect();
                edit->setCursorPosition(2);
            }
            PressKey(Qt::Key(key));
            focusAfter = FocusName();
            // On a button the cast gives null, so caretAfter keeps its -1 and selectedAfter stays
            // empty, just as the button rows expect.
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
        QCOMPARE(selectedAfter, reachedFromButton ? QStringLiteral("12345") : QString());
    }

    // ---- focus and position between openings --------------------------------

    void firstOpening_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("mainWindowActive");
        QTest::addColumn<bool>("onSecondMonitor");  // the main window
        QTest::newRow("option") << "option" << true << false;
        QTest::newRow("size") << "size" << true << false;
        QTest::newRow("option, main window on the second monitor") << "option" << true << true;
        QTest::newRow("size, no window active") << "size" << false << false;
        QTest::newRow("option, no window active, main window on the second monitor")
            << "option" << false << true;
    }
    // Takes a new dialog for each row, since the shared ones may have been opened by earlier tests
    // and would keep their old position and focus.
    void firstOpening() {
        QFETCH(QString, which);
        QFETCH(bool, mainWindowActive);
        QFETCH(bool, onSecondMonitor);
        const QPoint mainWindowAt = FrmZep->pos();
        // Runs on every way out, including a failed check and QSKIP, so later tests find the main
        // window where it was and active.
        const auto putBack = qScopeGuard([&] {
            FrmZep->move(mainWindowAt);
            FrmZep->activateWindow();
        });
        if (onSecondMonitor) {
            if (QGuiApplication::screens().size() < 2) QSKIP("needs a second monitor");
            const QScreen* second = QGuiApplication::screens().at(1);
            FrmZep->move(second->geometry().topLeft() + QPoint(40, 30));
            // The window's screen may change only after the move has been processed, so it is
            // waited for. With the monitors from initMain() the window goes to (840, 30), that is
            // (800, 0) plus the offset.
            QTRY_COMPARE(FrmZep->screen(), second);
        }
        if (mainWindowActive) {
            FrmZep->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(FrmZep));
        } else {
            // As when the user has switched to another program.
            QApplication::setActiveWindow(nullptr);
            // Confirms the starting point of the row: with no active window, the dialog cannot
            // take its monitor from the active one and has to go by the main window.
            QVERIFY(!QApplication::activeWindow());
        }
        std::unique_ptr<SettingsDialog> dialog = NewDialog(which);
        const QList<QLineEdit*> edits = EditsOf(dialog.get());
        for (QLineEdit* edit : edits) edit->setText(QStringLiteral("4321"));
        QString focus, selected;
        QPoint position;
        QSize outer;
        ShowAlone(dialog.get(), [&] {
            focus = FocusName();
            selected = edits.first()->selectedText();
            // The outer frame is measured, not the client area, because centring goes by the whole
            // window.
            position = dialog->frameGeometry().topLeft();
            outer = dialog->frameGeometry().size();
        });
        QCOMPARE(focus, edits.first()->objectName());
        QCOMPARE(selected, QStringLiteral("4321"));
        // Centred on the main window's monitor, whole window size.
        const QRect monitor = FrmZep->screen()->geometry();
        // Spelled out here instead of calling CentredTopLeft(), so the placement of a real dialog
        // is checked independently. On the right-hand monitor at (800, 0), 1280 by 1024 pixels
        // large, an outer size of 230 by 130 gives offsets of 525 and 447 and so the position
        // (1325, 447).
        QCOMPARE(position, monitor.topLeft() + QPoint(std::max(0, (monitor.width() - outer.width()) / 2),
                                                      std::max(0, (monitor.height() - outer.height()) / 2)));
    }

    void centring_data() {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("even") << QRect(0, 0, 1024, 768) << QSize(200, 100) << QPoint(412, 334);
        // (1025 - 200) / 2 is 412.5 and (769 - 100) / 2 is 334.5; integer division drops the
        // halves, so the result is the same as in the even row.
        QTest::newRow("odd halves truncated") << QRect(0, 0, 1025, 769) << QSize(200, 100) << QPoint(412, 334);
        // (300 - 305) / 2 would put the left edge off the monitor; the offset is held at 0, so the
        // caption's left end stays in view.
        QTest::newRow("wider than the monitor") << QRect(0, 0, 300, 768) << QSize(305, 100) << QPoint(0, 334);
        QTest::newRow("taller than the monitor") << QRect(0, 0, 1024, 90) << QSize(200, 100) << QPoint(412, 0);
        // The offset is worked out within the monitor and its corner added afterwards: 1920 + 525
        // = 2445, and 447 from the top.
        QTest::newRow("second monitor") << QRect(1920, 0, 1280, 1024) << QSize(230, 130) << QPoint(2445, 447);
        // A monitor above the primary one has a negative y, which must not be cut to 0: -600 + 250
        // = -350. Only the offset has a lower limit, not the position.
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
        // QPoint(0, 0) counts as null too, so a move to that very point cannot be expressed in
        // this table.
        QTest::addColumn<QPoint>("moveTo");  // null: not moved
        QTest::newRow("option not moved") << "option" << QPoint();
        QTest::newRow("option moved") << "option" << QPoint(37, 41);
        QTest::newRow("size moved") << "size" << QPoint(500, 3);
    }
    void positionKept() {
        QFETCH(QString, which);
        QFETCH(QPoint, moveTo);
        SettingsDialog* dialog = DialogNamed(which);
        // An earlier test may already have shown this shared dialog. The row without a move
        // therefore compares with the position read at its own first showing, not with a computed
        // centre.
        QPoint first, second;
        ShowAlone(dialog, [&] {
            first = dialog->pos();
            if (!moveTo.isNull()) dialog->move(moveTo);
        });
        // The main window moving in between does not re-centre the dialog.
        FrmZep->move(FrmZep->pos() + QPoint(5, 5));
        ShowAlone(dialog, [&] { second = dialog->pos(); });
        QCOMPARE(second, moveTo.isNull() ? first : moveTo);
    }

    void focusAtLaterOpening_data() {
        QTest::addColumn<QString>("which");
        // Two words: the first tells how the dialog is closed, the second names the control.
        // "click" presses that button with the mouse; "tab" goes to the control from the keyboard,
        // then presses Return on a button or uses the close box from an edit.
        QTest::addColumn<QString>("closedWith");
        QTest::addColumn<QString>("focus");
        QTest::newRow("OK clicked") << "option" << "click Button1" << "Button1";
        QTest::newRow("Cancel clicked") << "size" << "click Button2" << "Button2";
        QTest::newRow("Enter on Cancel") << "option" << "tab Button2" << "Button2";
        QTest::newRow("close box in the height") << "size" << "tab EdtY" << "EdtY";
        QTest::newRow("close box in the key speed") << "option" << "tab EdtSp" << "EdtSp";
    }
    void focusAtLaterOpening() {
        QFETCH(QString, which);
        QFETCH(QString, closedWith);
        QFETCH(QString, focus);
        SettingsDialog* dialog = DialogNamed(which);
        const QString how = closedWith.section(' ', 0, 0);
        const QString control = closedWith.section(' ', 1, 1);
        ShowAlone(dialog, [&] {
            if (how == "click") {
                QTest::mouseClick(ButtonNamed(dialog, control), Qt::LeftButton);
                return;
            }
            // As in TypeIntoEdits(), six presses are enough for one round of either dialog and
            // keep a broken tab order from looping forever.
            for (int i = 0; i < 6 && FocusName() != control; ++i) PressKey(Qt::Key_Tab);
            if (control.startsWith("Button"))
                PressKey(Qt::Key_Return);
            else
                dialog->close();
        });
        // Set between the two openings, so that a selection found at reopening covers a known
        // text. The focus must come from the dialog's memory, as nothing here sets it.
        for (QLineEdit* edit : EditsOf(dialog)) edit->setText(QStringLiteral("77"));
        QString focusAtReopening, selected;
        ShowAlone(dialog, [&] {
            focusAtReopening = FocusName();
            if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) selected = edit->selectedText();
        });
        QCOMPARE(focusAtReopening, focus);
        // An edit that gets the focus as the dialog opens has its text selected.
        QCOMPARE(selected, focus.startsWith("Edt") ? QStringLiteral("77") : QString());
    }

    void focusFrameAtLaterOpening_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("button");  // clicked to close; has the focus at reopening
        // Because the click that closes the dialog also leaves the focus on that button, the next
        // opening starts on it.
        QTest::addColumn<int>("controls");    // Tab presses that come back to it
        QTest::newRow("option OK") << "option" << "Button1" << 4;
        QTest::newRow("size Cancel") << "size" << "Button2" << 5;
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
        // The inequality before this line gives the comparison its worth. If the style drew no
        // focus frame, all three pictures would be alike and this check would pass without showing
        // anything.
        QCOMPARE(reopened, tabbedTo);
    }

    // In the second row the click goes into the edit whose text has just been selected, so the
    // click has to remove that selection as well as place the caret.
    void clickPlacesCaret_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("edit");
        QTest::newRow("another edit") << "option" << "EdtSp";
        QTest::newRow("the selected edit") << "size" << "EdtX";
    }
    void clickPlacesCaret() {
        QFETCH(QString, which);
        QFETCH(QString, edit);
        SettingsDialog* dialog = DialogNamed(which);
        for (QLineEdit* e : EditsOf(dialog)) e->setText(QStringLiteral("12345"));
        QLineEdit* target = dialog->findChild<QLineEdit*>(edit);
        // Both start at the failing value, and the caret at -1, so a dialog that does not open
        // cannot pass.
        bool focused = false, selectedAny = true;
        int caret = -1;
        ShowAlone(dialog, [&] {
            EditsOf(dialog).first()->setFocus(Qt::OtherFocusReason);
            EditsOf(dialog).first()->selectAll();
            // Two pixels from the left edge is ahead of the middle of the first digit, so the
            // caret belongs before it, at 0. Half the height keeps the click inside the edit.
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, target->height() / 2));
            focused = target->hasFocus();
            selectedAny = target->hasSelectedText();
            caret = target->cursorPosition();
        });
        QVERIFY(focused);
        QVERIFY(!selectedAny);
        QCOMPARE(caret, 0);
    }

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
        // Hexadecimal 140 is 1 * 256 + 4 * 16 = 320. The following rows reach the same kind of
        // value through the other accepted prefixes.
        QTest::newRow("dollar hex") << "$140" << true << 320;
        QTest::newRow("0x hex") << "0x140" << true << 320;
        QTest::newRow("0X hex") << "0X1f" << true << 31;
        QTest::newRow("x hex") << "x140" << true << 320;
        QTest::newRow("X hex") << "XfF" << true << 255;
        QTest::newRow("negative hex") << "-$10" << true << -16;
        // Eight hex digits are taken as a 32-bit pattern, so all ones mean -1, although the same
        // quantity in decimal would be out of range. A ninth digit is refused, as a row further
        // down shows.
        QTest::newRow("hex all ones") << "$FFFFFFFF" << true << -1;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so the literal with a
        // minus sign before it would have a wider type than the column.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        // From here on the text is refused. The value column is then only a filler, since
        // conversion() expects the setting to stay at its first-run value. Blanks are accepted
        // before a number but not after it, nor between sign and digits.
        QTest::newRow("empty edit") << "" << false << 0;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("blank between sign and digits") << "- 5" << false << 0;
        QTest::newRow("full-width digits") << "１２" << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("hex prefix alone") << "$" << false << 0;
        QTest::newRow("one beyond the largest") << "2147483648" << false << 0;
        QTest::newRow("nine hex digits") << "$100000000" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
    }
    void conversion() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        auto boxes = WatchBoxes();
        const Showing showing = RunCommand("option", [&] {
            // The second edit gets 8, the value MaxSpeed already has, so only the first text
            // decides the outcome.
            TypeIntoEdits({typed, QStringLiteral("8")});
            PressKey(Qt::Key_Return);
        });
        QVERIFY(showing.opened);
        QVERIFY(!showing.leftOpen);
        // 4 is the first-run drag interval that init() has put back, so a refused text must leave
        // exactly that.
        QCOMPARE(Recorder.DragInterval, accepted ? value : 4);
        // The count goes from 3 to 0 even if the text is refused: OK starts it afresh whatever the
        // conversion gives.
        QCOMPARE(Recorder.DragCounter, 0);
        QCOMPARE(TextsOf(*boxes), accepted ? QStringList() : QStringList{NotAnInteger(typed)});
        // The next opening shows the stored value in decimal.
        QString shown;
        // A second opening through the command shows what the edit is refilled with. After "$140"
        // it has to read 320, and after a refused text 4. It is closed with Cancel, so it changes
        // nothing.
        RunCommand("option", [&] {
            shown = FrmOpt->EdtL->text();
            FrmOpt->Button2->click();
        });
        QCOMPARE(shown, QString::number(Recorder.DragInterval));
    }

    // The texts are converted one after the other and the first failure ends the work: values
    // before it are stored, it and those after it are not, and one message appears. With "100", ""
    // and "5" the width becomes 100 while height and border stay at 240 and 30.
    void partialApplication_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QStringList>("messages");  // the error boxes shown
        QTest::newRow("option both valid") << "option" << QStringList{"6", "3"} << QList<int>{6, 3}
                                           << QStringList();
        QTest::newRow("option first fails") << "option" << QStringList{"6a", "3"} << QList<int>{4, 8}
                                            << QStringList{NotAnInteger("6a")};
        QTest::newRow("option second fails") << "option" << QStringList{"6", "3.5"} << QList<int>{6, 8}
                                             << QStringList{NotAnInteger("3.5")};
        QTest::newRow("size all valid") << "size" << QStringList{"100", "50", "5"}
                                        << QList<int>{100, 50, 5} << QStringList();
        // The second and third characters are capital letters O, not zeros.
        QTest::newRow("size first fails") << "size" << QStringList{"1OO", "50", "5"}
                                          << QList<int>{320, 240, 30} << QStringList{NotAnInteger("1OO")};
        QTest::newRow("size second fails, empty") << "size" << QStringList{"100", "", "5"}
                                                  << QList<int>{100, 240, 30} << QStringList{NotAnInteger("")};
        QTest::newRow("size third fails") << "size" << QStringList{"100", "50", "5 "}
                                          << QList<int>{100, 50, 30} << QStringList{NotAnInteger("5 ")};
    }
    void partialApplication() {
        QFETCH(QString, which);
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, stored);
        QFETCH(QStringList, messages);
        // The dot and its recorded point give the canvas and the recording something to lose; on
        // an empty canvas a wrong rebuild at the old size would go unnoticed.
        PlacePoint(QPoint(100, 100));
        // Set again after the click, so the check below does not depend on what placing a point
        // does to the count.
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
        QCOMPARE(FrmZep->windowTitle(), titleBefore);
        // Only the size command with all texts valid rebuilds the canvas. One failure leaves it
        // alone even where a new width or height has already been stored, and the option command
        // does not touch it in any row.
        if (which == "size" && messages.isEmpty()) {
            // Rebuilt at the new size, the recording gone.
            QCOMPARE(Shown().size(), QSize(2 * 5 + 100, 2 * 5 + 50));
            // The new picture is 2 * 5 + 100 = 110 pixels wide and 2 * 5 + 50 = 60 high, as the
            // border counts on both sides.
            QCOMPARE(Recorder.PointStore.Count(), 0);
        } else {
            // The canvas and the recording as they were.
            QCOMPARE(Shown(), before);
            QCOMPARE(Recorder.PointStore.Count(), 1);
        }
    }

    void sizeFailureThenReset() {
        auto boxes = WatchBoxes();
        RunCommand("size", [&] {
            // The third text fails, so 100 and 50 are stored but the border stays at 30 and the
            // canvas is not rebuilt yet. Settings and canvas disagree until the reset below.
            TypeIntoEdits({"100", "50", "x"});
            PressKey(Qt::Key_Return);
        });
        QCOMPARE(TextsOf(*boxes), QStringList{NotAnInteger("x")});
        QCOMPARE(Shown(), emptyCanvas);
        // Reset builds the new width and height with the old border.
        FrmZep->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FrmZep));
        QTest::keyClick(FrmZep, Qt::Key_F1);
        // 2 * 30 + 100 = 160 wide and 2 * 30 + 50 = 110 high: the values stored before the failure
        // take effect now.
        QCOMPARE(Shown().size(), QSize(2 * 30 + 100, 2 * 30 + 50));
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("way");
        QTest::newRow("option Cancel clicked") << "option" << "click";
        QTest::newRow("option Enter on Cancel") << "option" << "enter";
        QTest::newRow("option Space on Cancel") << "option" << "space";
        QTest::newRow("option close box") << "option" << "close";
        QTest::newRow("option Alt+F4") << "option" << "alt+f4";
        QTest::newRow("size Cancel clicked") << "size" << "click";
        QTest::newRow("size Enter on Cancel") << "size" << "enter";
        QTest::newRow("size close box") << "size" << "close";
        QTest::newRow("size Alt+F4") << "size" << "alt+f4";
    }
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
            // 55 differs from every first-run value, so a single setting applied by mistake would
            // be seen in the comparison.
            TypeIntoEdits(QStringList(EditsOf(dialog).size(), QStringLiteral("55")));
            QPushButton* cancel = ButtonNamed(dialog, "Button2");
            if (way == "click") QTest::mouseClick(cancel, Qt::LeftButton);
            if (way == "enter" || way == "space") {
                // TypeIntoEdits() has left the focus on OK, so one more Tab brings it to Cancel.
                PressKey(Qt::Key_Tab);
                PressKey(way == "enter" ? Qt::Key_Return : Qt::Key_Space);
            }
            if (way == "close") dialog->close();
            if (way == "alt+f4") PressKey(Qt::Key_F4, Qt::AltModifier);
        });
        QVERIFY(showing.opened);
        QVERIFY(!showing.leftOpen);
        QCOMPARE(SettingsOf(which), settingsBefore);
        // Still 3, whereas OK sets it to 0 even when nothing was changed. This tells Cancel from
        // an OK that stored the same numbers.
        QCOMPARE(Recorder.DragCounter, 3);
        QCOMPARE(Recorder.PointStore.Count(), 1);
        QCOMPARE(Shown(), before);
        QVERIFY(boxes->seen.empty());
        // The typed texts are lost: the next opening shows the stored values.
        QStringList shown;
        // Here the shared dialog still exists with the typed 55s from before. The command has to
        // fill the edits anew, or the old texts would show.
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
    void okWithUnchangedTexts() {
        QFETCH(QString, which);
        PlacePoint(QPoint(60, 70));
        Recorder.DragCounter = 3;
        const QImage withDot = Shown();
        const QString title = FrmZep->windowTitle();
        const QList<int> settingsBefore = SettingsOf(which);
        const Showing showing = RunCommand(which, [&] {
            // Nothing is typed, so OK works on the texts that the command itself has put into the
            // edits.
            QTest::mouseClick(ButtonNamed(DialogNamed(which), "Button1"), Qt::LeftButton);
        });
        QVERIFY(showing.opened);
        QCOMPARE(SettingsOf(which), settingsBefore);
        QCOMPARE(Recorder.DragCounter, 0);
        QCOMPARE(FrmZep->windowTitle(), title);
        if (which == "size") {
            // The size command rebuilds even at an unchanged size. The picture equals the one from
            // init(), without the dot, so comparing sizes alone would not be enough.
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
        // Changed directly, while the dialog is closed and still holds "2" and "5". If the next
        // opening did not refill the edits, Return would put MaxSpeed back to 5 instead of leaving
        // 11, and the count of 3 shows whether OK was really pressed.
        Recorder.DragCounter = 3;
        Recorder.MaxSpeed = 11;
        const Showing showing = RunCommand("option", [&] { PressKey(Qt::Key_Return); });
        QVERIFY(!showing.leftOpen);
        QCOMPARE(Recorder.DragCounter, 0);
        QCOMPARE(Recorder.DragInterval, 2);
        QCOMPARE(Recorder.MaxSpeed, 11);
    }

    // The total is twice the border plus the size, and each row makes at least one side zero or
    // less: 0 + 0 = 0; 2 * 5 - 10 = 0 for the height; 2 * 10 - 100 = -80 for the width; 2 * -20 +
    // 20 = -20 for both.
    void totalSizeNotPositive_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("zero by zero, no border") << QStringList{"0", "0", "0"};
        QTest::newRow("height cancels the border") << QStringList{"100", "-10", "5"};
        QTest::newRow("negative width") << QStringList{"-100", "50", "10"};
        QTest::newRow("negative border") << QStringList{"20", "20", "-20"};
    }
    void totalSizeNotPositive() {
        QFETCH(QStringList, typed);
        PlacePoint(QPoint(60, 70));
        const QImage before = Shown();
        // The window is measured as well as the picture, because a rebuild that failed half-way
        // could already have resized it.
        const QSize windowBefore = FrmZep->size();
        auto boxes = WatchBoxes();
        RunCommand("size", [&] {
            TypeIntoEdits(typed);
            PressKey(Qt::Key_Return);
        });
        // All three texts are valid integers, so the failure comes from building the canvas and
        // not from the conversion. That is why the values are stored this time although a message
        // appears.
        QCOMPARE(TextsOf(*boxes), QStringList{QStringLiteral("システム リソースが足りません.")});
        // The values are stored; canvas, window and recording as they were.
        QCOMPARE(SettingsOf("size"), (QList<int>{typed[0].toInt(), typed[1].toInt(), typed[2].toInt()}));
        QCOMPARE(Shown(), before);
        QCOMPARE(FrmZep->size(), windowBefore);
        QCOMPARE(Recorder.PointStore.Count(), 1);
        // A size that works repairs it.
        RunCommand("size", [&] {
            // These are the first-run values, so the result can be compared directly with the
            // picture that init() took.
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
        QTest::newRow("Ctrl+1 Mouse") << "option" << int(Qt::Key_1) << ctrl << "Key(fixed)";
        QTest::newRow("Ctrl+2 Key(inertia)") << "size" << int(Qt::Key_2) << ctrl << "Mouse";
        QTest::newRow("Ctrl+3 Key(fixed)") << "option" << int(Qt::Key_3) << ctrl << "Mouse";
        QTest::newRow("Ctrl+keypad 2") << "option" << int(Qt::Key_2)
                                       << Qt::KeyboardModifiers(ctrl | Qt::KeypadModifier) << "Mouse";
        QTest::newRow("a click on the canvas") << "size" << 0 << none << "Key(fixed)";
    }
    void shortcutsDoNothingInADialog() {
        QFETCH(QString, which);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, mode);
        PlacePoint(QPoint(60, 70));
        // Kept in a variable because the same item is checked again at the end: a mode shortcut
        // that got through would have moved the check mark to another item.
        QAction* modeItem = mode == "Mouse" ? FrmZep->Mouse1 : FrmZep->KeyFixed;
        modeItem->trigger();
        const QImage withDot = Shown();
        const QString title = FrmZep->windowTitle();
        // Should a command reach the main window: the save dialog is recorded,
        // the other settings dialog recorded and closed.
        bool saveAsked = false;
        const auto saveDialog = FrmZep->SaveDialog1;
        // The replacement captures a local flag by reference. The guard below puts the original
        // back on every way out of the test, so no later test calls a lambda whose flag is gone.
        FrmZep->SaveDialog1 = [&](QWidget*, const QString&) {
            saveAsked = true;
            return QString();
        };
        const auto restoreSave = qScopeGuard([&] { FrmZep->SaveDialog1 = saveDialog; });
        SettingsDialog* other = DialogNamed(which == "option" ? "size" : "option");
        Showing otherShowing;
        // Has no actions of its own. If the other settings dialog did open, it would be noted and
        // cancelled here, and the test would fail on otherShowing instead of waiting in a second
        // modal loop.
        WhileShown closeOther(other, [] {}, otherShowing);
        auto boxes = WatchBoxes();
        QStringList windowsBefore, windowsAfter;
        const Showing showing = RunCommand(which, [&] {
            windowsBefore = VisibleWindows();
            // The click goes to the main window's QWindow, where Qt holds back input to a window
            // blocked by a modal dialog. Sent to the Image1 widget directly, as PlacePoint() does,
            // it would go round that block.
            if (key)
                PressKey(Qt::Key(key), modifiers);
            else
                QTest::mouseClick(FrmZep->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  FrmZep->Image1->mapTo(FrmZep, QPoint(80, 80)));
            // Taken before Cancel is pressed, so the open dialog itself is in both lists and any
            // difference is an additional or a missing window.
            windowsAfter = VisibleWindows();
            ButtonNamed(DialogNamed(which), "Button2")->click();
        });
        QVERIFY(showing.opened);
        QVERIFY(!showing.leftOpen);
        // No other window came up.
        QCOMPARE(windowsAfter, windowsBefore);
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
        QTest::newRow("option, fixed steps") << "option" << "Key(fixed)";
        QTest::newRow("size, inertia") << "size" << "Key(inertia)";
    }
    void ticksGoOnBehindTheDialog() {
        QFETCH(QString, which);
        QFETCH(QString, mode);
        (mode == "Key(fixed)" ? FrmZep->KeyFixed : FrmZep->Key1)->trigger();
        QString titleWhileOpen;
        const Showing showing = RunCommand(which, [&] {
            // Pressed and not yet released: the points come from the key being held down. The
            // press goes to the dialog's focused control, so it has to take effect on the main
            // window although the dialog is modal.
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Right);
            QTRY_VERIFY(Recorder.PointStore.Count() >= 3);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Right);
            // Read while the dialog is open, to show that the title too is kept up to date behind
            // it.
            titleWhileOpen = FrmZep->windowTitle();
            ButtonNamed(DialogNamed(which), "Button2")->click();
        });
        // Back to Mouse mode before the checks, any of which may end the function early.
        FrmZep->Mouse1->trigger();
        QVERIFY(showing.opened);
        // Points placed to the right along the top row of the canvas.
        const QRegularExpressionMatch title =
            QRegularExpression(QStringLiteral("^zeptra - (\\d+) \\((\\d+):0\\)$")).match(titleWhileOpen);
        QVERIFY2(title.hasMatch(), qPrintable(titleWhileOpen));
        // A title such as "zeptra - 3 (12:0)" gives 3 points and an x of 12, with y fixed at 0 by
        // the pattern. More points may have been added since the wait ended, so the checks set
        // lower limits only.
        QVERIFY(title.captured(1).toInt() >= 3);
        QVERIFY(title.captured(2).toInt() > 0);
        QVERIFY(Shown() != emptyCanvas);
    }

    void escapeWhenSettingsCannotBeWritten() {
        // A folder at the file's path makes creating the file fail on any platform, with no need
        // to change access rights.
        QVERIFY(QDir().mkpath(uitest::SettingsFilePath()));  // a folder in the file's place
        FrmZep->KeyFixed->trigger();
        auto boxes = WatchBoxes();
        // The Escape key was pressed in the dialog, but by the time it is let go the message box
        // is in front, so the release is sent to the box.
        boxes->whileOpen = [](QWidget* box) { QTest::keyRelease(box, Qt::Key_Escape); };
        bool stillOpen = false;
        RunCommand("option", [&] {
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!boxes->seen.empty());
            // Recorded before Cancel closes the dialog: when the settings cannot be saved, Escape
            // must not end the program or the dialog.
            stillOpen = FrmOpt->isVisible();
            FrmOpt->Button2->click();
        });
        FrmZep->Mouse1->trigger();
        // The folder has to go before the checks, or a failing one would leave it in the way of
        // the tests that follow.
        uitest::RemoveSettingsFile();
        QVERIFY(stillOpen);
        const QString message =
            QStringLiteral("ファイル %1 を作成できません.").arg(uitest::SettingsFilePath());
        QVERIFY(!boxes->seen.empty());
        // The number of boxes is left open. At least one has to appear, and each one has to carry
        // this message.
        for (const QString& text : TextsOf(*boxes)) QCOMPARE(text, message);
    }

    // Ends the program's loop, so it comes last.
    void escapeInKeyModeEndsTheProgram() {
        FrmZep->KeyFixed->trigger();
        Showing showing;
        // RunCommand() is not used, because here the shortcut has to be pressed from within the
        // program's own loop, which only starts further down.
        WhileShown run(FrmOpt, [&] {
            // 99 and 98 differ from the first-run 4 and 8, so the checks at the end show whether
            // ending the program applied them.
            TypeIntoEdits({"99", "98"});
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Escape);
        }, showing);
        FrmZep->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FrmZep));
        // Queued with no delay, it runs as soon as exec() processes events. Pressing F3 before
        // that would open the dialog and send Escape while there was no program loop to end, and
        // exec() would then wait for the guard.
        QTimer::singleShot(0, FrmZep, [] { QTest::keyClick(FrmZep, Qt::Key_F3); });
        // Guard against a loop that never ends: exit code 1 is a failure.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        // Thirty seconds is only a safety limit. The guard is stopped as soon as the loop returns,
        // so it cannot fire later on.
        guard.start(30000);
        const int exitCode = QCoreApplication::exec();
        guard.stop();
        QTest::keyRelease(FrmZep, Qt::Key_Escape);
        QVERIFY(showing.opened);
        QCOMPARE(exitCode, 0);
        QVERIFY(!FrmOpt->isVisible());
        // The dialog blocks the main window no more: a click places a point.
        QTest::mouseClick(FrmZep->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          FrmZep->Image1->mapTo(FrmZep, QPoint(50, 50)));
        // The point also shows that the main window still works in Key(fixed) mode after the loop
        // has ended. The click takes the QWindow route, which a dialog still blocking the window
        // would stop.
        QCOMPARE(Recorder.PointStore.Count(), 1);
        // Written with the values in force; the typed ones were not applied.
        QCOMPARE(uitest::ReadFile(uitest::SettingsFilePath()), uitest::SettingsBytes(320, 240, 30, 4, 8));
        // The file just compared holds 320, 240, 30, 4 and 8, the first-run values, and the
        // recorder in memory has to agree with it.
        QCOMPARE(Recorder.DragInterval, 4);
        QCOMPARE(Recorder.MaxSpeed, 8);
        uitest::RemoveSettingsFile();
    }
};

// The main() generated here calls initMain() before it makes the application object. The include
// below brings in the moc output, which a Q_OBJECT class defined in a source file needs in the
// same unit.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
