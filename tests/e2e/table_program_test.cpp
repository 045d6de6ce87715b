// SPDX-License-Identifier: MIT
// The play screen in the real program, headless: a whole one-suit game won by taps and
// drags that a solver found for the dealt table, ending on the end-of-game screen with
// the statistics stored; and a program killed mid-game that comes back to the same game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "TableSolver.h"
#include "game/Turn.h"
#include "data_dir.h"
#include "state_lines.h"
#include "table_process.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/SavedGameRecord.h"
#include "persistence/StatisticsManager.h"
#include "persistence/StoreDatabase.h"

namespace spider::table {
namespace {

namespace fs = std::filesystem;
using e2e::lastState;
using e2e::recordOf;
using testing::commandsFor;
using testing::TableSolver;

constexpr const char* SEED = "11";
constexpr double TIME_LIMIT = 240;  // seconds of real time for a whole program run

// Each run's data directory.
struct DataDir : e2e::DataDir {
  DataDir() : e2e::DataDir("spider_table_e2e") {}
};

std::vector<std::string> args(const DataDir& data) {
  return {SPIDER_EXE, "--headless", "--script", "-", "--assets", SPIDER_ASSETS, "--data-dir", data.path.string(),
          "--seed", SEED, "--size", "960x640", "--mute"};
}

// The stored form without the clock and without the deck's order (a restore rebuilds it).
std::string withoutClock(const std::string& text, bool keepTime = false) {
  auto record = recordOf(text);
  if (!record) return "unreadable: " + text.substr(0, 80);
  if (!keepTime) record->time = 0;
  record->deckOfCards.clear();
  return persistence::SavedGameRecord::toJsonText(*record);
}

const char* NEW_EASY_GAME = "wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\nscreen\nstate\n";

TEST(TableProgram, WinsAnEasyGameByTapsAndDragsAndStoresTheVictory) {
  DataDir data;
  e2e::TableProgram program(args(data));
  ASSERT_TRUE(program.started());
  program.write(NEW_EASY_GAME);
  ASSERT_TRUE(program.waitFor("\"showNewGameBanner\"", 60));
  ASSERT_NE(program.output().find("\"screen\": \"GameTableView\""), std::string::npos) << program.output();
  const std::string dealt = lastState(program.output());
  const auto start = recordOf(dealt);
  ASSERT_TRUE(start.has_value()) << dealt.substr(0, 200);

  game::GameState expected;
  expected.copyFrom(*start);
  const std::vector<game::Move> line = TableSolver(*start).solve();
  ASSERT_FALSE(line.empty()) << "no winning line for this deal (is --seed applied?)";

  std::string script;
  for (std::size_t i = 0; i < line.size(); ++i) {
    for (const std::string& c : commandsFor(expected, line[i], i)) script += c + "\n";
    script += "wait 1.3\n";  // normal speed: a layout, a drop's pause or a run's delay
    game::play(expected, line[i]);
  }
  script += "wait 3\nscreen\nquit\n";
  program.write(script);
  const int code = program.finish(TIME_LIMIT);
  const std::string& out = program.output();
  ASSERT_EQ(code, 0) << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
  EXPECT_NE(out.rfind("\"screen\": \"EndGameView\""), std::string::npos) << out.substr(out.size() > 500 ? out.size() - 500 : 0);

  persistence::StoreDatabase db(data.path);
  persistence::LocalStorage storage(db);
  persistence::StatisticsManager stats(storage);
  EXPECT_EQ(stats.totalGamesEasy, 1);
  EXPECT_EQ(stats.numVictoriesEasy, 1);
  EXPECT_GT(stats.bestScoreEasy, 0);
  EXPECT_EQ(stats.bestMovesEasy, static_cast<std::int32_t>(expected.moves()));
  EXPECT_FALSE(persistence::SaveGameManager(storage).savedGameRecord().has_value());
}

TEST(TableProgram, KilledMidGameComesBackToTheSameGame) {
  struct Case {
    const char* name;
    bool deactivateFirst;  // the app sent to the background saves the clock too
  };
  for (const Case& c : {Case{"killed while shown", false}, Case{"killed in the background", true}}) {
    SCOPED_TRACE(c.name);
    DataDir data;
    std::string before;
    {
      e2e::TableProgram program(args(data));
      ASSERT_TRUE(program.started());
      program.write(NEW_EASY_GAME);
      ASSERT_TRUE(program.waitFor("\"showNewGameBanner\"", 60));
      const auto start = recordOf(lastState(program.output()));
      ASSERT_TRUE(start.has_value());
      game::GameState s;
      s.copyFrom(*start);
      const std::vector<game::Move> line = TableSolver(*start, 20000).solve();
      std::string script;
      for (std::size_t i = 0; i < std::min<std::size_t>(12, line.size()); ++i) {
        for (const std::string& cmd : commandsFor(s, line[i], i)) script += cmd + "\n";
        script += "wait 1.3\n";
        game::play(s, line[i]);
      }
      if (c.deactivateFirst) script += "wait 2.5\ndeactivate\n";
      script += "state\nscreen\n";
      const std::size_t mark = program.output().size();
      program.write(script);
      ASSERT_TRUE(program.waitFor("\"menu\"", 120, mark));
      before = lastState(program.output().substr(mark));
      ASSERT_GT(recordOf(before)->moves, 0u);
      program.kill();
    }
    e2e::TableProgram again(args(data));
    ASSERT_TRUE(again.started());
    // The state is read before the resumed clock's first tick.
    again.write("wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnContinue\nwait 0.5\nstate\nwait 2.5\nscreen\nquit\n");
    ASSERT_EQ(again.finish(60), 0);
    EXPECT_NE(again.output().find("\"screen\": \"GameTableView\""), std::string::npos);
    const std::string restored = lastState(again.output());
    EXPECT_TRUE(withoutClock(restored, c.deactivateFirst) == withoutClock(before, c.deactivateFirst))
        << "before: " << withoutClock(before).substr(0, 300) << "\nafter:  " << withoutClock(restored).substr(0, 300);
    // Without a trip to the background the clock is as of the last move.
    EXPECT_LE(recordOf(restored)->time, recordOf(before)->time);
  }
}

}  // namespace
}  // namespace spider::table
