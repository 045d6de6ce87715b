// SPDX-License-Identifier: MIT
// Cards, suits, ranks and the deck of each game type.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/Card.h"
#include "game/GameState.h"

namespace spider::game {
namespace {

// Rank and suit take one character each, so ten prints as T, while the identifier follows without
// padding. A rank or suit outside its range prints as a dash: rank 14 with suit 5 gives "--"
// before the identifier.
TEST(CardTest, TextIsRankSuitAndIdentifier) {
  struct Case {
    std::uint32_t value, suit, id;
    const char* text;
  };
  const Case cases[] = {
      {Value::KING, Suit::SPADES, 25, "KS25"}, {Value::TEN, Suit::DIAMONDS, 71, "TD71"},
      {Value::ACE, Suit::HEARTS, 1, "AH1"},    {Value::SEVEN, Suit::CLUBS, 104, "7C104"},
      {Value::JACK, Suit::HEARTS, 3, "JH3"},   {Value::QUEEN, Suit::CLUBS, 4, "QC4"},
      {0, 0, 5, "--5"},                        {14, 5, 6, "--6"},
  };
  for (const Case& c : cases) EXPECT_EQ(Card(c.value, c.suit, c.id).toString(), c.text);
}

TEST(CardTest, CopyIsANewFaceDownCard) {
  Card card(Value::FIVE, Suit::HEARTS, 9);
  // The source is turned up first, since otherwise a copy that took over the face state would pass
  // too. Rank, suit and identifier carry over; the face state does not.
  card.setIsFaceUp(true);
  auto copy = Card::cardWithCard(card);
  EXPECT_NE(copy.get(), &card);
  EXPECT_EQ(copy->toString(), "5H9");
  EXPECT_FALSE(copy->isFaceUp());
  EXPECT_FALSE(Card(1, 1, 1).isFaceUp());
}

TEST(CardTest, SuitColoursAndVocabularies) {
  EXPECT_EQ(Suit::color(Suit::HEARTS), Suit::RED_SUIT);
  EXPECT_EQ(Suit::color(Suit::DIAMONDS), Suit::RED_SUIT);
  EXPECT_EQ(Suit::color(Suit::SPADES), Suit::BLACK_SUIT);
  EXPECT_EQ(Suit::color(Suit::CLUBS), Suit::BLACK_SUIT);
  // Suits run from 1 to 4, so 0 and 5 test both edges of the range; neither has a colour.
  EXPECT_EQ(Suit::color(0), 0u);
  EXPECT_EQ(Suit::color(5), 0u);
  EXPECT_EQ(Suit::getValuesArray(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(Suit::toString(9), "-");
  const auto values = Value::getValuesArray();
  ASSERT_EQ(values.size(), 13u);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], i + 1);
  EXPECT_EQ(Value::toString(0), "-");
  EXPECT_EQ(Value::toString(14), "-");
}

// Suit counts per game type, and the identifier layout the restore relies on.
TEST(CardTest, DeckOfEachType) {
  struct Case {
    GameType type;
    std::map<std::uint32_t, int> suits;
  };
  // The last two types name no known game and must fall back to the four-suit deck.
  const Case cases[] = {
      {GameState::TYPE_EASY, {{Suit::SPADES, 104}}},
      {GameState::TYPE_NORMAL, {{Suit::SPADES, 52}, {Suit::HEARTS, 52}}},
      {GameState::TYPE_HARD, {{1, 26}, {2, 26}, {3, 26}, {4, 26}}},
      {static_cast<GameType>(0), {{1, 26}, {2, 26}, {3, 26}, {4, 26}}},
      {static_cast<GameType>(7), {{1, 26}, {2, 26}, {3, 26}, {4, 26}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameState state;
    state.resetGame(c.type);
    const auto& deck = state.deckOfCards();
    ASSERT_EQ(deck.size(), 104u);
    std::map<std::uint32_t, int> suits;
    // Collects addresses, so a card object sitting at two places in the deck would leave fewer
    // than 104 entries.
    std::set<const Card*> objects;
    for (std::size_t i = 0; i < deck.size(); ++i) {
      const Card* card = deck[i];
      objects.insert(card);
      ++suits[card->suit()];
      EXPECT_EQ(card->cardId(), i + 1);
      EXPECT_FALSE(card->isFaceUp());
      // Identifiers 2k-1 and 2k share a rank; ranks cycle every 26.
      EXPECT_EQ(card->value(), (i % 26) / 2 + 1);
      // With four suits each block of 26 identifiers is one suit. Identifier 71 has index 70: 70 /
      // 26 + 1 gives suit 3, and (70 % 26) / 2 + 1 gives rank 10.
      if (c.type != GameState::TYPE_EASY && c.type != GameState::TYPE_NORMAL) {
        EXPECT_EQ(card->suit(), i / 26 + 1);
      }
      if (c.type == GameState::TYPE_NORMAL) {
        // With two suits the pair sharing a rank is split: the odd identifier is a spade and the
        // even one a heart.
        EXPECT_EQ(card->suit(), i % 2 == 0 ? Suit::SPADES : Suit::HEARTS);
      }
    }
    EXPECT_EQ(objects.size(), 104u);
    EXPECT_EQ(suits, c.suits);
  }
}

TEST(CardTest, ResetReplacesEveryCardObject) {
  GameState state;
  state.newGame(GameState::TYPE_HARD);
  // Only the addresses are compared after the reset; the old cards must not be read through these
  // pointers any more.
  const std::set<const Card*> before(state.deckOfCards().begin(), state.deckOfCards().end());
  state.resetGame(GameState::TYPE_HARD);
  for (const Card* card : state.deckOfCards()) EXPECT_EQ(before.count(card), 0u);
}

}  // namespace
}  // namespace spider::game
