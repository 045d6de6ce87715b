// SPDX-License-Identifier: MIT
// The solver's worker thread (a newer search overtakes an older one, a cancelled one leaves
// nothing) and the hint from the face-up cards.
#include <gtest/gtest.h>

#include "TestTable.h"
#include "game/GameState.h"
#include "game/solver/SolverWorker.h"
#include "game/solver/VisibleHint.h"

namespace spider::game::solver {
namespace {

using namespace std::chrono_literals;

// The seed has to be set before newGame to decide the deal. The result of problemOf is
// dereferenced unchecked, so this helper suits only tables it accepts, such as a fresh deal.
Problem problemOfDeal(GameType type, std::uint64_t seed) {
  GameState state;
  state.setRandomSeed(seed);
  state.newGame(type);
  return *problemOf(state);
}

TEST(SolverWorkerTest, OnlyTheNewestSearchLeavesAResult) {
  std::atomic<int> told{0};
  // The callback writes to told through a reference, so told is declared first and outlives the
  // worker.
  SolverWorker worker([&told] { ++told; });
  Budget slow;
  slow.time = 60s;
  const Problem hard = problemOfDeal(GameType::Hard, 21);
  const Problem easy = problemOfDeal(GameType::Easy, 22);
  // If this search used its whole minute, it would outlast the 30 second wait below.
  const std::uint64_t first = worker.start(hard, slow);
  const std::uint64_t second = worker.start(easy, Budget{});
  EXPECT_NE(first, second);
  ASSERT_TRUE(worker.waitUntilIdle(30s));
  std::optional<SolverWorker::Finished> f = worker.take();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->ticket, second);
  EXPECT_TRUE(f->problem.start == easy.start);
  EXPECT_EQ(f->result.verdict, Verdict::Winnable);
  EXPECT_FALSE(worker.take());  // once
  EXPECT_EQ(told.load(), 1);
}

TEST(SolverWorkerTest, ACancelledSearchLeavesNothing) {
  SolverWorker worker;
  Budget slow;
  slow.time = 60s;
  worker.start(problemOfDeal(GameType::Hard, 23), slow);
  std::this_thread::sleep_for(20ms);
  worker.cancel();
  ASSERT_TRUE(worker.waitUntilIdle(10s));
  EXPECT_FALSE(worker.busy());
  EXPECT_FALSE(worker.take());
}

TEST(VisibleHintTest, ThePlayersBestMoveThenTheDealThenNothing) {
  struct Case {
    const char* what;
    test::TableSetup table;
    std::optional<Move> hint;
  };
  // In the first case 6S could go onto 7H, but moving 5H from row 1 of column 2 onto 6S turns up
  // the face-down 2C, so that is the hint. In the third, 8S fits on 9H but would leave its own
  // suit's 9S, so the deal wins.
  const std::vector<Case> cases = {
      {"uncovering a card beats a plain move", {3, {"9C 6S", "7H", "#2C 5H"}}, Move::run(2, 1, 0)},
      {"joining its suit beats another seven", {3, {"8H", "8S", "7S"}}, Move::run(2, 0, 1)},
      {"nothing useful: the deal", {3, {"9S 8S", "9H"}, "AH AH AS AS AD AD AC AC 2H 2H"}, Move::deal()},
      {"no move and no stock: nothing", {3, {"9S", "JH"}}, std::nullopt},
      {"a whole column into an empty one is no move", {3, {"9S", "", "KH"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state;
    test::load(state, c.table);
    const std::optional<Move> hint = visibleHint(state);
    // An ASSERT, because the comparison below dereferences c.hint and relies on both sides being
    // set or empty together.
    ASSERT_EQ(hint.has_value(), c.hint.has_value());
    if (hint) {
      EXPECT_EQ(toString(*hint), toString(*c.hint));
    }
  }
}

}  // namespace
}  // namespace spider::game::solver
