#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

// Makes the menu shortcuts of one window match exactly: a key press whose
// key and modifiers are not exactly one of the window's action shortcuts
// reaches no shortcut. Without it Qt would let Ctrl with a keypad digit
// fall back to Ctrl with the main keyboard's digit (and a platform may offer
// further near matches).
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
    bool IsExactShortcut(const class QKeyEvent* event) const;

    QPointer<QWidget> window_;
};
