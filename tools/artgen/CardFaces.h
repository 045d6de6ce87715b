// SPDX-License-Identifier: MIT
// The 52 card faces: body, corner indices, pip layouts and the court panels.
#pragma once

#include <cairo.h>

#include <vector>

#include "Atlas.h"
#include "Suits.h"

namespace spider::tools {

// A card at 1x, in stage units of the reference 960 x 640 table.
constexpr int CARD_W = 88;
constexpr int CARD_H = 114;
constexpr double CARD_RADIUS = 6;

// The card stock shape with its border; faces and backs both start from it.
void drawCardBody(cairo_t* cr, Rgb top, Rgb bottom);
void drawCardBorder(cairo_t* cr);

void drawCardFace(cairo_t* cr, Suit suit, int rank);
// The rank over a small suit sign in the top-left corner. It ends above this many units
// from the top, so the strip a long column shows of each card names it whole.
constexpr double CARD_INDEX_BOTTOM = 19.5;
void drawCardIndex(cairo_t* cr, Suit suit, int rank);

// "card_<suit>_<rank>" for all 52 cards.
std::vector<Sprite> cardFaceSprites();

}  // namespace spider::tools
