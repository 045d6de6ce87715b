// SPDX-License-Identifier: MIT
// The stock's layout: a deal of ten cards on each spot.
#include "table/StockAnimationType.h"

#include "cards/CardGroupView.h"
#include "cards/CardView.h"

namespace spider::table {

std::vector<cards::CardAnimationParams> StockAnimationType::animate(const cards::CardGroupView& group) const {
  // A pile of fifty cards each a fraction of a pixel apart drew fifty borders side by side:
  // a grey band at the stock's edge. Whole deals apart, the edges are a few clear cards.
  std::vector<cards::CardAnimationParams> params;
  const std::size_t count = group.cardCount();
  params.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const cards::CardView& card = *group.getCard(i);
    const double w = card.unscaledWidth(), h = card.unscaledHeight();
    const double deal = static_cast<double>(i / DEAL_SIZE);
    params.emplace_back(_duration, cards::Point{w * 0.5 + deal * DEAL_OFFSET_X * w, h * 0.5}, 0, cards::CARD_FACE_DOWN)
        .setScale(1);
  }
  return params;
}

}  // namespace spider::table
