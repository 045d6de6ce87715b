// SPDX-License-Identifier: MIT
// The stores in the real program: a second copy on one data directory says so and
// leaves without writing anything there; a kill mid-game keeps the time played.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "data_dir.h"
#include "engine_process.h"

namespace spider::persistence {
namespace {

namespace fs = std::filesystem;

// Every file of the directory with its size and time of last change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot(const fs::path& dir) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
  }
  return files;
}

std::vector<std::string> headless(const fs::path& dataDir) {
  return {SPIDER_EXE, "--headless", "--script", "-", "--assets", SPIDER_ASSETS, "--data-dir", dataDir.string(), "--mute"};
}

TEST(TwoCopies, TheSecondCopyLeavesWithoutWriting) {
  e2e::DataDir data("two_copies");
  const std::vector<std::string> args = headless(data.path);
  e2e::Process first(args);
  ASSERT_TRUE(first.started());
  first.write("wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 2\nscreen\n");
  ASSERT_TRUE(first.waitForOutput("GameTableView", 60)) << "the first copy never reached the table";
  const auto before = snapshot(data.path);
  ASSERT_FALSE(before.empty());

  const e2e::Outcome second = e2e::run(args, "wait 1\nscreen\nquit\n", 60);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("another copy of the game is using " + data.path.string()), std::string::npos)
      << second.err;
  EXPECT_EQ(second.out.find("screen"), std::string::npos) << "the second copy ran: " << second.out;
  EXPECT_EQ(snapshot(data.path), before);

  first.write("quit\n");
  EXPECT_EQ(first.finish(60).exitCode, 0);
  // Once the first copy has ended, the directory is free.
  const e2e::Outcome third = e2e::run(args, "wait 1\nscreen\nquit\n", 60);
  EXPECT_EQ(third.exitCode, 0) << third.err;
}

// The "time" of the last state line printed.
long lastTime(const std::string& out) {
  const auto line = out.rfind("{\"type\":");
  if (line == std::string::npos) return -1;
  const auto key = out.find("\"time\":", line);
  return key == std::string::npos ? -1 : std::stol(out.substr(key + 7));
}

TEST(KilledMidGame, TheTimePlayedSinceTheLastMoveIsKept) {
  e2e::DataDir data("killed_time");
  const std::vector<std::string> args = headless(data.path);
  {
    e2e::Process game(args);
    ASSERT_TRUE(game.started());
    game.write("wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 25\nstate\n");
    ASSERT_TRUE(game.waitForOutput("{\"type\":", 60));
  }  // killed (SIGKILL) without a move since the deal
  const e2e::Outcome resumed =
      e2e::run(args, "wait 1\ntapon btnPlay\nwait 0.5\ntapon btnContinue\nwait 0.1\nstate\nquit\n", 60);
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  EXPECT_GE(lastTime(resumed.out), 20) << resumed.out;
}

}  // namespace
}  // namespace spider::persistence
