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

// Neutral grey felt filling w x h units (the table colour tints it). `cloth` is how many
// stage units one unit spans when the picture is stretched, so the weave keeps its size.
void drawFelt(cairo_t* cr, double scale, double w, double h, double cloth = 1.0);

// "game_bkg_pb": the table cloth, half the stage size (it is stretched over the stage).
std::vector<Sprite> tableBackgroundSprites();
// Places, foundation area, badges, header and clock.
std::vector<Sprite> tablePieceSprites();

}  // namespace spider::tools
