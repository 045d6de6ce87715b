// SPDX-License-Identifier: MIT
// One playing card with identity, and the suit and rank vocabularies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace spider::game {

// Game type, also the difficulty: easy (one suit), normal (two suits), hard (four suits).
// Stored records and the statistics keys use its number.
enum class GameType : std::int32_t { Easy = 1, Normal = 2, Hard = 3 };

struct Suit {
  static constexpr std::uint32_t NULL_SUIT = 0;  // "NULL" is taken by the C library
  static constexpr std::uint32_t HEARTS = 1;
  static constexpr std::uint32_t SPADES = 2;
  static constexpr std::uint32_t DIAMONDS = 3;
  static constexpr std::uint32_t CLUBS = 4;
  static constexpr std::uint32_t RED_SUIT = 1;
  static constexpr std::uint32_t BLACK_SUIT = 2;

  // RED_SUIT for hearts and diamonds, BLACK_SUIT for spades and clubs, 0 otherwise.
  static std::uint32_t color(std::uint32_t suit);
  // 1, 2, 3, 4.
  static std::vector<std::uint32_t> getValuesArray();
  // "H", "S", "D", "C"; "-" for anything else.
  static std::string toString(std::uint32_t suit);
};

struct Value {
  static constexpr std::uint32_t NULL_VALUE = 0;
  static constexpr std::uint32_t ACE = 1;
  static constexpr std::uint32_t TWO = 2;
  static constexpr std::uint32_t THREE = 3;
  static constexpr std::uint32_t FOUR = 4;
  static constexpr std::uint32_t FIVE = 5;
  static constexpr std::uint32_t SIX = 6;
  static constexpr std::uint32_t SEVEN = 7;
  static constexpr std::uint32_t EIGHT = 8;
  static constexpr std::uint32_t NINE = 9;
  static constexpr std::uint32_t TEN = 10;
  static constexpr std::uint32_t JACK = 11;
  static constexpr std::uint32_t QUEEN = 12;
  static constexpr std::uint32_t KING = 13;

  // 1 to 13 ascending.
  static std::vector<std::uint32_t> getValuesArray();
  // "A", "2".."9", "T", "J", "Q", "K"; "-" for anything else.
  static std::string toString(std::uint32_t value);
};

// A card is referred to by object identity everywhere: GameState owns the 104 cards of a
// game and every other holder keeps a Card*. Value, suit and identifier are fixed at
// creation (the saved-game restore finds cards by them); only the face changes.
class Card {
 public:
  Card(std::uint32_t value, std::uint32_t suit, std::uint32_t cardId);
  Card(const Card&) = delete;
  Card& operator=(const Card&) = delete;

  // A new face-down card with the same value, suit and identifier.
  static std::unique_ptr<Card> cardWithCard(const Card& card);

  std::uint32_t value() const { return _value; }
  std::uint32_t suit() const { return _suit; }
  std::uint32_t cardId() const { return _cardId; }
  bool isFaceUp() const { return _isFaceUp; }
  void setIsFaceUp(bool faceUp) { _isFaceUp = faceUp; }

  // Rank letter, suit letter and identifier: "KS25".
  std::string toString() const;

 private:
  std::uint32_t _value;
  std::uint32_t _suit;
  std::uint32_t _cardId;
  bool _isFaceUp = false;
};

}  // namespace spider::game
