#pragma once
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QWidget;

namespace zeptra::ui {

// Makes the menu shortcuts of one window match exactly: a key press whose
// key and modifiers are not exactly one of the window's action shortcuts
// reaches no shortcut. Without it Qt would let Ctrl with a keypad digit
// fall back to Ctrl with the main keyboard's digit (and a platform may offer
// further near matches).
//
// Ctrl with a digit key of the main keyboard is matched by the key, not by
// the character it types: on a layout whose digits need Shift (French) the
// key gives "&" unshifted, and Ctrl with it still is Ctrl+1. Ctrl+Shift with
// that key, or Ctrl with a keypad digit, remain no shortcut.
class ShortcutFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application for the key presses of window.
    explicit ShortcutFilter(QWidget* window);
    ~ShortcutFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BelongsToWindow(QObject* target) const;
    bool IsExactShortcut(const QKeyEvent* event) const;
    // The action whose shortcut is Ctrl with the main keyboard's digit on
    // the pressed key, when the key types something else.
    QAction* DigitKeyShortcut(const QKeyEvent* event) const;

    QPointer<QWidget> window_;
    // The key press to come of a digit-key shortcut found at its override.
    QPointer<QAction> pending_;
    quint32 pendingKey_ = 0;
};

}  // namespace zeptra::ui
