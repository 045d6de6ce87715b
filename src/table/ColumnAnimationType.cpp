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

namespace {
// The steps of a column: between face-down cards, between face-up cards, and the scale of
// its cards (1 unless the column cannot fit at full size).
struct Steps {
  double hidden;
  double shown;
  double scale = 1;
};

Steps fit(double room, double cardHeight, std::size_t hiddenCount, std::size_t shownCount) {
  const double down = static_cast<double>(hiddenCount), up = static_cast<double>(shownCount);
  const double index = ColumnAnimationType::INDEX_STRIP * cardHeight;
  const double tightest = ColumnAnimationType::MIN_OFFSET_Y_HIDDEN_CARD * cardHeight;
  Steps s{ColumnAnimationType::OFFSET_Y_HIDDEN_CARD * cardHeight, 0};
  // The run takes the largest step that keeps its last card one step above the bottom row.
  s.shown = std::min((room - down * s.hidden) / up, ColumnAnimationType::OFFSET_Y_SHOWN_CARD * cardHeight);
  if (s.shown >= index) return s;
  s.shown = index;
  if (hiddenCount > 0 && (room - up * index) / down >= tightest) {
    s.hidden = (room - up * index) / down;
    return s;
  }
  s.hidden = tightest;
  // Without the step under the last card.
  const double needed = down * tightest + (up - 1) * index;
  if (needed <= room) return s;
  s.scale = (room + cardHeight) / (needed + cardHeight);
  s.hidden *= s.scale;
  s.shown *= s.scale;
  return s;
}
}  // namespace

std::vector<CardAnimationParams> ColumnAnimationType::animate(
    const cards::CardGroupView& group) const {
  const std::size_t count = group.cardCount();
  std::size_t first = 0;  // the first face-up card, or count when there is none
  for (; first < count; ++first) {
    const game::Card* model = _cards.modelOfView(group.getCard(first));
    if (model != nullptr && model->isFaceUp()) break;
  }
  const Steps steps = first < count ? fit(group.maxHeight() - _cardHeight, _cardHeight, first, count - first)
                                    : Steps{OFFSET_Y_HIDDEN_CARD * _cardHeight, 0};
  const double x = _cardWidth * 0.5;
  const double centre = _cardHeight * steps.scale * 0.5;
  const double top = static_cast<double>(first) * steps.hidden;
  std::vector<CardAnimationParams> params;
  params.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const bool up = i >= first;
    const double y = up ? top + static_cast<double>(i - first) * steps.shown : static_cast<double>(i) * steps.hidden;
    params.emplace_back(_duration, Point{x, centre + y}, _rotation, up ? cards::CARD_FACE_UP : cards::CARD_FACE_DOWN,
                        _delay)
        .setScale(steps.scale);
  }
  return params;
}

}  // namespace spider::table
