// SPDX-License-Identifier: MIT
// The column layout: face-down cards tightly stacked, the face-up run fanned to fit.
#include "table/ColumnAnimationType.h"

#include <algorithm>

#include "cards/CardGroupView.h"
#include "game/Card.h"
#include "table/CardModelViewManager.h"

namespace spider::table {

using cards::CardAnimationParams;
using cards::Point;

ColumnAnimationType::ColumnAnimationType(const CardModelViewManager& cards, double duration,
                                         double cardWidth, double cardHeight, double delay,
                                         double rotation)
    : _cards(cards),
      _duration(duration),
      _cardWidth(cardWidth),
      _cardHeight(cardHeight),
      _delay(delay),
      _rotation(rotation) {}

std::vector<CardAnimationParams> ColumnAnimationType::animate(
    const cards::CardGroupView& group) const {
  const std::size_t count = group.cardCount();
  const double hiddenStep = OFFSET_Y_HIDDEN_CARD * _cardHeight;
  const double x = _cardWidth * 0.5;
  std::vector<CardAnimationParams> params;
  params.reserve(count);

  std::size_t first = 0;  // the first face-up card, or count when there is none
  for (; first < count; ++first) {
    const game::Card* model = _cards.modelOfView(group.getCard(first));
    const bool faceUp = model != nullptr && model->isFaceUp();
    const Point target{x, _cardHeight * 0.5 + static_cast<double>(first) * hiddenStep};
    params.emplace_back(_duration, target, _rotation,
                        faceUp ? cards::CARD_FACE_UP : cards::CARD_FACE_DOWN, _delay);
    if (faceUp) break;
  }
  if (first >= count) return params;

  // The run takes the largest step that keeps its last card one step above the bottom row.
  const double top = static_cast<double>(first) * hiddenStep;
  const double fitted = (group.maxHeight() - _cardHeight - top) / static_cast<double>(count - first);
  const double shownStep = std::clamp(fitted, 0.0, OFFSET_Y_SHOWN_CARD * _cardHeight);
  for (std::size_t i = first + 1; i < count; ++i) {
    const Point target{x, top + _cardHeight * 0.5 + static_cast<double>(i - first) * shownStep};
    params.emplace_back(_duration, target, _rotation, cards::CARD_FACE_UP, _delay);
  }
  return params;
}

}  // namespace spider::table
