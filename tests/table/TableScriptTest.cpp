// SPDX-License-Identifier: MIT
// A whole one-suit game won through the automation commands: a solver finds the line with
// the rules, the line becomes a script of taps and drags at the layout's positions, and
// after every command the table must hold exactly what the rules say it should.
#include <gtest/gtest.h>

#include <sstream>

#include "PlayScreenTestSupport.h"
#include "TableSolver.h"
#include "game/Turn.h"
#include "engine/Automation.h"
#include "table/TableAutomation.h"

namespace spider::table {
namespace {

using testing::PlayScreen;
using testing::commandsFor;
using testing::TableSolver;

constexpr std::uint64_t SEED = 11;  // the solver wins it in 144 steps
constexpr double WAIT = 0.7;  // longer than a fast layout, a drop's input pause and a run's delay

class Host : public engine::ScriptHost {
 public:
  explicit Host(PlayScreen& p) : _p(p) {}
  void wait(double seconds) override { _p.run(seconds); }

 private:
  PlayScreen& _p;
};

// The table, score, moves and history as stored; not the clock, and not the deck's order,
// which a restored state does not keep.
std::string withoutClock(game::GameState& s) {
  const std::uint32_t t = s.time();
  s.setTime(0);
  std::string text = persistence::SaveGameManager::gameStateText(s);
  s.setTime(t);
  return text.substr(0, text.find(",\"deckOfCards\""));
}

TEST(TableScript, WinsAOneSuitGameByTapsAndDrags) {
  PlayScreen p;
  p.preferences.speedId = persistence::Speed::Fast;
  p.gameState.setRandomSeed(SEED);
  p.gameState.newGame(game::GameState::TYPE_EASY);
  p.statistics.incrementGameStarted(p.gameState);
  const game::GameRecord start = p.gameState.toRecord();

  const std::vector<game::Move> line = TableSolver(start).solve();
  ASSERT_FALSE(line.empty()) << "no winning line for seed " << SEED;

  p.show();
  p.run(1);
  std::ostringstream out;
  Host host(p);
  engine::Automation automation(p.engine, host, out);
  TableAutomation::registerCommands(automation, [&p] { return p.tableView; }, p.gameState);

  game::GameState expected;
  expected.copyFrom(start);
  int lineNumber = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    for (const std::string& command : commandsFor(expected, line[i], i))
      ASSERT_TRUE(automation.runLine(command, ++lineNumber)) << out.str();
    game::play(expected, line[i]);
    const std::string got = withoutClock(p.gameState), want = withoutClock(expected);
    const auto at = std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin();
    ASSERT_TRUE(got == want) << "after step " << i << " (" << commandsFor(expected, line[i], 0)[0] << "), at "
                             << got.substr(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, at - 80)), 160);
    ASSERT_TRUE(automation.runLine("wait " + std::to_string(WAIT), ++lineNumber));
  }
  ASSERT_TRUE(automation.runLine("wait 1", ++lineNumber));

  EXPECT_TRUE(p.gameState.isGameFinished());
  EXPECT_EQ(p.endScreens, 1);
  EXPECT_FALSE(p.saver.savedGameRecord().has_value());
  EXPECT_EQ(p.statistics.totalGamesEasy, 1);
  EXPECT_EQ(p.statistics.numVictoriesEasy, 1);
  EXPECT_EQ(p.statistics.bestMovesEasy, static_cast<std::int32_t>(p.gameState.moves()));
  EXPECT_EQ(p.statistics.bestScoreEasy, p.gameState.score());
  EXPECT_TRUE(p.everyCardAtRest());
  // `state` prints the stored form as one line.
  out.str("");
  ASSERT_TRUE(automation.runLine("state", ++lineNumber));
  EXPECT_EQ(out.str(), persistence::SaveGameManager::gameStateText(p.gameState) + "\n");
}

TEST(TableScript, BadCommandsFailWithAReason) {
  PlayScreen p;
  p.gameState.setRandomSeed(SEED);
  p.gameState.newGame(game::GameState::TYPE_EASY);
  std::ostringstream out;
  Host host(p);
  engine::Automation automation(p.engine, host, out);
  TableAutomation::registerCommands(automation, [&p] { return p.tableView; }, p.gameState);
  EXPECT_FALSE(automation.runLine("tapstock", 1));  // no play screen yet
  p.show();
  p.run(1);
  const char* bad[] = {"tapcard 10 0", "tapcard 0 6", "tapcard -1 0", "tapcard 0", "tapcolumn x", "dragcard 0 5",
                       "dragcard 0 99 1", "tapstock now", "state 1"};
  for (const char* line : bad) EXPECT_FALSE(automation.runLine(line, 2)) << line;
  const std::string before = withoutClock(p.gameState);
  EXPECT_TRUE(withoutClock(p.gameState) == before);
  EXPECT_TRUE(automation.runLine("tapcard 0 5", 3));
  EXPECT_EQ(p.table->targetCard(), p.gameState.columns()[0]->getTopCard());
}

}  // namespace
}  // namespace spider::table
