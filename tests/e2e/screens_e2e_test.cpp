// SPDX-License-Identifier: MIT
// The screens end to end: the spider program run headless on the scripts
// tests/e2e/screens_*.script, with its stores checked between and after the runs and
// its screenshots written for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// The felt's fine grain may come out a few levels apart where a part was drawn again.
constexpr int RESIZE_TOLERANCE = 8;
// The share of a table's pixels that the card faces cover.
constexpr double CARD_RESAMPLED_SHARE = 0.15;

// The blocks the `tree` command printed, one string each.
std::vector<std::string> trees(const std::string& out) {
  std::vector<std::string> blocks;
  std::istringstream lines(out);
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("- Stage ", 0) == 0) {
      blocks.emplace_back();
      inside = true;
    } else if (inside && line.rfind("  ", 0) != 0) {
      inside = false;
    }
    if (inside) blocks.back() += line + "\n";
  }
  return blocks;
}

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

  // `script`: a file of tests/e2e, or an absolute path (a script the test wrote).
  ScriptRun run(const std::string& script, std::vector<std::string> extra = {}) {
    const std::string path = script.rfind('/', 0) == 0 ? script : std::string(SPIDER_E2E_SCRIPTS) + "/" + script;
    std::vector<std::string> args{SPIDER_E2E_PROGRAM, "--headless", "--script", path, "--data-dir", data.string(),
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

// A window resized on a screen shows that screen as a run started at the new size does:
// every screen, popup and menu is laid out again, the page turned, the typed number and
// the open bar kept. Run A starts at 1280x800 and goes to 900x560 for each picture (and
// back after it); run B starts at 900x560 and waits as long instead of resizing.
TEST_F(ScreensE2E, AResizedWindowShowsWhatARunStartedAtThatSizeShows) {
  const std::vector<std::string> steps{
      "wait 3",          "@ main",           "tapon btnStats",   "wait 1",         "tapon btnStatsPage",
      "wait 0.5",        "@ statistics",     "key back",         "wait 1",         "tapon btnPlay",
      "wait 1",          "@ newgame",        "tapon btnDealNumber", "wait 1",      "tapon btnKey4",
      "tapon btnKey2",   "@ dealnumber",     "tapon btnCancel",  "wait 1",         "tapon btnEasy",
      "wait 5",          "@ table",          "tapon btnOpenMenu", "wait 1",        "@ bar",
      "tapon btnHome",   "wait 1",           "@ quit",           "tapon btnNo",    "wait 1",
      "tapon btnHelp",   "wait 1",           "@ help",           "key back",       "wait 1",
      "screen"};
  auto script = [&](const std::string& file, bool resize) {
    std::ofstream out(shots / file);
    for (const std::string& step : steps) {
      if (step.rfind("@ ", 0) != 0) {
        out << step << "\n";
        continue;
      }
      const std::string name = step.substr(2) + (resize ? "_resized.png" : "_started.png");
      out << (resize ? "resize 900 560\n" : "") << "wait 0.5\nshot " << name << "\ntree\n"
          << (resize ? "resize 1280 800\n" : "") << "wait 0.5\n";
    }
    return (shots / file).string();
  };
  ScriptRun a = run(script("resized.script", true), {"--size", "1280x800"});
  fs::remove_all(data);
  ScriptRun b = run(script("started.script", false), {"--size", "900x560"});
  EXPECT_EQ(a.screens, (std::vector<std::string>{at("GameTableView")}));
  EXPECT_EQ(b.screens, a.screens);
  // Every object at the same place and size as in the run started at that size.
  const std::vector<std::string> treesA = trees(a.outcome.out), treesB = trees(b.outcome.out);
  const std::vector<std::string> names{"main", "statistics", "newgame", "dealnumber", "table", "bar", "quit", "help"};
  ASSERT_EQ(treesA.size(), names.size());
  ASSERT_EQ(treesB.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(treesA[i], treesB[i]);
    engine::Bitmap resized = shot(name + "_resized.png");
    engine::Bitmap started = shot(name + "_started.png");
    ASSERT_EQ(resized.width, 900);
    ASSERT_EQ(resized.height, 560);
    ASSERT_EQ(started.width, resized.width);
    ASSERT_EQ(started.height, resized.height);
    int worst = 0;
    std::size_t off = 0;
    for (std::size_t p = 0; p < resized.rgba.size(); p += 4) {
      int d = 0;
      for (std::size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(resized.rgba[p + c]) - int(started.rgba[p + c])));
      worst = std::max(worst, d);
      if (d > RESIZE_TOLERANCE) ++off;
    }
    const bool overTable = i >= 4;
    if (!overTable) {
      EXPECT_LE(worst, RESIZE_TOLERANCE) << off << " pixels differ more";
    } else {
      // The card art stays at the scale of the size the run started at, so the cards
      // come out resampled a little differently; the rest matches.
      EXPECT_LT(double(off) / (900 * 560), CARD_RESAMPLED_SHARE) << off << " pixels differ more";
    }
  }
}

}  // namespace
}  // namespace spider::e2e
