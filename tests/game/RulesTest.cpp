// SPDX-License-Identifier: MIT
// Moves, deals and completed runs: what they accept, refuse, record, score and save.
#include <gtest/gtest.h>

#include "TestTable.h"
#include "game/CompleteSequenceToFoundationRule.h"
#include "game/DrawCardsRule.h"
#include "game/MoveCardsRule.h"

namespace spider::game {
namespace {

using test::columnText;
using test::load;
using test::snapshot;

// Thirteen cards, bottom first with the King lowest, so in a column that ends with this run the
// King sits at size - 13.
const char* const FULL_RUN = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS";

std::string join(const std::string& a, const std::string& b) { return a.empty() ? b : a + " " + b; }

// Both columns are compared as text whether the move is accepted or not; a refused move must also
// leave the whole snapshot alone and save nothing.
TEST(MoveCardsRuleTest, AcceptsAndRefuses) {
  struct Case {
    const char* what;
    std::vector<std::string> columns;
    std::size_t from, index, to;
    bool accepted;
    const char* originAfter;
    const char* targetAfter;
    std::int32_t score;
  };
  // A score of 150 marks the cases where the move bares a face-down card. In "#3H 9S" taking index
  // 1 leaves #3H on top, which is turned and earns 150; in "7C 9S" the 7 is already face up, so
  // the score stays 0. Where from equals to, both texts describe the same column.
  const Case cases[] = {
      {"any card to an empty column", {"#3H 9S", ""}, 0, 1, 1, true, "3H", "9S", 150},
      {"5 of hearts on a 6 of spades", {"5H", "6S"}, 0, 0, 1, true, "", "6S 5H", 0},
      {"a run onto a higher card", {"#2C 8D 7D 6D", "9C"}, 0, 1, 1, true, "2C", "9C 8D 7D 6D", 150},
      {"no face-down card to turn", {"7C 9S", ""}, 0, 1, 1, true, "7C", "9S", 0},
      {"5 on a 5", {"5H", "5S"}, 0, 0, 1, false, "5H", "5S", 0},
      {"5 on a 7", {"5H", "7S"}, 0, 0, 1, false, "5H", "7S", 0},
      {"onto its own column", {"5S 2H 6D"}, 0, 0, 0, false, "5S 2H 6D", "5S 2H 6D", 0},
      {"face-down card", {"#5H 4H", "6C"}, 0, 0, 1, false, "#5H 4H", "6C", 0},
      {"not a run", {"5H 3H", "6S"}, 0, 0, 1, false, "5H 3H", "6S", 0},
      {"run of mixed suits", {"5H 4S", "6S"}, 0, 0, 1, false, "5H 4S", "6S", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state;
    test::CountingSaver saver;
    load(state, {GameState::TYPE_HARD, c.columns});
    state.setGameSaver(&saver);
    // Taken after the load and before the rule runs, so it holds the exact table a refusal has to
    // keep.
    const auto before = snapshot(state);
    Column* origin = state.columns()[c.from];
    Card* card = origin->cards()[c.index];
    // Copied before the move, because an accepted move takes these cards off the origin. Comparing
    // pointers later proves that the same card objects moved, in the same order.
    const std::vector<Card*> expectedMoved(origin->cards().begin() + long(c.index),
                                           origin->cards().end());

    const auto moved = MoveCardsRule::execute(state, card, origin, state.columns()[c.to]);

    EXPECT_EQ(columnText(state, c.from), c.originAfter);
    EXPECT_EQ(columnText(state, c.to), c.targetAfter);
    if (!c.accepted) {
      EXPECT_TRUE(moved.empty());
      EXPECT_EQ(snapshot(state), before);
      EXPECT_EQ(saver.calls, 0);
      continue;
    }
    EXPECT_EQ(moved, expectedMoved);
    EXPECT_EQ(state.score(), c.score);
    EXPECT_EQ(state.moves(), 1u);
    // One move gives one save; a second call would mean that an unfinished state had been stored
    // as well.
    EXPECT_EQ(saver.calls, 1);
    EXPECT_EQ(saver.lastMoves, 1u);  // saved after the change
    ASSERT_EQ(state.undoHistory().size(), 1u);
    const UndoData& record = state.undoHistory().back();
    EXPECT_EQ(record.type, UndoData::MOVE_CARDS);
    EXPECT_EQ(record.originColumn, origin);
    EXPECT_EQ(record.targetColumn, state.columns()[c.to]);
    EXPECT_EQ(record.numberOfCards, moved.size());
    // Accepted cases score either 0 or 150, so the score tells whether the record must say that a
    // card was turned. An undo needs this flag to know whether to turn that card back.
    EXPECT_EQ(record.isLastCardFlipped, c.score == 150);
  }
}

TEST(DrawCardsRuleTest, DealsOneFaceUpCardToEveryColumn) {
  GameState state;
  test::CountingSaver saver;
  // Column 0 is empty and column 1 holds two cards; with the rest of the deck in the stock that
  // leaves 104 - 2 = 102 stock cards.
  load(state, {GameState::TYPE_HARD, {"", "#5H 4C"}, "", 0, true});
  state.setGameSaver(&saver);
  state.setScore(300);
  // A copy, since the deal shortens the stock and the undo must later restore exactly this order.
  const std::vector<Card*> stock = state.stockCards();
  // Stops the test here if the stock is short, because the index in the loop below would wrap
  // around below zero.
  ASSERT_GE(stock.size(), 10u);

  ASSERT_TRUE(DrawCardsRule::execute(state));

  for (std::size_t c = 0; c < 10; ++c) {
    const Card* top = state.columns()[c]->getTopCard();
    // The end of the stock is its top: of 102 cards, column 0 gets index 101 and column 9 gets
    // index 92.
    EXPECT_EQ(top, stock[stock.size() - 1 - c]) << c;
    EXPECT_TRUE(top->isFaceUp());
  }
  EXPECT_EQ(state.columns()[0]->size(), 1u);  // the empty column got its card
  EXPECT_EQ(state.stockCards().size(), stock.size() - 10);
  EXPECT_EQ(state.remaingStockDeals(), 4u);
  EXPECT_EQ(state.moves(), 1u);
  EXPECT_EQ(state.score(), 300);  // a deal earns nothing
  EXPECT_EQ(saver.calls, 1);
  ASSERT_EQ(state.undoHistory().size(), 1u);
  EXPECT_EQ(state.undoHistory().back().type, UndoData::DRAW_CARDS);

  const auto returned = DrawCardsRule::undo(state);
  ASSERT_EQ(returned.size(), 10u);
  // The cards come back in stock order, the reverse of the dealing order: returned[0] is stock[92]
  // from column 9 and returned[9] is stock[101] from column 0.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(returned[i], stock[stock.size() - 10 + i]);
  EXPECT_EQ(state.stockCards(), stock);
  // Dealing turned ten of these cards up, so the undo has to turn them down as well as put them
  // back.
  for (const Card* card : stock) EXPECT_FALSE(card->isFaceUp());
}

TEST(DrawCardsRuleTest, RefusesAnEmptyOrShortStock) {
  // Nine cards are one short of a full row. Without restInStock the stock holds just the cards
  // listed here, so neither text can feed all ten columns.
  for (const char* stock : {"", "AS 2S 3S 4S 5S 6S 7S 8S 9S"}) {
    GameState state;
    load(state, {GameState::TYPE_HARD, {"KD"}, stock});
    const auto before = snapshot(state);
    EXPECT_FALSE(DrawCardsRule::execute(state)) << stock;
    EXPECT_EQ(snapshot(state), before);
  }
}

// The size of the stock decides, not the deal counter: makeRecord stores five deals whatever the
// stock holds, yet the second deal is refused because 15 - 10 = 5 cards cannot fill a row.
TEST(DrawCardsRuleTest, AStockOfFifteenDealsOnceAndKeepsFive) {
  GameState state;
  load(state, {GameState::TYPE_HARD, {}, "AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS AH 2H"});
  EXPECT_TRUE(DrawCardsRule::execute(state));
  EXPECT_EQ(state.stockCards().size(), 5u);
  EXPECT_FALSE(DrawCardsRule::execute(state));
}

TEST(CompleteSequenceToFoundationRuleTest, FindsOnlyAFaceUpRunAtTheTop) {
  struct Case {
    const char* what;
    std::string column;
    int fullFoundations;
    bool completes;
    const char* after;
    std::int32_t score;
  };
  const std::string run = FULL_RUN;
  // On a hard table the run alone is worth 1040, and 1190 is 1040 + 150 for a face-down card
  // turned beneath it. The run must reach the top of the column: with 7H on the Ace nothing
  // completes. Cards below it don't matter, so "KS QS JS" followed by a full run keeps those
  // three.
  const Case cases[] = {
      {"run from index 0", run, 0, true, "", 1040},
      {"run on a face-down card", join("#5H", run), 0, true, "5H", 1190},
      {"run on a face-up card", join("9D", run), 0, true, "9D", 1040},
      {"run after a broken one", join("KS QS JS", run), 0, true, "KS QS JS", 1040},
      {"run on a King of another suit", join("KH", run), 0, true, "KH", 1040},
      {"first free foundation", run, 2, true, "", 1040},
      {"one more card on the Ace", join(run, "7H"), 0, false, nullptr, 0},
      {"face-down King", "#" + run, 0, false, nullptr, 0},
      {"face-down Ace", "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S #AS", 0, false, nullptr, 0},
      {"two suits", "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2H AS", 0, false, nullptr, 0},
      {"no King", "QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS", 0, false, nullptr, 0},
      {"empty column", "", 0, false, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state;
    test::CountingSaver saver;
    load(state, {GameState::TYPE_HARD, {c.column}, "", c.fullFoundations});
    state.setGameSaver(&saver);
    const auto before = snapshot(state);
    // Looked up before the rule removes the run, and only for completing cases, as size - 13 would
    // wrap around for a shorter column. With 16 cards the King is at index 3.
    const Card* king = c.completes ? state.columns()[0]->cards()[state.columns()[0]->size() - 13]
                                   : nullptr;

    const auto cards = CompleteSequenceToFoundationRule::execute(state, state.columns()[0]);

    // A refused case must leave the loop in this branch, because its "after" text is null and
    // cannot be compared further down.
    if (!c.completes) {
      EXPECT_TRUE(cards.empty());
      EXPECT_EQ(snapshot(state), before);
      EXPECT_EQ(saver.calls, 0);
      continue;
    }
    ASSERT_EQ(cards.size(), 13u);
    EXPECT_EQ(cards.front(), king);
    EXPECT_EQ(cards.back()->value(), Value::ACE);
    // Setup fills foundations from 0 upwards, so with two full ones the run has to land on index
    // 2.
    const Foundation* foundation = state.foundations()[std::size_t(c.fullFoundations)];
    EXPECT_EQ(foundation->cards(), cards);
    EXPECT_EQ(columnText(state, 0), c.after);
    EXPECT_EQ(state.score(), c.score);
    EXPECT_EQ(state.moves(), 0u);  // runs do not count as moves
    EXPECT_EQ(saver.calls, 1);
    // With no step to join (an empty history) the run gets a record of its own.
    ASSERT_EQ(state.undoHistory().size(), 1u);
    const UndoData& record = state.undoHistory().back();
    EXPECT_EQ(record.type, UndoData::SEQUENCE_TO_FOUNDATION);
    EXPECT_EQ(record.originType, UndoKind::NONE);
    EXPECT_EQ(record.foundation, foundation);
    EXPECT_EQ(record.targetColumn, state.columns()[0]);
    // The run was on top, so its first index equals the number of cards left: 16 - 13 = 3 for the
    // broken run case.
    EXPECT_EQ(record.sequenceInitialPosition, std::int32_t(state.columns()[0]->size()));
    EXPECT_EQ(record.isCardBeforeSequenceFlipped, c.score == 1190);
  }
}

TEST(CompleteSequenceToFoundationRuleTest, ConvertsTheMoveThatCompletedIt) {
  GameState state;
  // Moving the Ace completes the run, and both columns then bare a face-down card: 4S in column 1
  // and 9S in column 0.
  load(state, {GameState::TYPE_EASY, {"#9S KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S", "#4S AS"}});
  Column* target = state.columns()[0];
  ASSERT_EQ(MoveCardsRule::execute(state, state.columns()[1]->getTopCard(), state.columns()[1],
                                   target).size(), 1u);
  ASSERT_EQ(CompleteSequenceToFoundationRule::execute(state, target).size(), 13u);

  // Still a single entry: the run was merged into the record of the move, so one undo can take
  // back both.
  ASSERT_EQ(state.undoHistory().size(), 1u);
  const UndoData& record = state.undoHistory().back();
  EXPECT_EQ(record.type, UndoData::SEQUENCE_TO_FOUNDATION);
  EXPECT_EQ(record.originType, UndoData::MOVE_CARDS);
  EXPECT_EQ(record.originColumn, state.columns()[1]);
  EXPECT_EQ(record.targetColumn, target);
  EXPECT_EQ(record.numberOfCards, 1u);
  // The two flags belong to different columns: this one to the 4S left by the Ace, the next one to
  // the 9S under the run.
  EXPECT_TRUE(record.isLastCardFlipped);
  EXPECT_TRUE(record.isCardBeforeSequenceFlipped);
  EXPECT_EQ(record.sequenceInitialPosition, 1);
  EXPECT_EQ(record.foundation, state.foundations()[0]);
  EXPECT_TRUE(record.furtherRuns.empty());
  // 150 for turning 4S, 520 for a run on an easy table and 150 for turning 9S, 820 in all.
  EXPECT_EQ(state.score(), 150 + 520 + 150);
  EXPECT_EQ(state.moves(), 1u);
}

}  // namespace
}  // namespace spider::game
