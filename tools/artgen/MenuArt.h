// SPDX-License-Identifier: MIT
// The in-game menu: its opening button, the bar and the six icon buttons, and the row
// under the bar with its two small buttons.
#pragma once

#include <vector>

#include "Atlas.h"

namespace spider::tools {

constexpr int MENU_BUTTON_W = 122;
// Tall enough for a caption of two lines under the icon.
constexpr int MENU_BUTTON_H = 104;
constexpr int MENU_BAR_W = 762;
constexpr int MENU_BAR_H = 112;
// Where the game's caption starts, as a share of the button's height (the view's
// GameMenuView::CAPTION_TOP): the icon is centred in the tile above it.
constexpr double MENU_CAPTION_TOP = 0.55;
// The row under the bar: restart this deal, redo and the deal's number.
constexpr int MENU_STRIP_H = 56;
constexpr int MENU_SMALL_BUTTON_H = 46;
// Wide enough for the longest caption of every language at its full size.
constexpr int MENU_SMALL_BUTTON_W = 186;
constexpr int MENU_SMALL_ICON_CX = 22;  // the caption starts right of the icon

std::vector<Sprite> gameMenuSprites();
// The button that opens the menu, which shows on the table at rest (not on the menu's page).
Sprite gameMenuOpenButtonSprite();

}  // namespace spider::tools
