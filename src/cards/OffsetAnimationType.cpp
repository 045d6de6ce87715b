// SPDX-License-Identifier: MIT
// Lays a group out as a straight fan: each card a fixed fraction of a card from the one below.
#include "cards/OffsetAnimationType.h"

#include "cards/CardGroupView.h"
#include "cards/CardView.h"

namespace spider::cards {

OffsetAnimationType::OffsetAnimationType(double duration, double delay, double offsetX,
                                         double marginX, double offsetY, double marginY,
                                         CardFace facing, double rotation)
    : _duration(duration),
      _delay(delay),
      _offsetX(offsetX),
      _marginX(marginX),
      _offsetY(offsetY),
      _marginY(marginY),
      _facing(facing),
      _rotation(rotation) {}

std::vector<CardAnimationParams> OffsetAnimationType::animate(const CardGroupView& group) const {
  std::vector<CardAnimationParams> params;
  const std::size_t count = group.cardCount();
  params.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Piles laid out this way show their cards at full size, whatever column they left.
    const CardView& card = *group.getCard(i);
    const double w = card.unscaledWidth();
    const double h = card.unscaledHeight();
    const double n = static_cast<double>(i);
    const Point target{w * 0.5 + _marginX * w + n * _offsetX * w,
                       h * 0.5 + _marginY * h + n * _offsetY * h};
    params.emplace_back(_duration, target, _rotation, _facing, _delay).setScale(1);
  }
  return params;
}

}  // namespace spider::cards
