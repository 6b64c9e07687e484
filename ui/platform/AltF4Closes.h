#pragma once
#include <QObject>

class QWidget;

namespace zeptra::ui {

// Alt+F4 closes the window it watches, as the window's Close command. A
// window manager takes the key itself and sends a close request; with none
// the key reaches the program, and every modal window must then close alike
// (the settings dialogs do it in their own key handling). Owned by the
// window; sees the key before the window's focused child does.
class AltF4Closes : public QObject {
    Q_OBJECT
public:
    explicit AltF4Closes(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

}  // namespace zeptra::ui
