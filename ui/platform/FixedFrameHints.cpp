/*
 * Writes a five-word Motif hints property to a window's X11 native handle. The event filter calls
 * Apply whenever the widget is shown or its native id changes, and Apply does nothing until both
 * an X connection and a native window exist.
 */
#include "ui/platform/FixedFrameHints.h"

#include <QEvent>
#include <QWidget>
#include <array>
#include <cstdint>

#include "ui/platform/X11Connection.h"

namespace zeptra::ui {

namespace {

// The Motif hints' fields and bits, as window managers read them.
constexpr std::uint32_t HintsFunctions = 1u << 0;
constexpr std::uint32_t HintsDecorations = 1u << 1;

// Set bits name what is allowed, so resizing and maximising are refused by being left out.
constexpr std::uint32_t FunctionMove = 1u << 2;
constexpr std::uint32_t FunctionMinimize = 1u << 3;
constexpr std::uint32_t FunctionClose = 1u << 5;

constexpr std::uint32_t DecorationBorder = 1u << 1;
constexpr std::uint32_t DecorationTitle = 1u << 3;
constexpr std::uint32_t DecorationMenu = 1u << 4;
constexpr std::uint32_t DecorationMinimize = 1u << 5;

// flags, functions, decorations, input mode, status.
std::array<std::uint32_t, 5> HintsFor(FixedFrameHints::Frame frame) {
    if (frame == FixedFrameHints::Frame::MainWindow)
        return {HintsFunctions | HintsDecorations, FunctionMove | FunctionMinimize | FunctionClose,
                DecorationBorder | DecorationTitle | DecorationMenu | DecorationMinimize, 0, 0};
    // For a dialog this gives flags 3, functions 4 + 32 = 36 and decorations 2 + 8 = 10.
    return {HintsFunctions | HintsDecorations, FunctionMove | FunctionClose, DecorationBorder | DecorationTitle, 0, 0};
}

}  // namespace

FixedFrameHints::FixedFrameHints(QWidget* window, Frame frame) : QObject(window), window_(window), frame_(frame) {
    window_->installEventFilter(this);
    // A native window that already exists may send no further id change, so it gets its hints at
    // once.
    if (window_->internalWinId()) Apply();
}

bool FixedFrameHints::eventFilter(QObject* watched, QEvent* event) {
    // The widget's show event comes before its native window is mapped.
    if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)) Apply();
    return false;
}

void FixedFrameHints::Apply() {
    xcb_connection_t* connection = X11Connection();
    const auto window = static_cast<xcb_window_t>(window_->internalWinId());
    if (!connection || !window) return;
    // Looked up once, at the first call that gets this far, and kept for every window after it.
    static const xcb_atom_t motifHints = X11Atom(connection, "_MOTIF_WM_HINTS");
    if (motifHints == XCB_ATOM_NONE) return;
    const auto hints = HintsFor(frame_);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motifHints, motifHints, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    // xcb only queues the request; the flush sends it without waiting for later traffic.
    xcb_flush(connection);
}

}  // namespace zeptra::ui
