// SPDX-License-Identifier: MIT
// Lays a group out as a straight fan: each card a fixed fraction of a card from the one below.
#pragma once

#include "cards/IAnimationType.h"

namespace spider::cards {

// Offsets and margins are in card widths (x) and card heights (y). With all of them 0
// every card lands on one spot with its top-left corner at the group's origin.
class OffsetAnimationType : public IAnimationType {
 public:
  explicit OffsetAnimationType(double duration, double delay = 0, double offsetX = 0,
                               double marginX = 0, double offsetY = 0, double marginY = 0,
                               CardFace facing = CARD_FACE_SAME, double rotation = 0);

  std::vector<CardAnimationParams> animate(const CardGroupView& group) const override;

  double duration() const { return _duration; }
  double delay() const { return _delay; }
  double offsetX() const { return _offsetX; }
  double marginX() const { return _marginX; }
  double offsetY() const { return _offsetY; }
  double marginY() const { return _marginY; }
  CardFace facing() const { return _facing; }
  double rotation() const { return _rotation; }

 private:
  double _duration;
  double _delay;
  double _offsetX;
  double _marginX;
  double _offsetY;
  double _marginY;
  CardFace _facing;
  double _rotation;
};

}  // namespace spider::cards
