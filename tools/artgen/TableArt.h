// SPDX-License-Identifier: MIT
// The play table's pieces: felt, empty places, foundation area, badges and header.
#pragma once

#include <cairo.h>

#include <vector>

#include "Atlas.h"

namespace spider::tools {

constexpr int TABLE_W = 960;
constexpr int TABLE_H = 640;
constexpr int HEADER_H = 48;
constexpr int FOUNDATION_AREA_W = 480;  // eight fanned places 56 apart
constexpr int DEAL_BADGE_SIZE = 28;

// Neutral grey felt of the reference table size (the table colour tints it).
void drawFelt(cairo_t* cr, double scale, double w, double h);

// "game_bkg_pb" alone: it fills a page by itself.
std::vector<Sprite> tableBackgroundSprites();
// Places, foundation area, badges, header and clock.
std::vector<Sprite> tablePieceSprites();

}  // namespace spider::tools
