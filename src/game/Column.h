// SPDX-License-Identifier: MIT
// The two kinds of card pile: a table column and a foundation for one completed run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/Card.h"

namespace spider::game {

// A pile of non-owned cards, bottom first. Shared by Column and Foundation.
class CardPile {
 public:
  CardPile() = default;
  CardPile(const CardPile&) = delete;
  CardPile& operator=(const CardPile&) = delete;

  const std::vector<Card*>& cards() const { return _cards; }
  void setCards(std::vector<Card*> cards) { _cards = std::move(cards); }
  std::size_t size() const { return _cards.size(); }
  bool empty() const { return _cards.empty(); }

  void addCard(Card* card) { _cards.push_back(card); }
  // The top card, or nullptr when empty.
  Card* getTopCard() const { return _cards.empty() ? nullptr : _cards.back(); }
  // Removes and returns the top card, or nullptr when empty.
  Card* removeTopCard();
  // Index of this very card object, or -1.
  std::ptrdiff_t indexOf(const Card* card) const;
  // Removes and returns the cards from index to the top, keeping their order
  // (nothing when index is past the top).
  std::vector<Card*> removeCardsFrom(std::size_t index);
  // Inserts cards at index (clamped to the top), keeping their order.
  void insertCards(std::size_t index, const std::vector<Card*>& cards);
  void clear() { _cards.clear(); }

 private:
  std::vector<Card*> _cards;
};

class Column : public CardPile {
 public:
  explicit Column(std::uint32_t position) : _position(position) {}

  std::uint32_t position() const { return _position; }
  // The top card, or nullptr; part of a column's stored form (a foundation has none).
  Card* topCard() const { return getTopCard(); }

  // True when at least one card is face down.
  bool hasAnyHiddenCard() const;
  // Whether this card and everything above it may be picked up: the card is face up and
  // every card above is one lower and of the same suit as the one below it. False for a
  // card not in this column.
  bool isOrderedBelowCard(const Card* card) const;

 private:
  std::uint32_t _position;
};

// Empty, or one complete run of thirteen cards, King first.
class Foundation : public CardPile {
 public:
  explicit Foundation(std::int32_t position) : _position(position) {}

  std::int32_t position() const { return _position; }

 private:
  std::int32_t _position;
};

}  // namespace spider::game
