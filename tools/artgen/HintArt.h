// SPDX-License-Identifier: MIT
// The in-game menu's hint icon: a light bulb, drawn in white like the other menu icons.
#pragma once

#include <cairo.h>

namespace spider::tools {

// A bulb about 30 units tall centred on (cx, cy).
void drawHintBulb(cairo_t* cr, double cx, double cy);

}  // namespace spider::tools
