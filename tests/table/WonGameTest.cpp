// SPDX-License-Identifier: MIT
// A win counts once at its winning move, whenever the program ends after it, and its end
// screen is still owed: the play screen's last move, then a "next start" over the same
// stores at each moment of the end-of-game sequence.
#include <gtest/gtest.h>

#include "PlayScreenTestSupport.h"
#include "game/ScoreManager.h"
#include "game/Turn.h"

namespace spider::table {
namespace {

using testing::PlayScreen;

// The stores as a fresh start of the program reads them.
struct NextStart {
  explicit NextStart(persistence::StoreDatabase& database)
      : storage(database), saver(storage), statistics(storage), won(database, saver, statistics) {}
  persistence::LocalStorage storage;
  persistence::SaveGameManager saver;
  persistence::StatisticsManager statistics;
  WonGameRecord won;
  game::GameState state;
};

// Plays the winning move on a table one move from the end.
void playTheWinningMove(PlayScreen& p) {
  p.arrangeLastRun(7);
  p.gameState.setTime(100);
  p.show();
  p.run(2);
  p.tap(p.onCard(1, 0));
  p.tap(p.onCard(0, 11));
  ASSERT_TRUE(p.gameState.isGameFinished());
}

std::int32_t withBonus(std::int32_t score, std::uint32_t time) {
  game::GameState s;
  s.setScore(score);
  s.setTime(time);
  game::ScoreManager::processEndOfGame(s);
  return s.score();
}

TEST(WonGame, CountedAtTheWinningMoveAndOnceAfterEveryKindOfEnd) {
  struct Case {
    const char* name;
    double secondsAfterTheMove;  // when the program ends: -1 after the end screen
  };
  for (const Case& c : {Case{"right after the move", 0}, Case{"while the run flies home", 0.5},
                        Case{"before the end screen", 1.5}, Case{"after the end screen", -1}}) {
    SCOPED_TRACE(c.name);
    PlayScreen p;
    playTheWinningMove(p);
    const std::int32_t score = p.gameState.score();
    const std::uint32_t time = p.gameState.time();
    EXPECT_EQ(p.statistics.numVictoriesEasy, 1);  // at once, before any timer
    EXPECT_FALSE(p.table->isClockRunning());
    p.run(c.secondsAfterTheMove < 0 ? 3 : c.secondsAfterTheMove);
    p.gameState.setTime(p.gameState.time() + 50);  // a clock that ran on must not count
    EXPECT_EQ(p.endScreens, c.secondsAfterTheMove < 0 ? 1 : 0);
    EXPECT_EQ(p.statistics.numVictoriesEasy, 1);

    // The program ends here; the next start reads the same stores.
    NextStart next(p.database);
    EXPECT_EQ(next.statistics.numVictoriesEasy, 1);
    EXPECT_EQ(next.statistics.bestScoreEasy, withBonus(score, time));
    EXPECT_EQ(next.statistics.bestTimeEasy, static_cast<std::int32_t>(time));
    const bool owed = next.won.restoreOwed(next.state);
    EXPECT_EQ(owed, c.secondsAfterTheMove >= 0);
    if (owed) {
      next.won.show(next.state);
      EXPECT_EQ(next.state.score(), withBonus(score, time));
      EXPECT_EQ(next.state.moves(), 1u);
    }
    EXPECT_EQ(next.statistics.numVictoriesEasy, 1);
    EXPECT_FALSE(next.saver.savedGameRecord().has_value());

    NextStart third(p.database);
    EXPECT_FALSE(third.won.restoreOwed(third.state));
    EXPECT_EQ(third.statistics.numVictoriesEasy, 1);
  }
}

// Ended between the turn's save of the finished table and the count: the next start
// counts it, once.
TEST(WonGame, AFinishedTableSavedButNotCountedIsCountedAtTheNextStart) {
  PlayScreen p;
  p.arrangeLastRun(7);
  p.gameState.setTime(300);
  // The rules' own turn, which saves the finished table, and nothing after it.
  ASSERT_TRUE(game::play(p.gameState, game::Move::run(1, 0, 0)));
  ASSERT_TRUE(p.gameState.isGameFinished());
  const std::int32_t score = p.gameState.score();
  {
    NextStart next(p.database);
    ASSERT_TRUE(next.won.restoreOwed(next.state));
    EXPECT_EQ(next.statistics.numVictoriesEasy, 1);
    // Ended again before the screen showed: still owed, still one win.
  }
  NextStart again(p.database);
  EXPECT_EQ(again.statistics.numVictoriesEasy, 1);
  ASSERT_TRUE(again.won.restoreOwed(again.state));
  again.won.show(again.state);
  EXPECT_EQ(again.state.score(), withBonus(score, 300));
  EXPECT_EQ(again.statistics.numVictoriesEasy, 1);
  EXPECT_EQ(again.statistics.bestScoreEasy, withBonus(score, 300));
}

}  // namespace
}  // namespace spider::table
