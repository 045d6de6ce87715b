// SPDX-License-Identifier: MIT
// Nothing changing means no work: on each screen of the game, left alone for 10 virtual
// seconds, the loop is woken only as often as the screen's clock needs (the play
// screen's time, once a second; nothing elsewhere) and draws only those frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Main.h"
#include "engine/Automation.h"
#include "native/NativeServices.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"
#include "table/GameMenuMediator.h"
#include "table/GameMenuView.h"

namespace spider::app {
namespace {

struct IdleRun {
  IdleRun() : backend(1280, 800), engine(backend), host(engine, backend), automation(engine, host, out) {
    native::DesktopEnvironment env;
    env.post = [this](native::Task t) { engine.juggler().delayedCall(0, std::move(t)); };
    MainOptions o;
    o.assetRoot = SPIDER_TEST_ASSET_DIR;
    o.language = "en";
    o.seed = 3;
    main = std::make_unique<Main>(engine, o, native::makeDesktopServices(env));
    main->start();
    for (int i = 0; i < 600 && !main->mainMenuShown(); ++i) host.wait(platform::FRAME_SECONDS);
  }
  // The window's loop on the virtual clock: it sleeps for as long as the engine has no
  // work, or a frame when it has; each turn is one wake-up.
  int wakeUpsOver(double seconds) {
    int wakeUps = 0;
    for (double t = 0; t < seconds - 1e-9;) {
      const double idle = engine.idleFor();
      const double step = std::min(idle <= 0 ? platform::FRAME_SECONDS : idle, seconds - t);
      backend.advance(step);
      if (idle > 0) {
        engine.passIdleTime(step);
        engine.advanceFrame(0);
      } else {
        engine.advanceFrame(step);
      }
      t += step;
      ++wakeUps;
    }
    return wakeUps;
  }
  platform::HeadlessBackend backend;
  engine::Engine engine;
  platform::HeadlessHost host;
  std::ostringstream out;
  engine::Automation automation;
  std::unique_ptr<Main> main;
};

struct Screen {
  const char* name;
  std::vector<std::string> steps;  // from the main menu
  const char* expected;            // what `screen` says there
  bool menuBarOpen;                // the play screen's menu bar is open
  int clockTicks;                  // the screen's clock over 10 s
};

TEST(IdleScreens, EachScreenLeftAloneWakesAndDrawsOnlyForItsClock) {
  const Screen screens[] = {
      {"main menu", {}, "\"screen\": \"MainMenuView\"", false, 0},
      {"new game", {"tapon btnPlay"}, "\"screen\": \"NewGameView\"", false, 0},
      {"statistics", {"tapon btnStats"}, "\"screen\": \"StatisticsView\"", false, 0},
      {"table", {"tapon btnPlay", "wait 1", "tapon btnEasy"}, "\"screen\": \"GameTableView\"", false, 10},
      {"in-game menu",
       {"tapon btnPlay", "wait 1", "tapon btnEasy", "wait 4", "tapon btnOpenMenu"},
       "\"screen\": \"GameTableView\"",
       true,
       10},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    IdleRun run;
    ASSERT_TRUE(run.main->mainMenuShown());
    int line = 0;
    for (const std::string& step : s.steps) ASSERT_TRUE(run.automation.runLine(step, ++line)) << run.out.str();
    // Slides, the deal and the pages let go after them settle first.
    run.host.wait(5);
    ASSERT_NE(run.main->screenJson().find(s.expected), std::string::npos) << run.main->screenJson();
    auto* bar = run.main->container()->find<table::GameMenuMediator>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->view() && bar->view()->isOpened(), s.menuBarOpen);
    const auto drawn = run.engine.framesDrawn();
    const int wakeUps = run.wakeUpsOver(10);
    EXPECT_EQ(run.engine.framesDrawn() - drawn, std::uint64_t(s.clockTicks));
    // One turn to fall asleep, then one a tick.
    EXPECT_LE(wakeUps, s.clockTicks + 1);
  }
}

}  // namespace
}  // namespace spider::app
