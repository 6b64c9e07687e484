#pragma once
#include <string>

#include "core/recorder/PointStore.h"

namespace zeptool {

// What "zeptool info" prints, one item a line:
//   points: N
//   x: MIN..MAX          (not for 0 points)
//   y: MIN..MAX          (not for 0 points)
//   length: L            (the straight steps between consecutive points
//                         added up, in pixels, one decimal)
//   repeats: R           (points equal to the one before)
std::string PointSummary(const zeptra::PointStore& store);

}  // namespace zeptool
