// SPDX-License-Identifier: MIT
// The house ads the desktop ad stand-in serves: three banner designs (320x50 and a wide
// 728x90 form each), a 300x250 rectangle, a full-screen ad and its close button, all
// advertising the game itself, without words but its name.
#pragma once

#include <vector>

#include "Atlas.h"

namespace spider::tools {

// "house_banner_0..2", "house_leaderboard_0..2", "house_mrect", "house_fullscreen",
// "house_close".
std::vector<Sprite> houseAdSprites();

}  // namespace spider::tools
