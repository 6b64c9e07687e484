#pragma once
#include <QObject>
#include <array>

#include "core/recorder/InputDevices.h"

namespace zeptra::ui {

// Held state of the arrow keys and Escape as the program's own input sees
// it: watches the key events of every window of the application (dialogs
// and message boxes included). Auto-repeat never makes a held key look
// released, and every key counts as released while another program has
// the focus.
class KeyTracker : public QObject, public zeptra::KeyboardState {
    Q_OBJECT
public:
    // Installs itself on the application; the application must exist.
    explicit KeyTracker(QObject* parent = nullptr);
    ~KeyTracker() override;

    bool KeyHeld(zeptra::VirtualKey key) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReleaseAll();

    std::array<bool, 5> held_{};
};

}  // namespace zeptra::ui
