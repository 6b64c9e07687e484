#include "ZeptraApplication.h"

#include "HandlerGuard.h"

ZeptraApplication::ZeptraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Only the close path ends the program (QCoreApplication::exit); a
    // message box closed while no other window shows must not end it.
    setQuitOnLastWindowClosed(false);
}

bool ZeptraApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
