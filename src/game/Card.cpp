// SPDX-License-Identifier: MIT
// Card, suit and rank vocabularies.
#include "game/Card.h"

namespace spider::game {

// Maps suit and rank numbers to colours, letters and ordered lists, and builds cards from them.
// The lookups fall back to 0 or "-" for numbers outside the vocabulary, and Card::toString joins
// both letters with the identifier.
std::uint32_t Suit::color(std::uint32_t suit) {
  switch (suit) {
    case HEARTS:
    case DIAMONDS:
      return RED_SUIT;
    case SPADES:
    case CLUBS:
      return BLACK_SUIT;
    default:
      return 0;
  }
}

// GameState::createDeckOfCards numbers cards in this order, so in a four-suit game a reordering
// would make saved identifiers name other cards.
std::vector<std::uint32_t> Suit::getValuesArray() { return {HEARTS, SPADES, DIAMONDS, CLUBS}; }

std::string Suit::toString(std::uint32_t suit) {
  switch (suit) {
    case HEARTS: return "H";
    case SPADES: return "S";
    case DIAMONDS: return "D";
    case CLUBS: return "C";
    default: return "-";
  }
}

std::vector<std::uint32_t> Value::getValuesArray() {
  std::vector<std::uint32_t> values;
  for (std::uint32_t v = ACE; v <= KING; ++v) values.push_back(v);
  return values;
}

std::string Value::toString(std::uint32_t value) {
  switch (value) {
    case ACE: return "A";
    case TEN: return "T";
    case JACK: return "J";
    case QUEEN: return "Q";
    case KING: return "K";
    default:
      // One digit is enough because ten has its own letter: 7 gives '0' + 7, which is "7".
      if (value >= TWO && value <= NINE) return std::string(1, static_cast<char>('0' + value));
      return "-";
  }
}

Card::Card(std::uint32_t value, std::uint32_t suit, std::uint32_t cardId)
    : _value(value), _suit(suit), _cardId(cardId) {}

std::unique_ptr<Card> Card::cardWithCard(const Card& card) {
  return std::make_unique<Card>(card.value(), card.suit(), card.cardId());
}

std::string Card::toString() const {
  return Value::toString(_value) + Suit::toString(_suit) + std::to_string(_cardId);
}

}  // namespace spider::game
