#pragma once
#include <QObject>

class QWidget;

namespace zeptra::ui {

// A window of fixed size must not look resizable: the window manager is told
// through the window's Motif hints that it can be neither resized nor
// maximised, so it draws no resize handles and offers no such command. Qt
// advertises both for every window with a title bar, whatever its size
// limits, and writes its own hints as the native window is made and when its
// flags change, so this writes them again at every showing, before the window
// manager reads them at the mapping. X11 only; elsewhere it does nothing.
class FixedFrameHints : public QObject {
    Q_OBJECT
public:
    enum class Frame {
        // Title bar, window menu, minimise and close.
        MainWindow,
        // Title bar and close box only.
        Dialog,
    };
    // Owned by window.
    FixedFrameHints(QWidget* window, Frame frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    QWidget* window_;
    Frame frame_;
};

}  // namespace zeptra::ui
