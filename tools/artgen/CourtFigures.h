// SPDX-License-Identifier: MIT
// Our own double-headed King, Queen and Jack, drawn as vector figures in a framed panel.
#pragma once

#include <cairo.h>

#include "Suits.h"

namespace spider::tools {

// Draws the court panel of rank 11, 12 or 13 into the rectangle (x, y, w, h).
void drawCourtPanel(cairo_t* cr, Suit suit, int rank, double x, double y, double w, double h);

}  // namespace spider::tools
