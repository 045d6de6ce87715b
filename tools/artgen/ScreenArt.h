// SPDX-License-Identifier: MIT
// Images of the main menu, new game, end of game and statistics screens.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "Atlas.h"
#include "Paint.h"
#include "Suits.h"

namespace spider::tools {

// Full-stage pictures are drawn at half the stage and stretched: they are soft gradients.
constexpr int SCREEN_BKG_W = 480;
constexpr int SCREEN_BKG_H = 320;

// A caption on one line, or on two when one would have to shrink too far.
void captionBlock(cairo_t* cr, Font font, const std::string& text, double cx, double cy,
                  double maxWidth, Rgb color);

// A card face with a soft shadow, centred on (cx, cy), scaled and turned.
void miniCard(cairo_t* cr, Suit suit, int rank, double cx, double cy, double scale, double angle);

std::vector<Sprite> screenBackgroundSprites();
std::vector<Sprite> mainMenuSprites();
std::vector<Sprite> newGameSprites();
std::vector<Sprite> endGameSprites();
std::vector<Sprite> statisticsSprites();

}  // namespace spider::tools
