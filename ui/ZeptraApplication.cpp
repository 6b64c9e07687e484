#include "ui/ZeptraApplication.h"

#include "ui/ErrorBox.h"
#include "ui/HandlerGuard.h"

namespace zeptra::ui {

ZeptraApplication::ZeptraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Only the close path ends the program (QCoreApplication::exit); a
    // message box closed while no other window shows must not end it.
    setQuitOnLastWindowClosed(false);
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
