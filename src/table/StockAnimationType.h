// SPDX-License-Identifier: MIT
// The stock's layout: each deal of ten cards on one spot, face down, each deal a little to
// the left of the one below, so the pile shows how many deals are left.
#pragma once

#include <cstddef>

#include "cards/IAnimationType.h"

namespace spider::table {

class StockAnimationType : public cards::IAnimationType {
 public:
  static constexpr std::size_t DEAL_SIZE = 10;
  static constexpr double DEAL_OFFSET_X = -0.025;  // card widths between deals

  explicit StockAnimationType(double duration) : _duration(duration) {}

  std::vector<cards::CardAnimationParams> animate(const cards::CardGroupView& group) const override;

 private:
  double _duration;
};

}  // namespace spider::table
