#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Top-left corner that centres a window of the given outer size (frame
// included) on a monitor: each half is truncated toward zero and a window
// larger than the monitor is pinned to the monitor's left or top edge.
QPoint CentredTopLeft(const QRect& monitor, const QSize& outerSize);
