#include "WindowCentring.h"

#include <algorithm>

QPoint CentredTopLeft(const QRect& monitor, const QSize& outerSize) {
    // C++ integer division truncates toward zero, which is the rounding wanted.
    const int left = std::max(0, (monitor.width() - outerSize.width()) / 2);
    const int top = std::max(0, (monitor.height() - outerSize.height()) / 2);
    return monitor.topLeft() + QPoint(left, top);
}
