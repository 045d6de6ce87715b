// SPDX-License-Identifier: MIT
// The column layout: face-down cards tightly stacked, the face-up run fanned to fit.
#pragma once

#include "cards/IAnimationType.h"

namespace spider::table {

class CardModelViewManager;

// Whether a card is face up is read from its card model, so a column laid out right after a
// rule turned a card shows the new face. Targets are card centres in column coordinates.
class ColumnAnimationType : public cards::IAnimationType {
 public:
  static constexpr double OFFSET_Y_HIDDEN_CARD = 0.07;  // card heights between hidden cards
  static constexpr double OFFSET_Y_SHOWN_CARD = 0.5;    // largest step of the face-up run

  ColumnAnimationType(const CardModelViewManager& cards, double duration, double cardWidth,
                      double cardHeight, double delay = 0, double rotation = 0);

  std::vector<cards::CardAnimationParams> animate(const cards::CardGroupView& group) const override;

 private:
  const CardModelViewManager& _cards;
  double _duration;
  double _cardWidth;
  double _cardHeight;
  double _delay;
  double _rotation;
};

}  // namespace spider::table
