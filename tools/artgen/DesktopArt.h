// SPDX-License-Identifier: MIT
// Art of the desktop play: the caption button, the deal number field and its keypad, and
// the program's icon for the desktop's menus at the usual sizes.
#pragma once

#include <string>
#include <vector>

#include "Atlas.h"

namespace spider::tools {

// "desk_btn_text_bkg", "desk_key_bkg", "desk_key_erase", "desk_field_bkg".
std::vector<Sprite> desktopSprites();

// The icon's sizes in pixels, as desktops look them up (hicolor/<size>x<size>/apps).
constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Writes the icon, size x size pixels, as a PNG.
void writeIcon(const std::string& path, int size);

}  // namespace spider::tools
