// SPDX-License-Identifier: MIT
// Advertising in the real program, headless, with a configuration server the test starts
// on 127.0.0.1 and names in --settings: the banner and the table's corner once the banner
// has an ad, the match-end ad of a won game, the back key and the close button closing
// covering ads, the stored configuration on a start with the server down, and the
// network's faults, which neither slow the start nor stop the frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "LocalHttpServer.h"
#include "TableSolver.h"
#include "game/Turn.h"
#include "persistence/SavedGameRecord.h"
#include "table_process.h"

namespace spider::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Banner from two house ad units, both match ads always shown (the first game after
// installation skips its match-start ad).
const char* const CONFIGURATION = R"({"environment": "PRODUCTION", "s3MobileBannerConfiguration": {
  "configurationVersion": 7, "banners": [
  {"bannerType": "STANDARD", "tagsGroup": [{"groupName": "INGAME_SP", "tags": [{"criteriaValue": 30,
    "tagValueList": [{"network": "ADMOB", "value": "house/table"}, {"network": "ADX", "value": "house/suits"}]}]}]},
  {"bannerType": "SINGLE_PLAYER_FULL_MATCHSTART", "tagsGroup": [{"tags": [{"displayProbability": 100,
    "bannerSize": "INTERSTITIAL", "tagValueList": [{"network": "ADMOB", "value": "house/start"}]}]}]},
  {"bannerType": "SINGLE_PLAYER_FULL_MATCHEND", "tagsGroup": [{"tags": [{"displayProbability": 100,
    "bannerSize": "INTERSTITIAL", "tagValueList": [{"network": "ADMOB", "value": "house/end"}]}]}]}]}})";

// The same with ad units of a network this machine cannot reach.
std::string networkOnly() {
  std::string text = CONFIGURATION;
  for (const char* unit : {"house/table", "house/suits"}) text.replace(text.find(unit), std::strlen(unit), "ca-app-pub-1");
  text.replace(text.find("\"configurationVersion\": 7"), 25, "\"configurationVersion\": 8");
  return text;
}

// Answers by the first part of the path: good, network, silent (never within the
// program's time-outs), cut (closes mid-body), huge (10 MB), error (500), html.
class ConfigServer : public ads::LocalHttpServer {
 public:
  ConfigServer() {
    _server.Get(R"(/(\w+)/site/mobile/configuration/v2)", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string mode = req.matches[1];
      if (mode == "good") return res.set_content(CONFIGURATION, "application/json");
      if (mode == "network") return res.set_content(networkOnly(), "application/json");
      if (mode == "huge") return res.set_content(std::string(10 * 1024 * 1024, ' '), "application/json");
      if (mode == "html") return res.set_content("<html><body>Service Unavailable</body></html>", "text/html");
      if (mode == "error") {
        res.status = 500;
        return res.set_content(CONFIGURATION, "application/json");
      }
      if (mode == "silent") {
        stall(20);
        return res.set_content(CONFIGURATION, "application/json");
      }
      // cut: the length promises more than is sent
      res.set_content_provider(200000, "application/json", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;
        sink.write(CONFIGURATION, 100);
        return true;
      });
    });
    start();
  }
  ~ConfigServer() override { stop(); }
};

struct ProgramRun {
  ProgramRun() : dir(fs::temp_directory_path() / ("spider_ads_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(n++))) {
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  ~ProgramRun() { fs::remove_all(dir); }
  // The program with the configuration server (empty: none).
  std::vector<std::string> args(const std::string& server) const {
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings) << (server.empty() ? std::string("{}") : "{\"AD_CONFIG_SERVER\": \"" + server + "\"}");
    return {SPIDER_EXE, "--headless", "--script", "-", "--assets", SPIDER_ASSETS, "--data-dir", (dir / "data").string(),
            "--settings", settings.string(), "--seed", "11", "--size", "960x640", "--dpi", "160", "--mute"};
  }
  fs::path dir;
  static inline int n = 0;
};

fs::path shot(const std::string& name) {
  fs::create_directories(SPIDER_SHOT_DIR);
  return fs::path(SPIDER_SHOT_DIR) / name;
}

// Sends a command and waits for the line it prints that starts with `prefix`.
std::string ask(TableProgram& p, const std::string& command, const std::string& prefix, double seconds = 20) {
  const std::size_t from = p.output().size();
  p.write(command + "\n");
  if (!p.waitFor(prefix, seconds, from)) return "";
  const std::size_t at = p.output().find(prefix, from);
  if (!p.waitFor("\n", seconds, at)) return "";  // the whole line
  return p.output().substr(at, p.output().find('\n', at) - at);
}

// Advances the program's clock in small steps until `ads` shows `part` (answers come in
// real time while the script's clock is virtual).
std::string pollAds(TableProgram& p, const std::string& part, double seconds = 30) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  std::string line;
  while (Clock::now() < end) {
    p.write("wait 0.1\n");
    line = ask(p, "ads", "{\"supported\"");
    if (line.find(part) != std::string::npos) return line;
  }
  return line;
}

std::string overlayLine(TableProgram& p) {
  const std::size_t from = p.output().size();
  p.write("tree\nscreen\n");
  p.waitFor("{\"screen\"", 10, from);
  std::istringstream in(p.output().substr(from));
  for (std::string line; std::getline(in, line);)
    if (line.find(" overlay Quad ") != std::string::npos) return line;
  return "";
}

// A first start against the good server: the configuration (version 7) is stored.
void storeConfiguration(const ProgramRun& run, const ConfigServer& server) {
  TableProgram p(run.args(server.base("good")));
  ASSERT_NE(pollAds(p, "\"version\":7").find("\"version\":7"), std::string::npos);
  EXPECT_EQ(p.finish(60), 0);
}

const char* NEW_EASY_GAME = "tapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\n";

TEST(AdsProgram, BannerOnlyWithAnAdAndTheCornerWithIt) {
  ConfigServer server;
  for (const char* mode : {"network", "good"}) {
    ProgramRun run;
    TableProgram p(run.args(server.base(mode)));
    ASSERT_TRUE(p.started());
    const std::string ready = pollAds(p, "\"initialized\":true");
    ASSERT_NE(ready.find("\"initialized\":true"), std::string::npos) << mode << ": " << ready;
    p.write(NEW_EASY_GAME);
    const std::string state = pollAds(p, "\"position\":\"bottomRight\"");
    const bool house = std::string(mode) == "good";
    EXPECT_NE(state.find(house ? "\"received\":true" : "\"received\":false"), std::string::npos) << state;
    EXPECT_NE(state.find(house ? "\"removeViewsVisible\":true" : "\"removeViewsVisible\":false"), std::string::npos);
    const std::string overlay = overlayLine(p);
    EXPECT_NE(overlay.find(house ? " visible" : " hidden"), std::string::npos) << mode << ": " << overlay;
    p.write("shot " + shot(std::string("table_banner_") + mode + ".png").string() + "\n");
    EXPECT_EQ(p.finish(60), 0);
  }
}

TEST(AdsProgram, WonGameShowsTheMatchEndAdAndTheBackKeyClosesIt) {
  ConfigServer server;
  ProgramRun run;
  TableProgram p(run.args(server.base("good")));
  ASSERT_TRUE(p.started());
  ASSERT_NE(pollAds(p, "\"initialized\":true").find("\"version\":7"), std::string::npos);
  p.write(NEW_EASY_GAME);
  const std::string dealt = ask(p, "state", "{\"type\":");
  game::GameRecord start;
  {
    persistence::Value value;
    std::string why;
    ASSERT_TRUE(persistence::SavedGameRecord::parse(dealt, value, why)) << dealt.substr(0, 100);
    auto record = persistence::SavedGameRecord::fromJson(value, why);
    ASSERT_TRUE(record);
    start = *record;
  }
  game::GameState expected;
  expected.copyFrom(start);
  const std::vector<game::Move> line = table::testing::TableSolver(start).solve();
  ASSERT_FALSE(line.empty());
  std::string script;
  for (std::size_t i = 0; i < line.size(); ++i) {
    for (const std::string& c : table::testing::commandsFor(expected, line[i], i)) script += c + "\n";
    script += "wait 1.3\n";
    game::play(expected, line[i]);
  }
  p.write(script + "wait 3\n");
  const std::string won = pollAds(p, "\"matchEndSP\":{\"shown\":1}", 240);
  EXPECT_NE(won.find("\"matchEndSP\":{\"shown\":1}"), std::string::npos) << won;
  p.write("shot " + shot("match_end_ad.png").string() + "\n");
  EXPECT_EQ(ask(p, "screen", "{\"screen\""), "{\"screen\": \"EndGameView\", \"popup\": null, \"menu\": null}");
  const std::size_t before = p.output().size();
  p.write("key back\nwait 0.5\nlog\n");
  EXPECT_TRUE(p.waitFor("ads: house ad closed", 20, before)) << p.output().substr(before);
  p.write("shot " + shot("match_end_closed.png").string() + "\n");
  // A second game: its match-start ad, closed by its button (top right of the stage).
  p.write("key back\nwait 1\n");
  p.write("tapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 1\n");
  const std::string second = pollAds(p, "\"matchStartSP\":{\"shown\":1}");
  EXPECT_NE(second.find("\"matchStartSP\":{\"shown\":1}"), std::string::npos) << second;
  const std::size_t tapAt = p.output().size();
  p.write("tap 932 28\nwait 0.5\nlog\n");
  EXPECT_TRUE(p.waitFor("ads: house ad closed", 20, tapAt)) << p.output().substr(tapAt);
  EXPECT_EQ(p.finish(60), 0);
}

TEST(AdsProgram, ServerDownUsesTheStoredConfiguration) {
  ProgramRun run;
  {
    ConfigServer server;
    storeConfiguration(run, server);
  }
  // An address where nobody listens any more.
  std::string down;
  {
    ConfigServer gone;
    down = gone.base("good");
  }
  TableProgram p(run.args(down));
  const std::string state = pollAds(p, "\"initialized\":true");
  EXPECT_NE(state.find("\"version\":7"), std::string::npos) << state;
  p.write(NEW_EASY_GAME);
  const std::string table = pollAds(p, "\"position\":\"bottomRight\"");
  EXPECT_NE(table.find("\"received\":true"), std::string::npos) << table;
  p.write("shot " + shot("server_down_table.png").string() + "\n");
  EXPECT_EQ(p.finish(60), 0);
}

// Real seconds from the start until the main menu takes touches.
double secondsToMainMenu(TableProgram& p) {
  const auto begin = Clock::now();
  while (Clock::now() - begin < 60s) {
    p.write("wait 0.05\n");
    if (ask(p, "screen", "{\"screen\"").find("MainMenuView") != std::string::npos)
      return std::chrono::duration<double>(Clock::now() - begin).count();
  }
  return 1e9;
}

TEST(AdsProgram, NetworkFaultsNeitherSlowTheStartNorStopTheFrames) {
  ConfigServer server;
  ProgramRun run;
  storeConfiguration(run, server);
  double baseline = 0;
  {
    TableProgram p(run.args(""));
    baseline = secondsToMainMenu(p);
    EXPECT_EQ(p.finish(60), 0);
  }
  for (const char* fault : {"silent", "cut", "huge", "error", "html"}) {
    TableProgram p(run.args(server.base(fault)));
    const double menu = secondsToMainMenu(p);
    EXPECT_LT(menu, baseline * 2 + 1.0) << fault << ": main menu after " << menu << " s, " << baseline << " s without a server";
    // While the answer is out (or broken), every `screen` is answered at once.
    double slowest = 0;
    std::string ads;
    for (int i = 0; i < 40; ++i) {
      const auto asked = Clock::now();
      const std::string screen = ask(p, "screen", "{\"screen\"");
      slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - asked).count());
      EXPECT_EQ(screen, "{\"screen\": \"MainMenuView\", \"popup\": null, \"menu\": null}") << fault;
      p.write("wait 0.05\n");
    }
    EXPECT_LT(slowest, 1.0) << fault;
    if (std::string(fault) == "silent") {
      // The program's own time-out ends the wait (15 s), then the stored model holds.
      ads = pollAds(p, "\"initialized\":true", 40);
    } else {
      ads = pollAds(p, "\"initialized\":true");
    }
    EXPECT_NE(ads.find("\"version\":7"), std::string::npos) << fault << ": " << ads;
    p.write("shot " + shot(std::string("fault_") + fault + ".png").string() + "\n");
    EXPECT_EQ(p.finish(60), 0) << fault;
    std::printf("fault %s: main menu after %.2f s (no server %.2f s), slowest screen answer %.3f s\n", fault, menu,
                baseline, slowest);
  }
}

}  // namespace
}  // namespace spider::e2e
