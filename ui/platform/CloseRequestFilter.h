#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace zeptra::ui {

// A close request from outside (a window manager's close box, a taskbar's
// Close, a WM_DELETE_WINDOW client message) must reach a window also while a
// modal dialog, a message box or the save dialog blocks it; Qt drops close
// events to a blocked window. This sees the request in the X events before Qt
// does and, while the window is blocked, runs the window's close path from
// the event loop instead. An unblocked window gets the request from Qt as a
// close event, as before. X11 only; elsewhere it does nothing.
class CloseRequestFilter : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Installs itself on the application for window, which owns it;
    // closePath runs once per request and must handle its own errors.
    CloseRequestFilter(QWidget* window, std::function<void()> closePath);
    ~CloseRequestFilter() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool IsBlocked() const;

    QPointer<QWidget> window_;
    std::function<void()> closePath_;
    quint32 protocols_ = 0;  // the atoms WM_PROTOCOLS and WM_DELETE_WINDOW
    quint32 deleteWindow_ = 0;
};

}  // namespace zeptra::ui
