#include "ui/SettingsDialog.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "ui/platform/FixedFrameHints.h"
#include "ui/platform/JapaneseFont.h"
#include "ui/platform/WindowCentring.h"

namespace zeptra::ui {

namespace {

// Enter and Return are one key here; the keypad flag is not a modifier the user
// holds.
Qt::KeyboardModifiers HeldModifiers(const QKeyEvent* event) { return event->modifiers() & ~Qt::KeypadModifier; }

bool IsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

}  // namespace

SettingsDialog::SettingsDialog(const QString& caption, int clientWidth, int clientHeight, QWidget* parent)
    : QDialog(parent) {
    // Caption and close box only: no icon, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    // A window takes its parent's icon unless it has one of its own: the
    // empty one keeps the main window's icon off the dialog.
    setWindowIcon(QIcon());
    setFixedSize(clientWidth, clientHeight);
    new FixedFrameHints(this, FixedFrameHints::Frame::Dialog);
    // Closing a dialog only hides it; it must never count as the program's
    // last window closing.
    setAttribute(Qt::WA_QuitOnClose, false);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    // Every control uses the Japanese window font.
    setFont(JapaneseWindowFont());
}

QLabel* SettingsDialog::AddLabel(const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    // Text starts at the label's top-left corner, as the layout was drawn.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* SettingsDialog::AddEdit(const char* name, const QRect& geometry) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    // The edits are plain text fields: any text, no length limit of their own.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->installEventFilter(this);
    return edit;
}

QPushButton* SettingsDialog::AddButton(const char* name, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Neither button is a default button: Enter in an edit must press nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->installEventFilter(this);
    return button;
}

void SettingsDialog::SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
    firstControl_ = controls.size() ? *controls.begin() : nullptr;
}

void SettingsDialog::AddOkAndCancel(const QRect& ok, const QRect& cancel) {
    Button1 = AddButton("Button1", QStringLiteral("OK"), ok);
    Button2 = AddButton("Button2", QStringLiteral("Cancel"), cancel);
    connect(Button1, &QPushButton::clicked, this, &SettingsDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &SettingsDialog::Button2Click);
}

void SettingsDialog::Button1Click() { done(mrOk); }
void SettingsDialog::Button2Click() { done(mrCancel); }

int SettingsDialog::ShowModal() {
    // The window that opens the dialog gets the activation back afterwards.
    opener_ = QApplication::activeWindow();
    if (opener_ == this) opener_ = nullptr;
    const int result = exec();
    // A quit request of the application leaves the modal loop with the dialog
    // still shown and no result; it ends as cancelled.
    if (isVisible()) hide();
    if (opener_ && opener_->isVisible()) opener_->activateWindow();
    return result == mrOk ? mrOk : mrCancel;
}

void SettingsDialog::CentreAtFirstOpening() {
    // Centred once; a moved position also tells QDialog not to centre it on
    // its own at every showing. The dialog belongs on the monitor that shows
    // the main window, its parent.
    winId();  // the native window, so that its frame is known
    // The first position rests on an estimate of the frame; the platform may
    // even place the bare window there, hence the second centring.
    frameCentring_ = CentreNowAndOnceFramed(this, [this] { CentreOnMonitorOf(this, parentWidget()); });
}

void SettingsDialog::ShowWithFocusOn(QWidget* target) {
    // Set twice. While the dialog is hidden, setFocus only makes the target
    // the window's focus widget, which keeps QDialog's showing from handing
    // the focus to another control; the focus itself, with its focus-in
    // event, reaches the target only once the window is active, so it is set
    // again after showing and activating.
    if (target) target->setFocus(Qt::OtherFocusReason);
    QDialog::setVisible(true);
    activateWindow();
    if (!target) return;
    target->setFocus(Qt::OtherFocusReason);
    // An edit that gets the focus when the dialog opens has its whole text
    // selected, so typing replaces the value.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
    // The style draws a button's focus frame only once the keyboard has
    // moved the focus in this showing. A button that gets the focus back as
    // the dialog reopens is what Enter presses, so it must be marked.
    if (qobject_cast<QPushButton*>(target)) setAttribute(Qt::WA_KeyboardFocusChange);
}

void SettingsDialog::setVisible(bool visible) {
    if (!visible) {
        // A first opening that ends before it was ever exposed is not centred
        // again at a later one.
        delete frameCentring_;
        if (isVisible()) lastFocus_ = focusWidget();
        QDialog::setVisible(false);
        return;
    }
    if (isVisible()) return;
    if (!openedBefore_) CentreAtFirstOpening();
    // The first edit at the first opening; later, the control that had the
    // focus when the dialog last closed.
    QWidget* target = openedBefore_ && lastFocus_ ? lastFocus_.data() : firstControl_;
    openedBefore_ = true;
    ShowWithFocusOn(target);
}

void SettingsDialog::reject() { done(mrCancel); }

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && HeldModifiers(event) == Qt::AltModifier) {
        close();
        return;
    }
    // QDialog would press a default button on Enter and cancel on Escape;
    // there are neither here, so both keys do nothing.
    if (IsEnter(event) || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (auto* button = qobject_cast<QPushButton*>(watched)) return ButtonKey(button, keyEvent);
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) return EditKey(edit, keyEvent);
    }
    return QDialog::eventFilter(watched, event);
}

bool SettingsDialog::ButtonKey(QPushButton* button, QKeyEvent* event) {
    if (IsEnter(event)) {
        // Enter presses the focused button; with Shift, Ctrl or Alt held it
        // presses nothing.
        if (HeldModifiers(event) == Qt::NoModifier) button->click();
        return true;
    }
    if (HeldModifiers(event) != Qt::NoModifier) return false;
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down: focusNextPrevChild(true); return true;
        case Qt::Key_Left:
        case Qt::Key_Up: focusNextPrevChild(false); return true;
        default: return false;
    }
}

bool SettingsDialog::EditKey(QLineEdit* edit, QKeyEvent* event) {
    // In a one-line edit Up and Down move the caret like Left and Right
    // (Shift extends the selection), instead of falling through to the dialog.
    const Qt::KeyboardModifiers held = HeldModifiers(event);
    if (held != Qt::NoModifier && held != Qt::ShiftModifier) return false;
    const bool select = held == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Up) {
        edit->cursorBackward(select);
        return true;
    }
    if (event->key() == Qt::Key_Down) {
        edit->cursorForward(select);
        return true;
    }
    return false;
}

}  // namespace zeptra::ui
