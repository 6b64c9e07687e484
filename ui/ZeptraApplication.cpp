#include "ui/ZeptraApplication.h"

#include "ui/ErrorBox.h"
#include "ui/HandlerGuard.h"

namespace zeptra::ui {

ZeptraApplication::ZeptraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Only the close path ends the program (QCoreApplication::exit); a
    // message box closed while no other window shows must not end it.
    setQuitOnLastWindowClosed(false);
    // Every pointer move counts towards the drag interval, so none may be
    // merged into the next: by default Qt folds moves that queue up (a fast
    // mouse, a busy moment) into one, and the points they stand for are
    // lost. Qt's X11 platform turns this on while the application object is
    // built, so turning it off works only from here on, not before.
    setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    // The error box's caption is worked out now, not inside a handler that
    // has just failed.
    ErrorBoxCaption();
}

bool ZeptraApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace zeptra::ui
