// SPDX-License-Identifier: MIT
// The play screen in the real program, headless: a whole one-suit game won by taps and
// drags that a solver found for the dealt table, ending on the end-of-game screen with
// the statistics stored; a program killed mid-game (also in the first moments of a deal)
// that comes back to the same game; and a program ended right after its winning move that
// counts the win once and shows its end screen at the next start.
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
    bool midDeal;          // killed 0.1 s into a deal
  };
  for (const Case& c : {Case{"killed while shown", false, false}, Case{"killed in the background", true, false},
                        Case{"killed in the first moments of a deal", false, true}}) {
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
      // Killed while the dealt cards still fly: the deal was saved with its turn.
      if (c.midDeal) script += "tapstock\nwait 0.1\n";
      script += "state\nscreen\n";
      const std::size_t mark = program.output().size();
      program.write(script);
      ASSERT_TRUE(program.waitFor("\"menu\"", 120, mark));
      before = lastState(program.output().substr(mark));
      ASSERT_GT(recordOf(before)->moves, 0u);
      if (c.midDeal) {
        ASSERT_EQ(recordOf(before)->stockCards.size() + 10, s.stockCards().size());
      }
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

// The program ends (killed, quit, or sent to the background and killed) right after
// the winning move, before the end-of-game screen: the next start counts the win once
// and shows that screen; the start after it is a plain one.
TEST(TableProgram, EndedRightAfterTheWinningMoveCountsTheWinOnce) {
  struct Case {
    const char* name;
    const char* end;  // the script's last lines; empty: SIGKILL
  };
  const Case cases[] = {{"killed", ""}, {"quit", "quit\n"}, {"background, then killed", "deactivate\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataDir data;
    std::uint32_t moves = 0;
    {
      e2e::TableProgram program(args(data));
      ASSERT_TRUE(program.started());
      program.write(NEW_EASY_GAME);
      ASSERT_TRUE(program.waitFor("\"showNewGameBanner\"", 60));
      const auto start = recordOf(lastState(program.output()));
      ASSERT_TRUE(start.has_value());
      game::GameState s;
      s.copyFrom(*start);
      const std::vector<game::Move> line = TableSolver(*start).solve();
      ASSERT_FALSE(line.empty());
      std::string script;
      for (std::size_t i = 0; i < line.size(); ++i) {
        for (const std::string& cmd : commandsFor(s, line[i], i)) script += cmd + "\n";
        // No wait after the last move: the end comes while its run is still on the table.
        if (i + 1 < line.size()) script += "wait 1.3\n";
        game::play(s, line[i]);
      }
      ASSERT_TRUE(s.isGameFinished());
      moves = s.moves();
      script += std::string(c.end) + "screen\n";
      const std::size_t mark = program.output().size();
      program.write(script);
      if (std::string(c.end) == "quit\n") {
        EXPECT_EQ(program.finish(TIME_LIMIT), 0);
      } else {
        ASSERT_TRUE(program.waitFor("\"menu\"", TIME_LIMIT, mark));
        EXPECT_NE(program.output().find("\"screen\": \"GameTableView\"", mark), std::string::npos);
        program.kill();
      }
    }
    e2e::TableProgram again(args(data));
    ASSERT_TRUE(again.started());
    fs::create_directories(SPIDER_SHOT_DIR);
    const std::string shot = std::string(SPIDER_SHOT_DIR) + "/won_owed_" + std::to_string(&c - cases) + ".png";
    again.write("wait 1.5\nscreen\nshot " + shot + "\nquit\n");
    ASSERT_EQ(again.finish(60), 0);
    EXPECT_NE(again.output().find("\"screen\": \"EndGameView\""), std::string::npos) << again.output();
    {
      persistence::StoreDatabase db(data.path);
      persistence::LocalStorage storage(db);
      persistence::StatisticsManager stats(storage);
      EXPECT_EQ(stats.numVictoriesEasy, 1);
      EXPECT_EQ(stats.bestMovesEasy, static_cast<std::int32_t>(moves));
      EXPECT_FALSE(persistence::SaveGameManager(storage).savedGameRecord().has_value());
    }
    e2e::TableProgram third(args(data));
    ASSERT_TRUE(third.started());
    third.write("wait 1.5\nscreen\nquit\n");
    ASSERT_EQ(third.finish(60), 0);
    EXPECT_NE(third.output().find("\"screen\": \"MainMenuView\""), std::string::npos);
    persistence::StoreDatabase db(data.path);
    persistence::LocalStorage storage(db);
    EXPECT_EQ(persistence::StatisticsManager(storage).numVictoriesEasy, 1);
  }
}

}  // namespace
}  // namespace spider::table
