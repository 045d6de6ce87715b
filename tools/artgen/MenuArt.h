// SPDX-License-Identifier: MIT
// The in-game menu: its opening button, the bar and the six icon buttons, and the row
// under the bar with its two small buttons.
#pragma once

#include <vector>

#include "Atlas.h"

namespace spider::tools {

constexpr int MENU_BUTTON_W = 122;
constexpr int MENU_BUTTON_H = 92;
constexpr int MENU_BAR_W = 762;
constexpr int MENU_BAR_H = 100;
// The row under the bar: restart this deal, redo and the deal's number.
constexpr int MENU_STRIP_H = 56;
constexpr int MENU_SMALL_BUTTON_H = 46;
// Wide enough for the longest caption of every language at its full size.
constexpr int MENU_SMALL_BUTTON_W = 186;
constexpr int MENU_SMALL_ICON_CX = 22;  // the caption starts right of the icon

std::vector<Sprite> gameMenuSprites();

}  // namespace spider::tools
