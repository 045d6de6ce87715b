// SPDX-License-Identifier: MIT
// Card piles: columns and foundations.
#include "game/Column.h"

#include <algorithm>

namespace spider::game {

// Removes, finds and reinserts cards in a pile of raw pointers, where index 0 is the bottom and
// the back is the top. Cards are found by address, so two cards of equal rank and suit stay
// distinct, and removal destroys nothing.
Card* CardPile::removeTopCard() {
  if (_cards.empty()) return nullptr;
  Card* top = _cards.back();
  _cards.pop_back();
  return top;
}

std::ptrdiff_t CardPile::indexOf(const Card* card) const {
  auto it = std::find(_cards.begin(), _cards.end(), card);
  return it == _cards.end() ? -1 : it - _cards.begin();
}

std::vector<Card*> CardPile::removeCardsFrom(std::size_t index) {
  if (index >= _cards.size()) return {};
  auto first = _cards.begin() + static_cast<std::ptrdiff_t>(index);
  std::vector<Card*> removed(first, _cards.end());
  _cards.erase(first, _cards.end());
  return removed;
}

void CardPile::insertCards(std::size_t index, const std::vector<Card*>& cards) {
  index = std::min(index, _cards.size());
  _cards.insert(_cards.begin() + static_cast<std::ptrdiff_t>(index), cards.begin(), cards.end());
}

bool Column::hasAnyHiddenCard() const {
  return std::any_of(cards().begin(), cards().end(), [](const Card* c) { return !c->isFaceUp(); });
}

bool Column::isOrderedBelowCard(const Card* card) const {
  const std::ptrdiff_t k = indexOf(card);
  // The index test comes first, so a card that was not found is not dereferenced.
  if (k < 0 || !card->isFaceUp()) return false;
  const auto& pile = cards();
  for (std::size_t i = static_cast<std::size_t>(k) + 1; i < pile.size(); ++i) {
    // Adding to the upper card avoids unsigned wrap-around at zero: a Queen on a King gives 12 + 1
    // == 13 and passes.
    if (pile[i]->value() + 1 != pile[i - 1]->value() || pile[i]->suit() != pile[i - 1]->suit()) {
      return false;
    }
  }
  return true;
}

}  // namespace spider::game
