// SPDX-License-Identifier: MIT
// The four card backs the deck preference chooses from.
#pragma once

#include <vector>

#include "Atlas.h"

namespace spider::tools {

constexpr int CARD_BACK_COUNT = 4;

// "card_back_01" .. "card_back_04".
std::vector<Sprite> cardBackSprites();

}  // namespace spider::tools
