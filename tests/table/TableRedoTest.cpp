// SPDX-License-Identifier: MIT
// Redo on the play screen: the bus event plays the undone step again with its animation,
// its completed run and, for the last run, the end of the game; it waits while a run is
// on its way home; and the `redo` script command.
#include <gtest/gtest.h>

#include <sstream>

#include "PlayScreenTestSupport.h"
#include "engine/Automation.h"
#include "game/Turn.h"
#include "platform/Loop.h"
#include "shell/Events.h"

namespace spider::table {
namespace {

using testing::Card;
using testing::PlayScreen;
constexpr std::uint32_t S = 2;
constexpr Card up(std::uint32_t v) { return {v, S, true}; }

void send(PlayScreen& p, const char* type) {
  shell::GameEvent e(type);
  p.engine.bus().dispatchEvent(e);
}

// The win is counted at the winning move, so that move cannot be taken back (it would
// count again when played again): undo and redo do nothing until the end screen.
TEST(TableRedo, TheWinningMoveIsNeitherUndoneNorRedone) {
  PlayScreen p;
  p.arrangeLastRun(7);
  p.show();
  p.run(2);
  p.tapTheAceOntoTheRun();
  const std::uint32_t moves = p.gameState.moves();
  for (double wait : {0.1, 1.0}) {
    send(p, shell::GameEvent::UNDO_LAST_MOVE);
    send(p, shell::GameEvent::REDO_LAST_MOVE);
    p.run(wait);
    EXPECT_TRUE(p.gameState.isGameFinished());
    EXPECT_FALSE(game::canRedo(p.gameState));
    EXPECT_EQ(p.gameState.moves(), moves);
  }
  p.run(2);
  EXPECT_EQ(p.endScreens, 1);
  EXPECT_EQ(p.statistics.numVictoriesEasy, 1);
  EXPECT_TRUE(p.everyCardAtRest());
}

TEST(TableRedo, RedoWaitsWhileARunFliesHomeAndTheViewsFollow) {
  PlayScreen p;
  // Column 0: King to 2; column 1: the ace; column 2: a 5 that can go onto column 3's 6.
  p.arrangeLastRun(0, {{up(5)}, {up(6)}});
  p.show();
  p.run(2);
  p.tapTheAceOntoTheRun();  // completes the run
  p.run(2.5);
  p.tap(p.onCard(2, 0));
  p.tap(p.onCard(3, 0));
  p.run(1.5);
  send(p, shell::GameEvent::UNDO_LAST_MOVE);
  send(p, shell::GameEvent::UNDO_LAST_MOVE);
  p.run(1.5);
  ASSERT_EQ(p.gameState.redoMoves().size(), 2u);

  send(p, shell::GameEvent::REDO_LAST_MOVE);  // the run again: it waits on its column
  ASSERT_EQ(p.table->phase(), GameTableMediator::Phase::PendingRun);
  send(p, shell::GameEvent::REDO_LAST_MOVE);  // held back while it waits
  EXPECT_EQ(p.gameState.columns()[3]->size(), 1u);
  EXPECT_EQ(p.gameState.redoMoves().size(), 1u);
  p.run(1.5);
  send(p, shell::GameEvent::REDO_LAST_MOVE);
  EXPECT_EQ(p.gameState.columns()[3]->size(), 2u);
  EXPECT_FALSE(game::canRedo(p.gameState));
  p.run(1.5);
  EXPECT_TRUE(p.everyCardAtRest());
}

TEST(TableRedo, ScriptCommandRedoesAndNamesWhatIsMissing) {
  PlayScreen p;
  p.arrange({{up(5)}, {up(6)}});
  std::ostringstream out;
  platform::HeadlessHost host(p.engine, p.backend);
  engine::Automation automation(p.engine, host, out);
  TableAutomation::registerCommands(
      automation, [&p]() { return p.tableView; }, p.gameState);
  std::istringstream before("redo\n");
  EXPECT_EQ(automation.run(before), 1);
  EXPECT_NE(out.str().find("the play screen is not shown"), std::string::npos) << out.str();
  p.show();
  std::istringstream script("wait 2\nredo\ndragcard 0 0 1\nwait 1.5\nredo\n");
  // The first redo has nothing to play; the second follows an undo below.
  EXPECT_EQ(automation.run(script), 1);
  EXPECT_NE(out.str().find("nothing to redo"), std::string::npos) << out.str();
  send(p, shell::GameEvent::UNDO_LAST_MOVE);
  p.run(1.5);
  ASSERT_EQ(p.gameState.columns()[1]->size(), 1u);
  std::istringstream again("redo\nwait 1.5\n");
  EXPECT_EQ(automation.run(again), 1);  // the failures of the runs before still count
  EXPECT_EQ(p.gameState.columns()[1]->size(), 2u);
  EXPECT_TRUE(p.everyCardAtRest());
}

}  // namespace
}  // namespace spider::table
