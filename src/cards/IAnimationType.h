// SPDX-License-Identifier: MIT
// A layout rule for a card group: where every card of the group must go.
#pragma once

#include <vector>

#include "cards/CardAnimationParams.h"

namespace spider::cards {

class CardGroupView;

class IAnimationType {
 public:
  virtual ~IAnimationType() = default;
  // One entry per card of the group, in the group's order (index 0, the bottom card, first).
  virtual std::vector<CardAnimationParams> animate(const CardGroupView& group) const = 0;
};

}  // namespace spider::cards
