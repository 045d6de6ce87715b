// SPDX-License-Identifier: MIT
// Images of the slide-up menus (preferences, help) and the confirmation popups.
#pragma once

#include <vector>

#include "Atlas.h"

namespace spider::tools {

// "options_bkg" is drawn for a nine-slice centre of (32, 32, 52, 590).
constexpr int OPTIONS_BKG_W = 116;
constexpr int OPTIONS_BKG_H = 654;

std::vector<Sprite> optionsSprites();
std::vector<Sprite> popupSprites();

}  // namespace spider::tools
