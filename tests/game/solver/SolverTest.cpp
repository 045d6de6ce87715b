// SPDX-License-Identifier: MIT
// The solver's answers: every win it reports replays through game::play, a table without a
// win is called "not winnable", odd tables and spent budgets give "unknown", cancelling
// stops it at once, and its memory stays under the cap.
#include <gtest/gtest.h>

#include <thread>

#include "TestTable.h"
#include "game/GameState.h"
#include "game/Turn.h"
#include "game/solver/Solver.h"

namespace spider::game::solver {
namespace {

using namespace std::chrono_literals;

const std::string K2 = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S";

// The replay through the rules, written here again so the test does not lean on the
// solver's own check.
bool wins(const GameState& from, const std::vector<Move>& moves) {
  GameState copy;
  copy.copyFrom(from.toRecord());
  for (const Move& m : moves) {
    if (m.kind == MoveKind::Undo || !play(copy, m)) return false;
  }
  return copy.isGameFinished();
}

Budget budgetOf(std::chrono::milliseconds time) {
  Budget b;
  b.time = time;
  return b;
}

TEST(SolverTest, EveryWinFoundReplaysThroughPlay) {
  struct Kind {
    GameType type;
    std::chrono::milliseconds budget;
    int deals;
    int atLeastWon;
  };
  // Small budgets keep the run short; one suit is always won well within them.
  for (const Kind& k : {Kind{GameType::Easy, 500ms, 12, 12}, Kind{GameType::Normal, 500ms, 8, 1},
                        Kind{GameType::Hard, 500ms, 4, 0}}) {
    int won = 0;
    for (int seed = 1; seed <= k.deals; ++seed) {
      GameState state;
      state.setRandomSeed(static_cast<std::uint64_t>(seed));
      state.newGame(k.type);
      const Result r = solve(state, budgetOf(k.budget));
      SCOPED_TRACE("type " + std::to_string(static_cast<int>(k.type)) + " seed " + std::to_string(seed));
      EXPECT_NE(r.verdict, Verdict::NotWinnable);
      if (r.verdict == Verdict::Winnable) {
        EXPECT_TRUE(wins(state, r.moves));
        ++won;
      } else {
        EXPECT_TRUE(r.moves.empty());
      }
    }
    EXPECT_GE(won, k.atLeastWon);
  }
}

TEST(SolverTest, AWinMidGameStartsFromTheTableGiven) {
  GameState state;
  state.setRandomSeed(5);
  state.newGame(GameType::Easy);
  const Result first = solve(state, budgetOf(2000ms));
  ASSERT_EQ(first.verdict, Verdict::Winnable);
  for (std::size_t i = 0; i < first.moves.size() / 2; ++i) ASSERT_TRUE(play(state, first.moves[i]));
  play(state, Move::undo());  // a history to carry along does not matter
  const Result again = solve(state, budgetOf(2000ms));
  ASSERT_EQ(again.verdict, Verdict::Winnable);
  EXPECT_TRUE(wins(state, again.moves));
}

// Hand-made one-suit tables with six runs home and 26 cards left, columns 6 and 7 given.
void loadHandMade(GameState& state, const char* column6, const char* column7) {
  test::load(state, {1, {"#QS #AS KS", "#QS #AS KS", "#TS #2S JS", "#TS #2S JS", "#8S #3S 9S", "#8S #3S 9S",
                         column6, column7, "#4S 5S", "#5S 4S"}, "", 6});
}

// Only the four can move (onto a five), and no card ever frees the hidden four under the
// other five: no win.
TEST(SolverTest, ATableWithoutAWinIsNotWinnable) {
  GameState state;
  loadHandMade(state, "#6S 7S", "#6S 7S");
  ASSERT_TRUE(state.hasEveryCardOnce());
  const Result r = solve(state, budgetOf(5000ms));
  EXPECT_EQ(r.verdict, Verdict::NotWinnable);
  EXPECT_TRUE(r.moves.empty());
  EXPECT_GT(r.states, 0u);

  // One six and seven swapped between face down and face up: then it is won.
  GameState swapped;
  loadHandMade(swapped, "#6S 7S", "#7S 6S");
  ASSERT_TRUE(swapped.hasEveryCardOnce());
  const Result w = solve(swapped, budgetOf(5000ms));
  ASSERT_EQ(w.verdict, Verdict::Winnable);
  EXPECT_TRUE(wins(swapped, w.moves));
}

TEST(SolverTest, OddTablesAndSpentBudgetsAreUnknown) {
  GameState state;
  state.setRandomSeed(9);
  state.newGame(GameType::Hard);
  GameRecord record = state.toRecord();
  record.columns[0].cards.clear();  // six cards lost
  GameState odd;
  odd.copyFrom(record);
  const Result r = solve(odd, budgetOf(1000ms));
  EXPECT_EQ(r.verdict, Verdict::Unknown);
  EXPECT_EQ(r.states, 0u);

  Budget few;
  few.states = 50;
  const Result spent = solve(state, few);
  EXPECT_EQ(spent.verdict, Verdict::Unknown);
  EXPECT_LE(spent.states, 50u);
}

TEST(SolverTest, CancellingStopsTheSearchAtOnce) {
  GameState state;
  state.setRandomSeed(11);
  state.newGame(GameType::Hard);
  const std::optional<Problem> problem = problemOf(state);
  ASSERT_TRUE(problem);
  std::atomic<bool> cancel{false};
  Result r;
  const auto started = std::chrono::steady_clock::now();
  std::thread worker([&] { r = search(*problem, budgetOf(60000ms), &cancel); });
  std::this_thread::sleep_for(50ms);
  cancel = true;
  worker.join();
  const auto took = std::chrono::steady_clock::now() - started;
  if (r.verdict == Verdict::Winnable) GTEST_SKIP() << "won before the cancel";
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.verdict, Verdict::Unknown);
  // Far from the minute it was allowed.
  EXPECT_LT(took, 5s);
}

TEST(SolverTest, MemoryStaysUnderTheCap) {
  for (std::size_t cap : {std::size_t{1} << 20, std::size_t{4} << 20}) {
    GameState state;
    state.setRandomSeed(13);
    state.newGame(GameType::Hard);
    Budget b = budgetOf(400ms);
    b.memoryBytes = cap;
    const Result r = solve(state, b);
    EXPECT_GT(r.peakBytes, 0u);
    EXPECT_LE(r.peakBytes, cap);
  }
}

}  // namespace
}  // namespace spider::game::solver
