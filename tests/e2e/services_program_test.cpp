// SPDX-License-Identifier: MIT
// Analytics and attribution in the real program, headless, with a settings file giving a
// property id and a tracker id and key: a walk through every screen (a new game of each
// difficulty, a won game's end screen, the statistics) leaves its screen views in order
// in the data directory's analytics.jsonl, after the install and the session; the key is
// in neither the file nor the log. Without the settings nothing is written; with a data
// directory that takes no files the game plays and says once that hits are dropped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "HitFileTesting.h"
#include "TableSolver.h"
#include "engine_process.h"
#include "game/Turn.h"
#include "state_lines.h"
#include "table_process.h"

namespace spider::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using native::testing::hitLines;
using native::testing::readAll;

constexpr double TIME_LIMIT = 240;
const std::string KEY = "KEY-e2e-7b3f-secret";

struct TempDir : native::testing::TempDir {
  TempDir() : native::testing::TempDir("spider_services_e2e_") {}
};

// A settings file beside the data directory; `configured` false gives an empty object.
std::string settingsIn(const TempDir& dir, bool configured) {
  const std::string file = (dir.path / "settings.json").string();
  std::ofstream out(file);
  out << (configured ? json{{"ANALYTICS_CODE", "UA-E2E-1"}, {"MAT_TRACKER_ID", "adv-e2e"}, {"MAT_TRACKER_KEY", KEY}}
                     : json::object());
  return file;
}

std::vector<std::string> args(const fs::path& data, const std::string& settings) {
  return {SPIDER_EXE, "--headless", "--script", "-",       "--assets", SPIDER_ASSETS, "--data-dir", data.string(),
          "--seed",   "11",         "--size",   "960x640", "--mute",   "--settings",  settings};
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

const char* NEW_EASY_GAME = "wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\nscreen\nstate\n";

// From the end of a won game: home, the statistics, home, a normal game (no saved game
// after a win, so straight to the new game screen), home through the in-game menu and
// its confirmation, then a hard game through the resume-or-new question.
const char* REST_OF_THE_WALK =
    "tapon btnHome\nwait 0.5\n"
    "tapon btnStats\nwait 0.5\nscreen\n"
    "tapon btnHome\nwait 0.5\n"
    "tapon btnPlay\nwait 0.5\ntapon btnNormal\nwait 3\nscreen\n"
    "tapon btnOpenMenu\nwait 0.5\ntapon btnHome\nwait 0.5\ntapon btnYes\nwait 0.5\n"
    "tapon btnPlay\nwait 0.5\ntapon btnNewGame\nwait 0.5\ntapon btnHard\nwait 3\nscreen\n"
    "log\nquit\n";

TEST(ServicesProgram, AWalkThroughEveryScreenLeavesItsScreenViewsInOrder) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  TableProgram program(args(data, settingsIn(dir, true)));
  ASSERT_TRUE(program.started());
  program.write(NEW_EASY_GAME);
  ASSERT_TRUE(program.waitFor("\"showNewGameBanner\"", 60)) << program.output();
  const auto start = recordOf(lastState(program.output()));
  ASSERT_TRUE(start.has_value());

  game::GameState expected;
  expected.copyFrom(*start);
  const std::vector<game::Move> line = table::testing::TableSolver(*start).solve();
  ASSERT_FALSE(line.empty()) << "no winning line for this deal (is --seed applied?)";
  std::string script;
  for (std::size_t i = 0; i < line.size(); ++i) {
    for (const std::string& c : table::testing::commandsFor(expected, line[i], i)) script += c + "\n";
    script += "wait 1.3\n";
    game::play(expected, line[i]);
  }
  script += "wait 3\nscreen\n";
  program.write(script + REST_OF_THE_WALK);
  const int code = program.finish(TIME_LIMIT);
  const std::string& out = program.output();
  ASSERT_EQ(code, 0) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
  for (const char* screen : {"EndGameView", "StatisticsView", "GameTableView"})
    EXPECT_NE(out.find(std::string("\"screen\": \"") + screen + "\""), std::string::npos) << screen;

  std::vector<std::string> screens, attribution;
  for (const json& hit : hitLines((data / "analytics.jsonl").string())) {
    EXPECT_TRUE(hit.contains("time") && hit.contains("value") && hit.contains("label")) << hit.dump();
    if (hit["kind"] == "screenview") {
      EXPECT_EQ(hit["property"], "UA-E2E-1");
      EXPECT_EQ(hit["app"], "Spider Tarvenko");
      screens.push_back(hit["name"]);
    } else {
      EXPECT_EQ(hit["property"], "adv-e2e");
      attribution.push_back(hit["kind"]);
    }
  }
  EXPECT_EQ(screens, (std::vector<std::string>{"init", "MainMenuView", "NewGameView", "GameTableView", "Easy Mode",
                                               "EndGameView", "MainMenuView", "StatisticsView", "MainMenuView",
                                               "NewGameView", "GameTableView", "Normal Mode", "MainMenuView",
                                               "NewGameView", "GameTableView", "Hard Mode"}));
  EXPECT_EQ(attribution, (std::vector<std::string>{"install", "session"}));

  // The log (printed by `log` at the end) names where the hits go, never the key.
  EXPECT_NE(out.find("start-up: attribution"), std::string::npos) << "the log holds the whole run";
  EXPECT_NE(out.find((data / "analytics.jsonl").string()), std::string::npos);
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_EQ(readAll(entry.path().string()).find(KEY), std::string::npos) << entry.path();
  EXPECT_EQ(out.find(KEY), std::string::npos);

  // A second start is a session, not another install.
  const Outcome again = run(args(data, settingsIn(dir, true)), "wait 1.5\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.err.substr(0, 2000);
  EXPECT_EQ(again.err.find(KEY), std::string::npos);
  std::vector<std::string> kinds;
  for (const json& hit : hitLines((data / "analytics.jsonl").string()))
    if (hit["kind"] != "screenview") kinds.push_back(hit["kind"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"install", "session", "session"}));
}

TEST(ServicesProgram, WithoutTheSettingsNothingIsWritten) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  const Outcome o = run(args(data, settingsIn(dir, false)),
                        "wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\nscreen\nquit\n");
  ASSERT_EQ(o.exitCode, 0) << o.err.substr(0, 2000);
  EXPECT_NE(o.out.find("\"screen\": \"GameTableView\""), std::string::npos);
  EXPECT_TRUE(fs::exists(data / "stores.sqlite")) << "the game itself saved";
  EXPECT_FALSE(fs::exists(data / "analytics.jsonl"));
  EXPECT_FALSE(fs::exists(data / "attribution.json"));
  EXPECT_NE(o.err.find("analytics: off (no property id configured)"), std::string::npos);
  EXPECT_NE(o.err.find("push: no push service on this device"), std::string::npos);
}

// Root writes into any directory whatever its mode: then the program runs as nobody.
std::vector<std::string> asUnprivileged(std::vector<std::string> command) {
  if (::geteuid() != 0) return command;
  std::vector<std::string> wrapped = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  wrapped.insert(wrapped.end(), command.begin(), command.end());
  return wrapped;
}

TEST(ServicesProgram, AReadOnlyDataDirectoryStillPlaysAndDropsHitsWithOneLine) {
  if (::geteuid() == 0 && run(asUnprivileged({"/bin/true"})).exitCode != 0)
    GTEST_SKIP() << "running as root without setpriv to drop the privileges";
  TempDir dir;
  const fs::path data = dir.path / "data";
  fs::create_directories(data);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  const Outcome o = run(asUnprivileged(args(data, settingsIn(dir, true))),
                        "wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\ntapstock\nwait 2\nscreen\nstate\n"
                        "quit\n");
  ASSERT_EQ(o.exitCode, 0) << o.err.substr(0, 3000);
  EXPECT_NE(o.out.find("\"screen\": \"GameTableView\""), std::string::npos) << o.out;
  const auto state = recordOf(lastState(o.out));
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->moves, 1u) << "the deal from the stock was played";
  EXPECT_TRUE(fs::is_empty(data)) << "nothing could be written";
  EXPECT_EQ(countOf(o.err, "analytics file:"), 1u) << o.err.substr(0, 3000);
  EXPECT_NE(o.err.find("hits are dropped"), std::string::npos);
  EXPECT_EQ(o.err.find(KEY), std::string::npos);
}

}  // namespace
}  // namespace spider::e2e
