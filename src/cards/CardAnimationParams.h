// SPDX-License-Identifier: MIT
// One card's animation target: where its centre goes, its rotation and face, and timing.
#pragma once

#include <cstdint>
#include <optional>

#include "cards/CardGeometry.h"

namespace spider::cards {

// Face codes of an animation target.
using CardFace = std::uint32_t;
constexpr CardFace CARD_FACE_SAME = 0;  // keep the face shown
constexpr CardFace CARD_FACE_UP = 1;    // show the front
constexpr CardFace CARD_FACE_DOWN = 2;  // show the back

class CardAnimationParams {
 public:
  CardAnimationParams() = default;
  // Duration and delay are multiplied by CardAnimationConfig::animationSpeedModifier.
  CardAnimationParams(double duration, std::optional<Point> point, double rotation = 0,
                      CardFace facing = CARD_FACE_SAME, double delay = 0);

  double duration() const { return _duration; }
  // Target of the card's centre in its group's coordinates; none leaves the card in place.
  const std::optional<Point>& point() const { return _point; }
  double rotation() const { return _rotation; }  // degrees
  CardFace facing() const { return _facing; }
  double delay() const { return _delay; }
  // The card's rest scale at the target (a column too long for its place shrinks its
  // cards); none keeps the scale it has.
  const std::optional<double>& scale() const { return _scale; }

  // Plain setters: stored as given, without the speed factor.
  void setDuration(double v) { _duration = v; }
  void setPoint(std::optional<Point> v) { _point = v; }
  void setRotation(double v) { _rotation = v; }
  void setFacing(CardFace v) { _facing = v; }
  void setDelay(double v) { _delay = v; }
  void setScale(std::optional<double> v) { _scale = v; }

 private:
  double _duration = 0;
  std::optional<Point> _point;
  double _rotation = 0;
  CardFace _facing = CARD_FACE_SAME;
  double _delay = 0;
  std::optional<double> _scale;
};

}  // namespace spider::cards
