// SPDX-License-Identifier: MIT
// The time played in the real program, headless: whichever way the player leaves the
// table and comes back, the clock goes on from the time it showed when they left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "persistence/SavedGameRecord.h"
#include "table_process.h"

namespace spider::table {
namespace {

namespace fs = std::filesystem;

struct TimeDataDir {
  TimeDataDir() : path(fs::temp_directory_path() / ("spider_time_e2e_" + std::to_string(::getpid()))) {
    fs::remove_all(path);
  }
  ~TimeDataDir() { fs::remove_all(path); }
  fs::path path;
};

// The time of the last stored game (the `state` command) after `from` in the output.
long lastTime(const std::string& out, std::size_t from) {
  std::string last, line;
  std::istringstream in(out.substr(from));
  while (std::getline(in, line))
    if (line.rfind("{\"type\":", 0) == 0) last = line;
  persistence::Value value;
  std::string why;
  if (!persistence::SavedGameRecord::parse(last, value, why)) return -1;
  const auto record = persistence::SavedGameRecord::fromJson(value, why);
  return record ? static_cast<long>(record->time) : -1;
}

constexpr const char* BACK_TO_THE_GAME = "wait 1\ntapon btnPlay\nwait 0.5\ntapon btnContinue\nwait 0.5\n";

TEST(PlayTime, SurvivesEveryWayOfLeavingAndComingBack) {
  TimeDataDir data;
  e2e::TableProgram program({SPIDER_EXE, "--headless", "--script", "-", "--assets", SPIDER_ASSETS, "--data-dir",
                             data.path.string(), "--seed", "11", "--mute"});
  ASSERT_TRUE(program.started());
  program.write("wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3.2\nstate\nscreen\n");
  ASSERT_TRUE(program.waitFor("\"menu\"", 60));
  long time = lastTime(program.output(), 0);
  ASSERT_GE(time, 2);

  struct Way {
    const char* name;
    std::string script;
    long played;  // seconds the table was shown in it
  };
  const std::vector<Way> ways = {
      {"home in the in-game menu, after a while with the bar open",
       std::string("wait 10\ntapon btnOpenMenu\nwait 20\ntapon btnHome\nwait 0.5\ntapon btnYes\n") + BACK_TO_THE_GAME,
       30},
      {"the back key and the quit question", std::string("wait 10\nkey back\nwait 0.5\ntapon btnYes\n") + BACK_TO_THE_GAME,
       10},
      {"home after reading the help",
       std::string("tapon btnOpenMenu\ntapon btnHelp\nwait 8\nkey back\nwait 1\ntapon btnHome\nwait 0.5\n"
                   "tapon btnYes\n") +
           BACK_TO_THE_GAME,
       9},
      {"the app sent to the background", "deactivate\nwait 30\nactivate\nwait 0.5\n", 0},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const std::size_t mark = program.output().size();
    program.write(way.script + "state\nscreen\n");
    ASSERT_TRUE(program.waitFor("\"menu\"", 60, mark)) << program.output().substr(mark);
    ASSERT_NE(program.output().find("\"screen\": \"GameTableView\"", mark), std::string::npos)
        << program.output().substr(mark);
    const long now = lastTime(program.output(), mark);
    // A tick more or less: the clock ticks whole seconds from when the table came back.
    EXPECT_NEAR(now, time + way.played, 1) << "was " << time;
    time = now;
  }
  program.write("quit\n");
  EXPECT_EQ(program.finish(30), 0);
}

}  // namespace
}  // namespace spider::table
