// SPDX-License-Identifier: MIT
// The program's edge with the outside, run for real: command-line paths that are not what
// they should be (a script that never ends a line, a directory, a FIFO), a window asked for
// without a display, and the player told when saving stops and works again (writes made to
// fail mid-run with a file-size limit of one byte set on the running program).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data_dir.h"
#include "engine_process.h"

namespace spider::app {
namespace {

namespace fs = std::filesystem;

struct DataDir : e2e::DataDir {
  DataDir() : e2e::DataDir("spider_app_e2e") {}
};

std::vector<std::string> headless(const std::vector<std::string>& more) {
  std::vector<std::string> a = {SPIDER_EXE, "--headless", "--assets", SPIDER_ASSETS, "--size", "960x640", "--mute"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

TEST(AppProgram, PathsThatAreNotWhatTheyShouldBe) {
  DataDir data;
  fs::create_directories(data.path / "dir");
  const fs::path fifo = data.path / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* says;  // on stdout or stderr
  };
  const std::string dir = (data.path / "dir").string();
  const std::vector<Case> cases = {
      // 64 KB and not a newline: a failure naming the line, not a gigabyte of memory.
      {"a script of zeros", {"--script", "/dev/zero"}, 1, "error: line 1: longer than 65536 bytes"},
      {"a script that is a directory", {"--script", dir}, 2, "is a directory, not a file of commands"},
      {"settings from a FIFO", {"--settings", fifo.string(), "--script", "-"}, 0, "is not a regular file"},
      {"settings from a directory", {"--settings", dir, "--script", "-"}, 0, "is a directory, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto began = std::chrono::steady_clock::now();
    const e2e::Outcome o = e2e::run(headless(c.args), "wait 0.5\nlog\nquit\n", 60);
    EXPECT_EQ(o.exitCode, c.exitCode) << o.err.substr(0, 2000);
    EXPECT_NE((o.out + o.err).find(c.says), std::string::npos) << o.out.substr(0, 2000) << o.err.substr(0, 2000);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(50));
  }
}

// Without a display SDL would draw the window off screen, where nobody sees it: the run
// says why it cannot open one and leaves at once.
TEST(AppProgram, AWindowWithoutADisplaySaysSoAndLeaves) {
  DataDir data;
  const auto began = std::chrono::steady_clock::now();
  const e2e::Outcome o = e2e::run({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                   SPIDER_EXE, "--assets", SPIDER_ASSETS, "--mute", "--data-dir", data.path.string()},
                                  "", 30);
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_NE(o.err.find("no display to open a window on"), std::string::npos) << o.err.substr(0, 2000);
  EXPECT_NE(o.err.find("use --headless"), std::string::npos) << o.err.substr(0, 2000);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
}

// The trace line that says which notice the player was given, and how often.
std::size_t told(const std::string& out, const std::string& key) {
  const std::string line = "told the player \"" + key + "\"";
  std::size_t n = 0;
  for (auto at = out.find(line); at != std::string::npos; at = out.find(line, at + 1)) ++n;
  return n;
}

// The soft limit only, which the test may raise again without privileges.
bool limitFileSize(pid_t pid, rlim_t bytes) {
  const rlimit limit{bytes, RLIM_INFINITY};
  return ::prlimit(pid, RLIMIT_FSIZE, &limit, nullptr) == 0;
}

TEST(AppProgram, ThePlayerIsToldOnceWhenSavingStopsAndWhenItWorksAgain) {
  // Writes past the limit fail with EFBIG instead of ending the program.
  ::signal(SIGXFSZ, SIG_IGN);
  DataDir data;
  fs::create_directories(SPIDER_SHOT_DIR);
  const std::string shots = std::string(SPIDER_SHOT_DIR) + "/saving";
  e2e::Process p(headless({"--data-dir", data.path.string(), "--script", "-", "--seed", "5", "--lang", "en"}));
  ASSERT_TRUE(p.started());
  p.write("wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\nlog\nscreen\n");
  ASSERT_TRUE(p.waitForOutput("GameTableView", 60));
  ASSERT_TRUE(limitFileSize(p.pid(), 1));
  // Two deals: both fail to save, the player is told once.
  p.write("tapstock\nwait 1.5\ntapstock\nwait 0.5\nlog\nscreen\n");
  ASSERT_TRUE(p.waitForOutput("saving_failed", 60)) << p.output();
  ASSERT_TRUE(p.waitForOutput("\"menu\"", 60));
  ASSERT_TRUE(limitFileSize(p.pid(), RLIM_INFINITY));
  // The picture of the notice waits for the limit to go; the virtual clock stood still.
  p.write("shot " + shots + "-failed.png\nwait 3\ntapstock\nwait 0.5\nshot " + shots +
          "-again.png\nwait 1.5\ntapstock\nwait 1\nlog\nquit\n");
  const e2e::Outcome o = p.finish(60);
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(told(o.out, "saving_failed"), 1u) << o.out.substr(0, 3000);
  EXPECT_EQ(told(o.out, "saving_works_again"), 1u);
  EXPECT_EQ(told(o.out, "saving_memory_only"), 0u);
}

TEST(AppProgram, ADataDirectoryThatTakesNoWritesIsReadAndSaidSoAtStart) {
  ::signal(SIGXFSZ, SIG_IGN);
  DataDir data;
  // A first run leaves a game to offer.
  const auto args = headless({"--data-dir", data.path.string(), "--script", "-", "--seed", "5", "--lang", "de"});
  e2e::Outcome o = e2e::run(args, "wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\ntapstock\nwait 1\nquit\n");
  ASSERT_EQ(o.exitCode, 0);
  e2e::Process p(args);
  ASSERT_TRUE(p.started());
  ASSERT_TRUE(limitFileSize(p.pid(), 1));  // before the data directory is checked
  p.write("wait 1.5\nlog\nscreen\n");
  ASSERT_TRUE(p.waitForOutput("\"menu\"", 60));
  // Writable again, for the picture only: the run stays in memory.
  ASSERT_TRUE(limitFileSize(p.pid(), RLIM_INFINITY));
  fs::create_directories(SPIDER_SHOT_DIR);
  p.write("shot " + std::string(SPIDER_SHOT_DIR) + "/saving-memory-only.png" + "\ntapon btnPlay\nwait 0.5\nscreen\nquit\n");
  o = p.finish(60);
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(told(o.out, "saving_memory_only"), 1u) << o.out.substr(0, 3000);
  // The saved game is still there to continue.
  EXPECT_NE(o.out.find("PopupLoadOrNewGame"), std::string::npos) << o.out.substr(0, 3000);
}

}  // namespace
}  // namespace spider::app
