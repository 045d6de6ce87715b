// SPDX-License-Identifier: MIT
// Images of the sharing, rating and promotion overlays: the invitation popup's own atlas
// ("share": a light panel for its black texts, the row icons, the dividers and a close
// button) and the pieces of the rating prompt and the promotion ("social").
#pragma once

#include <vector>

#include "Atlas.h"

namespace spider::tools {

// "popup_bkg_9slice" is drawn for a nine-slice centre of (11, 11, 35, 35).
constexpr int SHARE_BKG_SIDE = 57;

std::vector<Sprite> shareSprites();
std::vector<Sprite> socialPromptSprites();

}  // namespace spider::tools
