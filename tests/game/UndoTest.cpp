// SPDX-License-Identifier: MIT
// One undo step takes back exactly what its move or deal did, runs included, and the
// history survives the stored form.
#include <gtest/gtest.h>

#include <functional>

#include "TestTable.h"
#include "game/ScoreManager.h"
#include "game/Turn.h"
#include "game/UndoRule.h"

namespace spider::game {
namespace {

using test::load;
using test::snapshot;
using test::TableSetup;

bool moveAndComplete(GameState& state, std::uint32_t from, std::uint32_t row, std::uint32_t to) {
  return play(state, Move::run(from, row, to)).played;
}

bool dealAndComplete(GameState& state) { return play(state, Move::deal()).played; }

const char* const KING_TO_TWO = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S";
const char* const KING_TO_TWO_H = "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H";

struct StepCase {
  const char* what;
  TableSetup table;
  std::function<bool(GameState&)> step;
  UndoKind type;              // record type left by the step
  std::size_t runs;           // runs the undo puts back
  std::size_t movedCards;     // cards a move undo returns
  std::size_t dealtCards;     // cards a deal undo returns
  std::size_t turnedDown;     // cards turned face down again
};

std::vector<StepCase> stepCases() {
  const std::string k2 = KING_TO_TWO;
  const std::string k2h = KING_TO_TWO_H;
  return {
      {"plain move", {3, {"6S 5H", "6D"}}, [](GameState& s) { return moveAndComplete(s, 0, 1, 1); },
       UndoKind::MOVE_CARDS, 0, 1, 0, 0},
      {"move turning a card", {3, {"#6S 5H 4H", "6C"}},
       [](GameState& s) { return moveAndComplete(s, 0, 1, 1); }, UndoKind::MOVE_CARDS, 0, 2, 0, 1},
      {"move to an empty column", {3, {"#6S 5H", ""}},
       [](GameState& s) { return moveAndComplete(s, 0, 1, 1); }, UndoKind::MOVE_CARDS, 0, 1, 0, 1},
      {"deal", {3, {"", "#5H 4C"}, "", 0, true}, dealAndComplete, UndoKind::DRAW_CARDS, 0, 0, 10, 0},
      {"move completing a run on a face-down card", {1, {"#9S " + k2, "#4S AS"}},
       [](GameState& s) { return moveAndComplete(s, 1, 1, 0); }, UndoKind::SEQUENCE_TO_FOUNDATION, 1, 1, 0, 2},
      {"move completing a run from index 0", {1, {k2, "QS JS AS"}},
       [](GameState& s) { return moveAndComplete(s, 1, 2, 0); }, UndoKind::SEQUENCE_TO_FOUNDATION, 1, 1, 0, 0},
      {"deal completing a run", {3, {"#7D " + k2}, "AH 9D 8D 7H 6H 5H 4H 3H 2H AS", 0, true},
       dealAndComplete, UndoKind::SEQUENCE_TO_FOUNDATION, 1, 0, 10, 1},
      {"deal completing two runs",
       {2, {"#7S " + k2, "#8H " + k2h}, "5S 5S 5S 6S 6S 6S 8S 8S AH AS", 0, true},
       dealAndComplete, UndoKind::SEQUENCE_TO_FOUNDATION, 2, 0, 10, 2},
      {"deal completing three runs",
       {1, {k2, "#3S " + k2, "", "", "", "", "", "", "", k2}, "AS 5S 5S 5S 5S 5S 6S 6S AS AS", 0, true},
       dealAndComplete, UndoKind::SEQUENCE_TO_FOUNDATION, 3, 0, 10, 1},
  };
}

// For every record type, one undo step gives back the table as it was before the step:
// the same card objects in every pile with the same faces, the same deals and history;
// the move count rises by the step and its undo, and the score loses one penalty.
TEST(UndoRuleTest, UndoRestoresTheTableBeforeTheStep) {
  for (const StepCase& c : stepCases()) {
    SCOPED_TRACE(c.what);
    GameState state;
    test::CountingSaver saver;
    load(state, c.table);
    state.setScore(700);
    state.setMoves(10);
    state.setGameSaver(&saver);
    const auto before = snapshot(state);

    ASSERT_TRUE(c.step(state));
    ASSERT_EQ(state.undoHistory().size(), 1u);
    EXPECT_EQ(state.undoHistory().back().type, c.type);
    EXPECT_EQ(state.undoHistory().back().furtherRuns.size(), c.runs > 1 ? c.runs - 1 : 0);
    std::size_t onFoundations = 0;
    for (const Foundation* f : state.foundations()) onFoundations += f->size();
    EXPECT_EQ(onFoundations, 13 * c.runs);
    const int savesBeforeUndo = saver.calls;

    const UndoResult result = UndoRule::undoLastMove(state);

    ASSERT_TRUE(result.undone);
    EXPECT_EQ(result.type, c.type);
    EXPECT_EQ(result.runs.size(), c.runs);
    for (const UndoneRun& run : result.runs) EXPECT_EQ(run.cards.size(), 13u);
    EXPECT_EQ(result.movedCards.size(), c.movedCards);
    EXPECT_EQ(result.dealtCards.size(), c.dealtCards);
    EXPECT_EQ(result.turnedFaceDown.size(), c.turnedDown);
    for (const Card* card : result.turnedFaceDown) EXPECT_FALSE(card->isFaceUp());
    auto after = snapshot(state);
    EXPECT_TRUE(after.samePiles(before)) << "before\n" << before.describe() << "\nafter\n"
                                         << after.describe();
    EXPECT_EQ(after.deals, before.deals);
    EXPECT_EQ(after.history, 0u);
    EXPECT_EQ(after.moves, before.moves + 2);
    EXPECT_EQ(after.score, before.score - ScoreManager::USED_UNDO);
    EXPECT_EQ(saver.calls, savesBeforeUndo + 1);
    EXPECT_TRUE(test::everyCardOnce(state) || !c.table.restInStock);
  }
}

TEST(UndoRuleTest, RunsComeBackNewestFirst) {
  GameState state;
  load(state, {1, {KING_TO_TWO, std::string("#3S ") + KING_TO_TWO}, "5S 5S 5S 5S 5S 5S 9S 9S AS AS", 0, true});
  ASSERT_TRUE(dealAndComplete(state));
  const UndoData& record = state.undoHistory().back();
  // Columns are checked 9 down to 0: column 1 completes first, column 0 second.
  EXPECT_EQ(record.targetColumn, state.columns()[1]);
  ASSERT_EQ(record.furtherRuns.size(), 1u);
  EXPECT_EQ(record.furtherRuns[0].targetColumn, state.columns()[0]);
  EXPECT_TRUE(record.isCardBeforeSequenceFlipped);
  EXPECT_FALSE(record.furtherRuns[0].isCardBeforeSequenceFlipped);

  const UndoResult result = UndoRule::undoLastMove(state);
  ASSERT_EQ(result.runs.size(), 2u);
  EXPECT_EQ(result.runs[0].column, state.columns()[0]);
  EXPECT_EQ(result.runs[1].column, state.columns()[1]);
  EXPECT_EQ(result.runs[0].cards.front()->value(), Value::KING);
}

TEST(UndoRuleTest, EmptyHistoryUndoesNothing) {
  GameState state;
  test::CountingSaver saver;
  state.newGame(GameState::TYPE_EASY);
  state.setGameSaver(&saver);
  const auto before = snapshot(state);
  EXPECT_FALSE(UndoRule::undoLastMove(state).undone);
  EXPECT_EQ(snapshot(state), before);
  EXPECT_EQ(saver.calls, 0);
}

TEST(UndoRuleTest, ScorePenaltyAfterAMoveThatTurnedACard) {
  GameState state;
  load(state, {3, {"#6S 5H", "6C"}});
  state.setScore(500);
  ASSERT_TRUE(moveAndComplete(state, 0, 1, 1));
  EXPECT_EQ(state.score(), 650);
  UndoRule::undoLastMove(state);
  EXPECT_EQ(state.score(), 400);  // the undo costs 250
  EXPECT_FALSE(state.columns()[0]->cards()[0]->isFaceUp());
  state.setScore(50);
  ASSERT_TRUE(moveAndComplete(state, 0, 1, 1));
  UndoRule::undoLastMove(state);
  EXPECT_EQ(state.score(), 0);  // clamped
}

// The older stored form of a second run of one deal: the record became type 3 twice, so
// undoing it takes back that run only, as before; the deal stays.
TEST(UndoRuleTest, OlderSecondRunFormTakesBackOnlyTheRun) {
  GameState state;
  load(state, {1, {"", "", "", "", "", "", "", "", "", ""}, "", 0, false});
  GameRecord record = test::makeRecord({1, {"4S"}, "", 1, false});
  record.undoHistory.push_back(test::runOnlyRecord(UndoData::SEQUENCE_TO_FOUNDATION));
  record.score = 600;
  record.moves = 7;
  state.copyFrom(record);

  const UndoResult result = UndoRule::undoLastMove(state);
  ASSERT_TRUE(result.undone);
  EXPECT_EQ(result.runs.size(), 1u);
  EXPECT_TRUE(result.dealtCards.empty());
  EXPECT_EQ(state.columns()[0]->size(), 14u);
  EXPECT_EQ(state.score(), 600 - 520);
  EXPECT_EQ(state.moves(), 7u);
}

// Every record, the multi-run form included, survives the stored form: a restored table
// undoes exactly like the live one.
TEST(UndoRuleTest, HistorySurvivesTheStoredForm) {
  for (const StepCase& c : stepCases()) {
    SCOPED_TRACE(c.what);
    GameState live, restored;
    load(live, c.table);
    live.setScore(900);
    ASSERT_TRUE(c.step(live));
    const GameRecord stored = live.toRecord();
    restored.copyFrom(stored);
    GameRecord again = restored.toRecord();
    again.deckOfCards = stored.deckOfCards;  // the restored deck is in creation order
    EXPECT_TRUE(again == stored);

    UndoRule::undoLastMove(live);
    ASSERT_TRUE(UndoRule::undoLastMove(restored).undone);
    EXPECT_EQ(snapshot(restored), snapshot(live));
  }
}

}  // namespace
}  // namespace spider::game
