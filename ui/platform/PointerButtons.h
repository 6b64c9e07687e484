#pragma once
#include <Qt>
#include <optional>

namespace zeptra::ui {

// The pointer buttons held right now, as the X server knows them; nothing
// when the program does not run on X11. Qt keeps its own record of the held
// buttons, which a dialog opened during a drag leaves behind the truth.
std::optional<Qt::MouseButtons> ServerPointerButtons();

}  // namespace zeptra::ui
