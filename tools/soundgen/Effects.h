// SPDX-License-Identifier: MIT
// The short sound effects: each starts and ends in silence.
#pragma once

#include <vector>

namespace spider::tools {

constexpr int EFFECT_RATE = 44100;

std::vector<float> buttonClick();
std::vector<float> cardDrag();
std::vector<float> cardToFoundation();
std::vector<float> warning();
std::vector<float> win();

}  // namespace spider::tools
