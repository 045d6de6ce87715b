// SPDX-License-Identifier: MIT
// Scoring: turned cards, runs, the undo penalty with its clamp, and the end-of-game bonus.
#include <gtest/gtest.h>

#include <limits>

#include "game/GameState.h"
#include "game/ScoreManager.h"

namespace spider::game {
namespace {

// One row of the table below. The scoring functions share a signature, so a single loop can call
// each through apply; flag says whether the step turned a card.
struct ScoreCase {
  const char* what;
  int type;  // the stored number; 9 names no type
  std::int32_t score;
  void (*apply)(GameState&, bool);
  bool flag;
  std::int32_t expected;
};

TEST(ScoreManagerTest, Changes) {
  // An undo costs 100, plus 150 if the step had turned a card: 500 - 250 = 250, while 50 - 250
  // stops at 0. Undoing a run takes back just what the run earned, with no penalty, and may go
  // negative: 100 - 1190 = -1090. An unknown type earns nothing for the run itself, only the 150.
  const ScoreCase cases[] = {
      {"move without turning", 3, 10, ScoreManager::move, false, 10},
      {"move turning a card", 3, 10, ScoreManager::move, true, 160},
      {"undo", 3, 500, ScoreManager::undo, false, 400},
      {"undo of a turning move", 3, 500, ScoreManager::undo, true, 250},
      {"undo clamps at zero", 3, 50, ScoreManager::undo, true, 0},
      {"undo from zero", 3, 0, ScoreManager::undo, false, 0},
      {"run, hard", 3, 0, ScoreManager::sequenceToFoundation, false, 1040},
      {"run, normal", 2, 0, ScoreManager::sequenceToFoundation, false, 780},
      {"run, easy, turning", 1, 0, ScoreManager::sequenceToFoundation, true, 670},
      {"run, unknown type", 9, 0, ScoreManager::sequenceToFoundation, true, 150},
      {"run undo does not clamp", 3, 100, ScoreManager::undoSequenceToFoundation, true, -1090},
      {"run undo, normal", 2, 1000, ScoreManager::undoSequenceToFoundation, false, 220},
      {"move at the top of the range", 3, std::numeric_limits<std::int32_t>::max(),
       ScoreManager::move, true, std::numeric_limits<std::int32_t>::max()},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state;
    state.resetGame(static_cast<GameType>(c.type));
    // Set after the reset, so that apply starts from the score of the case.
    state.setScore(c.score);
    c.apply(state, c.flag);
    EXPECT_EQ(state.score(), c.expected);
  }
}

TEST(ScoreManagerTest, RunAndItsUndoCancel) {
  for (GameType type : {GameType::Easy, GameType::Normal, GameType::Hard}) {
    for (bool flag : {false, true}) {
      GameState state;
      state.resetGame(type);
      state.setScore(321);
      ScoreManager::sequenceToFoundation(state, flag);
      ScoreManager::undoSequenceToFoundation(state, flag);
      EXPECT_EQ(state.score(), 321) << static_cast<int>(type) << flag;
    }
  }
}

TEST(ScoreManagerTest, EndOfGameBonus) {
  struct Case {
    std::int32_t score;
    std::uint32_t time;
    std::int32_t expected;
  };
  // The rows fit a bonus of 15000 - 25 * time + score / 4, in whole numbers and never below 0. For
  // 1001 at 500 s that is 15000 - 12500 + 250 = 2750, giving 3751. The longest time must still add
  // nothing, so the product may not wrap in 32 bits, and the highest score must stay at its limit.
  const Case cases[] = {
      {1000, 300, 8750}, {1001, 500, 3751}, {1001, 700, 1001}, {0, 600, 0},
      {0, 0, 15000},     {3, 600, 3},       {4000, 640, 4000},  // 1000 - 1000 = 0 added
      {0, std::numeric_limits<std::uint32_t>::max(), 0},
      {std::numeric_limits<std::int32_t>::max(), 0, std::numeric_limits<std::int32_t>::max()},
  };
  for (const Case& c : cases) {
    GameState state;
    state.setScore(c.score);
    state.setTime(c.time);
    ScoreManager::processEndOfGame(state);
    EXPECT_EQ(state.score(), c.expected) << c.score << " at " << c.time << " s";
  }
}

}  // namespace
}  // namespace spider::game
