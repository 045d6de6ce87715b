// SPDX-License-Identifier: MIT
// The start-up picture: shown as the splash and behind the loading bar.
#pragma once

#include <string>

namespace spider::tools {

// Writes the splash at the scale. The picture is stored portrait (640 x 960 at 1x) with
// the landscape art turned a quarter clockwise, because the start-up code shows it
// turned back by -90 degrees to fill the landscape screen.
void writeSplash(const std::string& path, int scale);

}  // namespace spider::tools
