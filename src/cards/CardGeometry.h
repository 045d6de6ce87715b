// SPDX-License-Identifier: MIT
// The points and rectangles of the card library: stage units of the display list.
#pragma once

#include "engine/Geometry.h"

namespace spider::cards {

using Point = engine::Point;
using Rect = engine::Rect;

}  // namespace spider::cards
