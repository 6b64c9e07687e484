/*
 * Works through the process environment alone: high-DPI scaling is set to 0 and four further
 * scaling variables are removed.
 */
#include "ui/shared/DevicePixels.h"

#include <QByteArray>
#include <QtGlobal>

namespace zeptra::ui {

void UseDevicePixels() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* scaling :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(scaling);
}

}  // namespace zeptra::ui
