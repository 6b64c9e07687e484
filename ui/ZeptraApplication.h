#pragma once
#include <QApplication>

namespace zeptra::ui {

// The application object. Every handler already guards itself; notify() is
// the last net, so that an error escaping anywhere else is still shown in
// the error box and the program goes on.
class ZeptraApplication : public QApplication {
    Q_OBJECT
public:
    ZeptraApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zeptra::ui
