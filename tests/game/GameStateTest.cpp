// SPDX-License-Identifier: MIT
// The table: initial deal, shuffle, selection rule, queries and the undo history.
#include <gtest/gtest.h>

#include <set>

#include "TestTable.h"
#include "base/Trace.h"
#include "game/GameState.h"

namespace spider::game {
namespace {

using test::load;
using test::TableSetup;

// Reduces cards to their identifiers, because each table owns its own card objects and pointers
// from two tables would differ even for the same deal.
std::vector<std::uint32_t> ids(const std::vector<Card*>& cards) {
  std::vector<std::uint32_t> out;
  for (const Card* c : cards) out.push_back(c->cardId());
  return out;
}

TEST(GameStateTest, BeforeTheFirstGame) {
  // The capture has to exist before the table, since the message it looks for is traced during
  // construction.
  TraceCapture capture;
  GameState state;
  EXPECT_TRUE(capture.contains("gamestate created"));
  EXPECT_EQ(state.type(), GameState::TYPE_NORMAL);
  EXPECT_EQ(state.remaingStockDeals(), 0u);
  EXPECT_TRUE(state.deckOfCards().empty());
  EXPECT_TRUE(state.stockCards().empty());
  // The piles exist from construction on, numbered by their place and empty, so callers can index
  // columns and foundations before any game is dealt.
  ASSERT_EQ(state.columns().size(), 10u);
  ASSERT_EQ(state.foundations().size(), 8u);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(state.columns()[i]->position(), i);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(state.foundations()[i]->position(), int(i));
  EXPECT_FALSE(state.isGameFinished());
  EXPECT_FALSE(state.inGame);
  EXPECT_FALSE(state.showNewGameBanner);
}

TEST(GameStateTest, NewGameDealsFromTheShuffledDeck) {
  for (GameType type : {GameState::TYPE_EASY, GameState::TYPE_NORMAL, GameState::TYPE_HARD}) {
    SCOPED_TRACE(static_cast<int>(type));
    GameState state;
    state.setRandomSeed(7);
    // Score, time and move count start away from zero, so the zeros expected below show that a new
    // game clears them.
    state.setScore(99);
    state.setTime(12);
    state.setMoves(3);
    state.newGame(type);
    const auto& deck = state.deckOfCards();
    ASSERT_EQ(deck.size(), 104u);
    EXPECT_EQ(state.type(), type);
    EXPECT_EQ(state.score(), 0);
    EXPECT_EQ(state.time(), 0u);
    EXPECT_EQ(state.moves(), 0u);
    EXPECT_EQ(state.remaingStockDeals(), 5u);
    EXPECT_TRUE(state.undoHistory().empty());
    EXPECT_TRUE(test::everyCardOnce(state));
    for (const Foundation* f : state.foundations()) EXPECT_TRUE(f->empty());

    // The deal uses the deck in order. Four passes over ten columns take indexes 0 to 39, then 40
    // to 43 go to columns 0 to 3, 44 to 49 to columns 4 to 9, and 50 to 53 to columns 0 to 3
    // again. Column 0 thus gets indexes 0, 10, 20, 30, 40 and 50, and column 9 gets 9, 19, 29, 39
    // and 49.
    for (std::size_t c = 0; c < 10; ++c) {
      std::vector<Card*> expected;
      for (std::size_t pass = 0; pass < 4; ++pass) expected.push_back(deck[pass * 10 + c]);
      if (c < 4) {
        expected.push_back(deck[40 + c]);
        expected.push_back(deck[50 + c]);
      } else {
        expected.push_back(deck[44 + c - 4]);
      }
      const auto& cards = state.columns()[c]->cards();
      EXPECT_EQ(cards, expected) << "column " << c;
      for (std::size_t i = 0; i < cards.size(); ++i) {
        // Only the top card, which is the last in the vector, is dealt face up.
        EXPECT_EQ(cards[i]->isFaceUp(), i + 1 == cards.size()) << "column " << c << " card " << i;
      }
    }
    // The 54 cards on the columns leave 50, which is five deals of ten. The stock keeps them in
    // deck order.
    const std::vector<Card*> stock(deck.begin() + 54, deck.end());
    EXPECT_EQ(state.stockCards(), stock);
    for (const Card* card : stock) EXPECT_FALSE(card->isFaceUp());
  }
}

TEST(GameStateTest, ShuffleNeverLeavesTheLastCardLast) {
  GameState state;
  state.setRandomSeed(1);
  std::set<std::vector<std::uint32_t>> orders;
  for (int game = 0; game < 200; ++game) {
    state.newGame(GameState::TYPE_HARD);
    // Before shuffling, the deck is in identifier order with 104 at the end, so this checks that
    // the shuffle moves the last card away from its place in each of the games.
    EXPECT_NE(state.deckOfCards().back()->cardId(), 104u);
    // The set merges equal orders, so it reaches 200 only if no two games share a deck order.
    orders.insert(ids(state.deckOfCards()));
  }
  EXPECT_EQ(orders.size(), 200u);  // successive games differ
}

TEST(GameStateTest, SeedFixesTheDeal) {
  GameState a, b, unseeded1, unseeded2;
  a.setRandomSeed(42);
  b.setRandomSeed(42);
  a.newGame(GameState::TYPE_NORMAL);
  b.newGame(GameState::TYPE_NORMAL);
  EXPECT_EQ(ids(a.deckOfCards()), ids(b.deckOfCards()));
  // Without a seed, two tables must not fall back to a common fixed start, or both would deal the
  // same game.
  unseeded1.newGame(GameState::TYPE_NORMAL);
  unseeded2.newGame(GameState::TYPE_NORMAL);
  EXPECT_NE(ids(unseeded1.deckOfCards()), ids(unseeded2.deckOfCards()));
}

// A deal number's deal is a contract: the same cards on every machine, for good. A seed
// deals its own number first.
TEST(GameStateTest, GoldenDealForNumber2026) {
  const std::vector<std::uint32_t> golden = {
      45, 36, 65, 90, 35, 63, 69, 18, 19, 24, 100, 99, 37, 12, 75, 3, 57, 88, 78, 14, 83, 55, 9, 43, 13, 96,
      81, 60, 50, 64, 54, 59, 22, 11, 66, 25, 47, 91, 82, 79, 21, 72, 4, 104, 85, 40, 17, 52, 97, 53, 28, 10,
      56, 48, 23, 46, 8, 77, 92, 44, 38, 87, 74, 80, 6, 16, 95, 93, 61, 86, 7, 84, 98, 1, 103, 70, 101, 39,
      51, 15, 42, 31, 20, 102, 94, 32, 71, 58, 62, 2, 30, 27, 34, 41, 5, 73, 89, 29, 68, 26, 76, 49, 67, 33};
  // Two routes lead to the same deal: asking for the number directly, or seeding the table and
  // starting its first game.
  GameState byNumber, bySeed;
  byNumber.newGame(GameState::TYPE_HARD, 2026);
  bySeed.setRandomSeed(2026);
  bySeed.newGame(GameState::TYPE_HARD);
  for (const GameState* state : {&byNumber, &bySeed}) {
    EXPECT_EQ(state->dealNumber(), 2026u);
    EXPECT_EQ(ids(state->deckOfCards()), golden);
    // Column 0 takes deck indexes 0, 10, 20, 30, 40 and 50. Index 0 holds identifier 45, the ten
    // of spades: (44 % 26) / 2 + 1 is 10 and 44 / 26 + 1 is suit 2.
    EXPECT_EQ(test::columnText(*state, 0), "#TS #JC #3C #AD #JH AS");
    EXPECT_EQ(test::columnText(*state, 9), "#QH #7H #6D #AC AD");
  }
  // One suit: the same order of identifiers, over a deck of spades.
  GameState easy;
  easy.newGame(GameState::TYPE_EASY, 2026);
  // The shuffle order does not depend on the game type. As an identifier has the same rank in
  // every type, column 0 shows the same ranks here with each suit turned to spades.
  EXPECT_EQ(ids(easy.deckOfCards()), golden);
  EXPECT_EQ(test::columnText(easy, 0), "#TS #JS #3S #AS #JS AS");
}

TEST(GameStateTest, DealNumbersOfARun) {
  // Two tables with the same seed run side by side, so the later deal numbers are shown to follow
  // from the seed as well, not just the first.
  GameState seeded, again;
  seeded.setRandomSeed(7);
  again.setRandomSeed(7);
  std::vector<std::uint32_t> numbers;
  for (int game = 0; game < 4; ++game) {
    seeded.newGame(GameState::TYPE_EASY);
    again.newGame(GameState::TYPE_EASY);
    // The number is optional, and the lines below dereference it, so the loop must stop here if it
    // is absent.
    ASSERT_TRUE(seeded.dealNumber());
    EXPECT_EQ(seeded.dealNumber(), again.dealNumber());
    EXPECT_LE(*seeded.dealNumber(), GameState::MAX_DEAL_NUMBER);
    numbers.push_back(*seeded.dealNumber());
  }
  EXPECT_EQ(numbers[0], 7u);  // the seed's own number first
  EXPECT_NE(numbers[1], numbers[2]);

  // A number set for the next game is dealt once; the largest number deals too.
  seeded.setNextDealNumber(GameState::MAX_DEAL_NUMBER);
  seeded.newGame(GameState::TYPE_NORMAL);
  EXPECT_EQ(seeded.dealNumber(), GameState::MAX_DEAL_NUMBER);
  // The requested number was used up by the game before, so this game draws its own number again.
  seeded.newGame(GameState::TYPE_NORMAL);
  EXPECT_NE(seeded.dealNumber(), GameState::MAX_DEAL_NUMBER);

  // A reset table has no number; a restore brings the stored one back.
  GameState restored;
  // The record carries the deal number, which the restored table could not work out from the
  // positions of the cards.
  restored.copyFrom(seeded.toRecord());
  EXPECT_EQ(restored.dealNumber(), seeded.dealNumber());
  restored.resetGame(GameState::TYPE_EASY);
  EXPECT_FALSE(restored.dealNumber());
}

TEST(GameStateTest, SelectableRun) {
  GameState state;
  // Column texts list cards from the bottom up, and # marks a face-down card. The stock holds one
  // card and the first foundation is full, so the cases can also ask about cards that lie on no
  // column.
  load(state, {GameState::TYPE_HARD, {"#3D 7H 6S", "9S 8S 7S", "#KH", "5C 4C 2C"}, "4D", 1});
  const auto& col = state.columns();
  struct Case {
    const char* what;
    const Card* card;
    std::size_t size;
  };
  const Case cases[] = {
      {"top card alone", col[0]->cards()[2], 1},
      {"card under a same-suit card one lower", col[1]->cards()[1], 2},
      {"whole ordered column", col[1]->cards()[0], 3},
      {"7 of hearts under a 6 of spades", col[0]->cards()[1], 0},
      {"face-down card", col[0]->cards()[0], 0},
      {"face-down top card", col[2]->cards()[0], 0},
      {"gap in the ranks", col[3]->cards()[1], 0},
      {"card in the stock", state.stockCards().back(), 0},
      {"card on a foundation", state.foundations()[0]->cards()[0], 0},
      {"no card", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A run is selectable only if every card from the given one up to the top of its column is
    // face up, of one suit and one rank lower than the card beneath it. In 9S 8S 7S, asking for
    // the 8 gives 8S 7S; a break anywhere above the card gives an empty result, not a shorter run.
    const auto run = state.getAllSelectableCardsBasedOnSingleCard(c.card);
    ASSERT_EQ(run.size(), c.size);
    // An empty run has no front or back to read.
    if (c.size > 0) {
      EXPECT_EQ(run.front(), c.card);
      EXPECT_EQ(run.back(), state.getColumnOfCard(c.card)->getTopCard());
    }
    // Cards in the stock or on a foundation, and a null card, belong to no column. For the others
    // the column's own order check must agree with the selection.
    const Column* column = state.getColumnOfCard(c.card);
    if (column != nullptr) {
      EXPECT_EQ(column->isOrderedBelowCard(c.card), c.size > 0);
    }
  }
  EXPECT_FALSE(col[1]->isOrderedBelowCard(col[0]->cards()[2]));  // card of another column
}

TEST(GameStateTest, ColumnOfCard) {
  GameState state;
  load(state, {GameState::TYPE_HARD, {"AS", "", "#2H 3H"}, "4D", 1});
  EXPECT_EQ(state.getColumnOfCard(state.columns()[2]->cards()[0]), state.columns()[2]);
  EXPECT_EQ(state.getColumnOfCard(state.columns()[0]->topCard()), state.columns()[0]);
  EXPECT_EQ(state.getColumnOfCard(state.stockCards()[0]), nullptr);
  EXPECT_EQ(state.getColumnOfCard(state.foundations()[0]->getTopCard()), nullptr);
  // An empty column answers with null both when its top card is read and when it is removed, so
  // callers have to test the result.
  EXPECT_EQ(state.columns()[1]->topCard(), nullptr);
  EXPECT_EQ(state.columns()[1]->removeTopCard(), nullptr);
  EXPECT_TRUE(state.columns()[2]->hasAnyHiddenCard());
  EXPECT_FALSE(state.columns()[0]->hasAnyHiddenCard());
}

TEST(GameStateTest, FinishedWithEightFullFoundations) {
  GameState state;
  // Seven full foundations do not finish the game; the eighth does.
  load(state, {GameState::TYPE_EASY, {}, "", 7, true});
  EXPECT_FALSE(state.isGameFinished());
  load(state, {GameState::TYPE_EASY, {}, "", 8, false});
  EXPECT_TRUE(state.isGameFinished());
  EXPECT_TRUE(test::everyCardOnce(state));
}

TEST(GameStateTest, UndoHistoryQueries) {
  GameState state;
  EXPECT_EQ(state.getLastUndoData(), nullptr);
  EXPECT_FALSE(state.removeLastUndoData().has_value());
  EXPECT_TRUE(state.undoHistory().empty());
  UndoData first, second;
  first.type = UndoData::MOVE_CARDS;
  second.type = UndoData::DRAW_CARDS;
  state.saveUndodata(first);
  state.saveUndodata(second);
  ASSERT_NE(state.getLastUndoData(), nullptr);
  // Reading the last record leaves it in place, so the first removal below returns the same one.
  // Records come off newest first.
  EXPECT_EQ(state.getLastUndoData()->type, UndoData::DRAW_CARDS);
  EXPECT_EQ(state.removeLastUndoData()->type, UndoData::DRAW_CARDS);
  EXPECT_EQ(state.removeLastUndoData()->type, UndoData::MOVE_CARDS);
  // Once both records are gone, removal gives an empty optional, as it did before the first save.
  EXPECT_FALSE(state.removeLastUndoData().has_value());
}

}  // namespace
}  // namespace spider::game
