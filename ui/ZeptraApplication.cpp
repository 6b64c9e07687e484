#include "ZeptraApplication.h"

#include "ErrorBox.h"
#include "Errors.h"

ZeptraApplication::ZeptraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Only the close path ends the program (QCoreApplication::exit); a
    // message box closed while no other window shows must not end it.
    setQuitOnLastWindowClosed(false);
}

bool ZeptraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const zeptra::Exception& e) {
        ShowErrorBox(QString::fromStdString(e.Message()));
    } catch (...) {
        ShowErrorBox(QString());
    }
    return false;
}
