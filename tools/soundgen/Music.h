// SPDX-License-Identifier: MIT
// The play screen's calm music loop.
#pragma once

#include <vector>

namespace spider::tools {

constexpr int MUSIC_RATE = 22050;

// Eight bars at 80 beats a minute (24 s). Every note is mixed into the loop circularly,
// so tails that run past the end continue at the start and the seam is seamless.
std::vector<float> musicGame();

}  // namespace spider::tools
