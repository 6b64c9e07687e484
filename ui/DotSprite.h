#pragma once
#include <QImage>

// The 7 x 7 grey dot stamped for every placed point, built once from its
// embedded grey levels (brightest, 0xF2, in the centre; no transparency).
QImage MakeDotSprite();
