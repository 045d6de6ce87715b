// SPDX-License-Identifier: MIT
// The in-game menu: its opening button, the bar and the six icon buttons.
#pragma once

#include <vector>

#include "Atlas.h"

namespace spider::tools {

constexpr int MENU_BUTTON_W = 122;
constexpr int MENU_BUTTON_H = 92;
constexpr int MENU_BAR_W = 762;
constexpr int MENU_BAR_H = 100;

std::vector<Sprite> gameMenuSprites();

}  // namespace spider::tools
