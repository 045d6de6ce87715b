// SPDX-License-Identifier: MIT
// The column layout: face-down cards tightly stacked, the face-up run fanned to fit.
#pragma once

#include "cards/IAnimationType.h"

namespace spider::table {

class CardModelViewManager;

// Whether a card is face up is read from its card model, so a column laid out right after a
// rule turned a card shows the new face. Targets are card centres in column coordinates.
//
// A long column gives way in this order: the face-up run closes up to its room; below the
// height of a card's corner index the face-down cards close up instead; then the run takes
// the room left under its last card; and a column that still does not fit shrinks all its
// cards, so that no index is ever covered.
class ColumnAnimationType : public cards::IAnimationType {
 public:
  static constexpr double OFFSET_Y_HIDDEN_CARD = 0.07;  // card heights between hidden cards
  static constexpr double OFFSET_Y_SHOWN_CARD = 0.5;    // largest step of the face-up run
  // The corner index (rank and suit) and the edge of the card laid over it, in card
  // heights: the art draws the index within the top 19.5 of 114 units (tools/artgen).
  static constexpr double INDEX_STRIP = 20.5 / 114.0;
  // The closest face-down cards get before the column shrinks.
  static constexpr double MIN_OFFSET_Y_HIDDEN_CARD = 0.025;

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
