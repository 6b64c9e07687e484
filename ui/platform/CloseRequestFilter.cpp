#include "ui/platform/CloseRequestFilter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/platform/X11Connection.h"

namespace zeptra::ui {

CloseRequestFilter::CloseRequestFilter(QWidget* window, std::function<void()> closePath)
    : QObject(window), window_(window), closePath_(std::move(closePath)) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    protocols_ = X11Atom(connection, "WM_PROTOCOLS");
    deleteWindow_ = X11Atom(connection, "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseRequestFilter::~CloseRequestFilter() {
    if (auto* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
}

bool CloseRequestFilter::IsBlocked() const {
    // While a modal window other than this one is shown, Qt blocks every
    // window it does not own, and the main window owns none of them.
    const QWindow* modal = QGuiApplication::modalWindow();
    return modal && modal != window_->windowHandle();
}

bool CloseRequestFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !window_ || deleteWindow_ == XCB_ATOM_NONE) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_) return false;
    if (client->window != static_cast<xcb_window_t>(window_->internalWinId()) || !IsBlocked()) return false;
    // Run from the event loop rather than inside the platform's event
    // handling: the close path may open an error box with its own loop.
    QTimer::singleShot(0, window_, closePath_);
    return true;
}

}  // namespace zeptra::ui
