// SPDX-License-Identifier: MIT
// Images of the slide-up menus (preferences, help), the confirmation popups and the
// invitation popup.
#pragma once

#include <vector>

#include "Atlas.h"

namespace spider::tools {

// "options_bkg" is drawn for a nine-slice centre of (32, 32, 52, 590).
constexpr int OPTIONS_BKG_W = 116;
constexpr int OPTIONS_BKG_H = 654;
// "popup_bkg_9slice" for a centre of (11, 11, 35, 35).
constexpr int SHARE_BKG_SIDE = 57;

std::vector<Sprite> optionsSprites();
std::vector<Sprite> popupSprites();
std::vector<Sprite> shareSprites();

}  // namespace spider::tools
