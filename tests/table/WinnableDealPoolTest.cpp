// SPDX-License-Identifier: MIT
// The pool of winnable deals: its stored form and the bad records it meets, the refilling
// on the worker thread (every number kept is a deal the solver wins), and taking a number
// out of the pool and the store.
#include <gtest/gtest.h>

#include <thread>

#include "PlayScreenTestSupport.h"
#include "game/GameState.h"
#include "game/solver/Solver.h"
#include "table/WinnableDealPool.h"

namespace spider::table {
namespace {

using namespace std::chrono_literals;
using Pools = WinnableDealPool::Pools;

TEST(WinnableDealPool, StoredFormAndBadRecords) {
  const Pools pools{{{1, 2}, {}, {2147483647u}}};
  std::string why;
  EXPECT_EQ(WinnableDealPool::decode(WinnableDealPool::encode(pools), why), pools);
  EXPECT_TRUE(why.empty());

  struct Case {
    const char* text;
    Pools expected;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"not json", {}, "parse error"},
      {"[1, 2]", {}, "not an object"},
      {R"({"easy": [3, -1, 2147483648, "7", 1.5, 4], "hard": 5})", {{{3, 4}, {}, {}}}, "5 stored entries"},
      {R"({"normal": [9], "other": [1]})", {{{}, {9}, {}}}, ""},
  };
  for (const Case& c : cases) {
    why.clear();
    EXPECT_EQ(WinnableDealPool::decode(c.text, why), c.expected) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
  }
  // No more than MAX_STORED a difficulty.
  std::string many = R"({"easy": [)";
  for (int i = 0; i < 40; ++i) many += std::to_string(i) + (i < 39 ? "," : "]}");
  EXPECT_EQ(WinnableDealPool::decode(many, why)[0].size(), WinnableDealPool::MAX_STORED);
}

TEST(WinnableDealPool, FillsWithWonDealsAndHandsThemOut) {
  testing::PlayScreen p;
  // Normal and hard are full already: only easy is filled here.
  p.storage.saveObject(WinnableDealPool::STORE_NAME,
                       persistence::Value{{"data", R"({"easy": [], "normal": [11, 12, 13], "hard": [21, 22, 23]})"}});
  {
    WinnableDealPool pool(p.engine, p.storage, p.preferences);
    p.run(0.1);
    EXPECT_FALSE(pool.isSolving());  // off until the preference is on
    EXPECT_FALSE(pool.take(game::GameType::Easy));
    p.preferences.winnableDealsOnly = true;
    for (int i = 0; i < 2000 && pool.deals(game::GameType::Easy).size() < WinnableDealPool::POOL_SIZE; ++i) {
      std::this_thread::sleep_for(5ms);
      p.run(1.0 / 60);
    }
    ASSERT_EQ(pool.deals(game::GameType::Easy).size(), WinnableDealPool::POOL_SIZE);
    for (std::uint32_t deal : pool.deals(game::GameType::Easy)) {
      game::GameState state;
      state.newGame(game::GameType::Easy, deal);
      EXPECT_EQ(game::solver::solve(state, game::solver::Budget{}).verdict, game::solver::Verdict::Winnable);
    }
    EXPECT_EQ(pool.take(game::GameType::Hard), 21u);
  }
  WinnableDealPool again(p.engine, p.storage, p.preferences);
  EXPECT_EQ(again.deals(game::GameType::Hard), (std::vector<std::uint32_t>{22, 23}));
  EXPECT_EQ(again.deals(game::GameType::Easy).size(), WinnableDealPool::POOL_SIZE);
}

}  // namespace
}  // namespace spider::table
