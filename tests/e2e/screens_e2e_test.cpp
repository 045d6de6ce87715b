// SPDX-License-Identifier: MIT
// The screens end to end: the spider program run headless on the scripts
// tests/e2e/screens_*.script, with its stores checked between and after the runs and
// its screenshots written for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/Bitmap.h"
#include "engine_process.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/StoreDatabase.h"
#include "persistence/UserPreferences.h"
#include "platform/HeadlessBackend.h"

namespace spider::e2e {
namespace {

namespace fs = std::filesystem;

struct ScriptRun {
  Outcome outcome;
  std::vector<std::string> screens;  // the lines the `screen` command printed
};

class ScreensE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    shots = fs::path(SPIDER_E2E_SHOT_DIR) / name;
    data = shots / "data";
    fs::remove_all(shots);
    fs::create_directories(shots);
    // Screenshots land where the program runs.
    ASSERT_EQ(::chdir(shots.c_str()), 0);
  }

  ScriptRun run(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{SPIDER_E2E_PROGRAM, "--headless", "--script",
                                  std::string(SPIDER_E2E_SCRIPTS) + "/" + script, "--data-dir", data.string(),
                                  "--seed",           "11"};
    args.insert(args.end(), extra.begin(), extra.end());
    ScriptRun r;
    r.outcome = e2e::run(args, "", 120);
    std::istringstream lines(r.outcome.out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("{\"screen\"", 0) == 0) r.screens.push_back(line);
    EXPECT_EQ(r.outcome.exitCode, 0) << script << "\n" << r.outcome.out << r.outcome.err.substr(0, 4000);
    EXPECT_EQ(r.outcome.out.find("error:"), std::string::npos) << script << "\n" << r.outcome.out;
    // A sanitizer build reports here without always failing the run.
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer"})
      EXPECT_EQ(r.outcome.err.find(report), std::string::npos) << script << "\n" << r.outcome.err.substr(0, 4000);
    return r;
  }

  static std::string at(const std::string& screen, const std::string& popup = "", const std::string& menu = "") {
    auto q = [](const std::string& s) { return s.empty() ? std::string("null") : "\"" + s + "\""; };
    return "{\"screen\": " + q(screen) + ", \"popup\": " + q(popup) + ", \"menu\": " + q(menu) + "}";
  }

  // The stores as the next start would read them.
  struct Stores {
    explicit Stores(const fs::path& dir) : db(dir), storage(db), saver(storage), stats(storage), prefs(storage) {}
    persistence::StoreDatabase db;
    persistence::LocalStorage storage;
    persistence::SaveGameManager saver;
    persistence::StatisticsManager stats;
    persistence::UserPreferences prefs;
  };

  engine::Bitmap shot(const std::string& file) {
    platform::HeadlessBackend decoder(8, 8);
    engine::Bitmap b;
    std::string error;
    EXPECT_TRUE(decoder.decodeImage((shots / file).string(), b, error)) << file << ": " << error;
    return b;
  }

  fs::path shots, data;
};

TEST_F(ScreensE2E, FirstStartToANewEasyGame) {
  ScriptRun r = run("screens_first_start.script");
  EXPECT_EQ(r.screens, (std::vector<std::string>{at("MainMenuView"), at("NewGameView"), at("GameTableView")}));
  Stores s(data);
  EXPECT_EQ(s.stats.totalGamesEasy, 1);
  EXPECT_FALSE(s.prefs.firstMatchStart) << "the first match is behind us";
  auto saved = s.saver.savedGameRecord();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->type, game::GameType::Easy);
}

TEST_F(ScreensE2E, PlayLeaveAndResumeThroughThePopup) {
  ScriptRun first = run("screens_leave.script");
  EXPECT_EQ(first.screens, (std::vector<std::string>{at("GameTableView", "PopupQuitGameView"), at("MainMenuView")}));
  std::optional<game::GameRecord> left;
  {
    Stores s(data);
    left = s.saver.savedGameRecord();
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->type, game::GameType::Normal);
    EXPECT_EQ(left->remaingStockDeals, 4u) << "the deal was saved";
  }
  ScriptRun second = run("screens_resume.script");
  EXPECT_EQ(second.screens,
            (std::vector<std::string>{at("MainMenuView", "PopupLoadOrNewGameView"), at("GameTableView")}));
  Stores s(data);
  auto resumed = s.saver.savedGameRecord();
  ASSERT_TRUE(resumed.has_value());
  EXPECT_EQ(resumed->type, game::GameType::Normal);
  EXPECT_EQ(resumed->remaingStockDeals, 4u);
  EXPECT_EQ(resumed->columns.size(), left->columns.size());
  for (std::size_t i = 0; i < left->columns.size() && i < resumed->columns.size(); ++i)
    EXPECT_EQ(resumed->columns[i].cards.size(), left->columns[i].cards.size()) << "column " << i;
  EXPECT_EQ(s.stats.totalGamesNormal, 1) << "resuming deals nothing new";
}

TEST_F(ScreensE2E, NewGameFromTheInGameMenuAsksFirst) {
  ScriptRun r = run("screens_ingame_new_game.script");
  EXPECT_EQ(r.screens, (std::vector<std::string>{at("GameTableView", "PopupNewGameView"), at("GameTableView"),
                                                 at("GameTableView")}));
  Stores s(data);
  EXPECT_EQ(s.stats.totalGamesHard, 2);
  auto saved = s.saver.savedGameRecord();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->type, game::GameType::Hard);
  EXPECT_EQ(saved->remaingStockDeals, 5u) << "a fresh deal";
}

TEST_F(ScreensE2E, ClearStatistics) {
  ScriptRun r = run("screens_clear_stats.script");
  EXPECT_EQ(r.screens, (std::vector<std::string>{at("StatisticsView"), at("StatisticsView", "PopupClearStatisticsView"),
                                                 at("StatisticsView"), at("MainMenuView")}));
  Stores s(data);
  EXPECT_EQ(s.stats.totalGamesEasy, 0);
  EXPECT_EQ(s.stats.totalGamesHard, 0);
  // The screen changed between the shots: the counts "1 (...)" became "0 (0)".
  engine::Bitmap before = shot("screens_stats_before.png"), after = shot("screens_stats_cleared.png");
  ASSERT_EQ(before.width, after.width);
  EXPECT_NE(before.rgba, after.rgba);
}

TEST_F(ScreensE2E, PreferencesShowOnTheTableAndSurviveARestart) {
  ScriptRun r = run("screens_preferences.script");
  EXPECT_EQ(r.screens, (std::vector<std::string>{at("GameTableView", "", "MenuPreferencesView"),
                                                 at("GameTableView", "PopupNewGameView", "MenuPreferencesView"),
                                                 at("GameTableView")}));
  {
    Stores s(data);
    EXPECT_EQ(s.prefs.speedId, persistence::Speed::Fast);
    EXPECT_EQ(s.prefs.deckId, 2);
    EXPECT_EQ(s.prefs.tableBackgroundId, 4);
    EXPECT_FALSE(s.prefs.isSoundEnabled);
    EXPECT_EQ(s.saver.savedGameRecord()->type, game::GameType::Easy) << "declining the new difficulty kept the game";
  }
  ScriptRun again = run("screens_prefs_restart.script");
  EXPECT_EQ(again.screens, (std::vector<std::string>{at("GameTableView"), at("GameTableView", "", "MenuHelpView"),
                                                   at("GameTableView")}))
      << "the help menu opens from the play screen and the back key closes it";
  // The felt stays pink after the restart: red well above green in an empty corner.
  for (const char* file : {"screens_prefs_table.png", "screens_prefs_restart_table.png"}) {
    engine::Bitmap b = shot(file);
    ASSERT_GT(b.width, 0);
    const std::uint8_t* p = b.at(b.width - 20, b.height / 2);
    EXPECT_GT(int(p[0]), int(p[1]) + 40) << file << " is not pink at the right edge";
  }
}

TEST_F(ScreensE2E, BackOnTheMainMenuQuitsAfterSaving) {
  ScriptRun r = run("screens_back_quits.script");
  EXPECT_TRUE(r.screens.empty()) << "the command after the key never ran";
  EXPECT_NE(r.outcome.err.find("leaving the app"), std::string::npos);
  Stores s(data);
  ASSERT_TRUE(s.saver.savedGameRecord().has_value());
}

class ScreensLanguages : public ScreensE2E, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreensLanguages, MainMenuAndStatistics) {
  ScriptRun r = run("screens_languages.script", {"--lang", GetParam()});
  EXPECT_EQ(r.screens, (std::vector<std::string>{at("StatisticsView")}));
  EXPECT_EQ(r.outcome.err.find("view: no texture"), std::string::npos) << "a localised image is missing";
  for (const char* file : {"screens_main_menu.png", "screens_statistics.png"})
    fs::copy_file(shots / file, fs::path(SPIDER_E2E_SHOT_DIR) / (std::string(GetParam()) + "_" + file),
                  fs::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(Six, ScreensLanguages, ::testing::Values("pt", "en", "de", "fr", "es", "it"));

}  // namespace
}  // namespace spider::e2e
