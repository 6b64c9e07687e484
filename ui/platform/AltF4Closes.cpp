#include "ui/platform/AltF4Closes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace zeptra::ui {

AltF4Closes::AltF4Closes(QWidget* window) : QObject(window), window_(window) {
    // Seen before the focused child: a file dialog's name box or list would
    // take the key first.
    QCoreApplication::instance()->installEventFilter(this);
}

bool AltF4Closes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
            window_->close();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zeptra::ui
