// SPDX-License-Identifier: MIT
// One card's animation target, and the global speed factor.
#include "cards/CardAnimationParams.h"

#include "cards/CardAnimationConfig.h"

namespace spider::cards {

double CardAnimationConfig::animationSpeedModifier = 1;

CardAnimationParams::CardAnimationParams(double duration, std::optional<Point> point,
                                         double rotation, CardFace facing, double delay)
    : _duration(duration * CardAnimationConfig::animationSpeedModifier),
      _point(point),
      _rotation(rotation),
      _facing(facing),
      _delay(delay * CardAnimationConfig::animationSpeedModifier) {}

}  // namespace spider::cards
