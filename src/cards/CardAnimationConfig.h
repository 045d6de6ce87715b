// SPDX-License-Identifier: MIT
// The global speed factor applied to every card animation's duration and delay.
#pragma once

namespace spider::cards {

// Only one value: the game never changes it, but tests and demos may slow everything down.
struct CardAnimationConfig {
  static double animationSpeedModifier;
};

}  // namespace spider::cards
