// SPDX-License-Identifier: MIT
// The turn: what play() reports and saves for each kind of request, and which moves
// legalMoves() and canPickUp() allow.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestTable.h"
#include "game/Turn.h"

namespace spider::game {
namespace {

using test::load;
using test::snapshot;
using test::TableSetup;
using test::KING_TO_TWO;
using test::KING_TO_TWO_H;

struct TurnCase {
  const char* what;
  TableSetup table;
  Move move;
  bool played;
  std::size_t moved;                           // cards the result lists as moved
  std::vector<std::uint32_t> completedColumns;  // columns of the runs taken, in order
};

std::vector<TurnCase> turnCases() {
  const std::string k2 = KING_TO_TWO, k2h = KING_TO_TWO_H;
  return {
      {"plain move", {3, {"6S 5H", "6D"}}, Move::run(0, 1, 1), true, 1, {}},
      {"move completing a run", {1, {"#9S " + k2, "#4S AS"}}, Move::run(1, 1, 0), true, 1, {0}},
      {"deal completing two runs, 9 down to 0",
       {2, {"#7S " + k2, "#8H " + k2h}, "5S 5S 5S 6S 6S 6S 8S 8S AH AS", 0, true},
       Move::deal(), true, 10, {1, 0}},
      {"refused: onto a card not one higher", {3, {"6S 5H", "7D"}}, Move::run(0, 1, 1), false, 0, {}},
      {"refused: a broken run", {3, {"6S 5H 4S", "7D"}}, Move::run(0, 0, 1), false, 0, {}},
      {"refused: onto its own column", {3, {"6S 5H", "6D"}}, Move::run(0, 1, 0), false, 0, {}},
      {"refused: no such row", {3, {"6S 5H", "6D"}}, Move::run(0, 7, 1), false, 0, {}},
      {"refused: no such column", {3, {"6S 5H", "6D"}}, Move::run(12, 0, 1), false, 0, {}},
      {"refused: deal from a short stock", {3, {"6S"}, "5H 4H"}, Move::deal(), false, 0, {}},
      {"refused: undo of no history", {3, {"6S"}}, Move::undo(), false, 0, {}},
  };
}

// Each request saves exactly once when played, however many rule steps it took, and not
// at all when refused, leaving the table as it was.
TEST(TurnTest, PlayReportsWhatChangedAndSavesOnce) {
  for (const TurnCase& c : turnCases()) {
    SCOPED_TRACE(c.what);
    GameState state;
    load(state, c.table);
    test::CountingSaver saver;
    state.setGameSaver(&saver);
    const auto before = snapshot(state);

    const TurnResult result = play(state, c.move);
    EXPECT_EQ(result.played, c.played);
    EXPECT_EQ(saver.calls, c.played ? 1 : 0);
    EXPECT_EQ(result.moved.size(), c.moved);
    std::vector<std::uint32_t> columns;
    for (const TakenRun& run : result.completedRuns) {
      columns.push_back(run.column);
      ASSERT_EQ(run.cards.size(), 13u);
      EXPECT_EQ(state.foundations()[run.foundation]->cards(), run.cards);
    }
    EXPECT_EQ(columns, c.completedColumns);
    if (!c.played) {
      EXPECT_EQ(snapshot(state), before);
    }
  }
}

TEST(TurnTest, UndoOfAMoveThatCompletedARunSavesOnceAndReportsBoth) {
  GameState state;
  load(state, {1, {std::string("#9S ") + KING_TO_TWO, "#4S AS"}});
  const auto before = snapshot(state);
  ASSERT_TRUE(play(state, Move::run(1, 1, 0)));
  test::CountingSaver saver;
  state.setGameSaver(&saver);

  ASSERT_TRUE(canUndo(state));
  const TurnResult result = play(state, Move::undo());
  ASSERT_TRUE(result.played);
  EXPECT_EQ(saver.calls, 1);
  EXPECT_EQ(result.undone.runs.size(), 1u);
  EXPECT_EQ(result.undone.movedCards.size(), 1u);
  EXPECT_TRUE(snapshot(state).samePiles(before));
  EXPECT_FALSE(canUndo(state));
}

TEST(TurnTest, LegalMovesListsEveryAcceptedRunMoveAndTheDeal) {
  GameState state;
  // Only 7H can leave column 0 (8S 7H is not of one suit); column 2 is the one empty
  // column; face-down aces close the others.
  load(state, {3, {"#KD 9S 8S 7H", "8C", "", "TD 9D", "#AC", "#AC", "#AD", "#AD", "#AH", "#AH"}, "", 0, true});
  const std::vector<Move> moves = legalMoves(state);
  const std::vector<Move> expected = {
      Move::run(0, 3, 2),  // 7H onto the empty column
      Move::run(0, 3, 1),  // 7H onto 8C
      Move::run(1, 0, 2),  // 8C to the empty column
      Move::run(1, 0, 3),  // 8C onto 9D
      Move::run(3, 0, 2),  // TD 9D to the empty column
      Move::run(3, 1, 2),  // 9D alone to the empty column
      Move::deal(),
  };
  EXPECT_EQ(moves.size(), expected.size());
  for (const Move& m : expected)
    EXPECT_NE(std::find(moves.begin(), moves.end(), m), moves.end()) << toString(m);
  EXPECT_EQ(moves.back(), Move::deal());

  EXPECT_FALSE(canPickUp(state, 0, 0));  // face down
  EXPECT_FALSE(canPickUp(state, 0, 1));  // 9S under a broken run
  EXPECT_FALSE(canPickUp(state, 0, 2));
  EXPECT_TRUE(canPickUp(state, 0, 3));
  EXPECT_TRUE(canPickUp(state, 3, 0));
  EXPECT_FALSE(canPickUp(state, 2, 0));   // empty column
  EXPECT_FALSE(canPickUp(state, 10, 0));  // no such column
}

TEST(TurnTest, MovesReadInTheAutomationsTerms) {
  EXPECT_EQ(toString(Move::run(3, 5, 7)), "move 3 5 7");
  EXPECT_EQ(toString(Move::deal()), "deal");
  EXPECT_EQ(toString(Move::undo()), "undo");
}

}  // namespace
}  // namespace spider::game
