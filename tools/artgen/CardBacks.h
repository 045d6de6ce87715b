// SPDX-License-Identifier: MIT
// The four card backs the deck preference chooses from.
#pragma once

#include <cairo.h>

#include <vector>

#include "Atlas.h"

namespace spider::tools {

constexpr int CARD_BACK_COUNT = 4;

// Draws back 1..4 at card size (88 x 114 units).
void drawCardBack(cairo_t* cr, int index);

// "card_back_01" .. "card_back_04".
std::vector<Sprite> cardBackSprites();

}  // namespace spider::tools
