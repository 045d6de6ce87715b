// SPDX-License-Identifier: MIT
// The solver in the real program, headless: hints alone, each followed as the automation
// gives it, win a one-suit game; and with "winnable deals only" on, the games dealt at
// each difficulty are deals that spider-solve, run on its own, calls winnable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <thread>

#include "data_dir.h"
#include "table_process.h"

namespace spider::e2e {
namespace {

namespace fs = std::filesystem;

// Each run's data directory.
struct DataDir : e2e::DataDir {
  DataDir() : e2e::DataDir("spider_solver_e2e") {}
};

std::vector<std::string> args(const DataDir& data, const char* seed) {
  return {SPIDER_EXE, "--headless", "--script", "-", "--assets", SPIDER_ASSETS, "--data-dir", data.path.string(),
          "--seed", seed, "--size", "960x640", "--mute"};
}

// The first line at or past `from` that starts with `prefix`, and where the next one begins.
std::string lineFrom(const std::string& out, std::size_t from, const std::string& prefix, std::size_t& next) {
  const std::size_t at = out.find(prefix, from);
  if (at == std::string::npos) return "";
  const std::size_t end = out.find('\n', at);
  next = end == std::string::npos ? out.size() : end + 1;
  return out.substr(at, end - at);
}

TEST(SolverProgram, HintsAloneWinAOneSuitGame) {
  DataDir data;
  TableProgram program(args(data, "5"));
  ASSERT_TRUE(program.started());
  program.write("wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\n");
  std::size_t from = 0;
  int hints = 0;
  bool won = false;
  for (; hints < 600 && !won; ++hints) {
    program.write("hint\n");
    ASSERT_TRUE(program.waitFor("{\"hint\": ", 60, from)) << program.output().substr(from);
    ASSERT_TRUE(program.waitFor("\n", 5, program.output().find("{\"hint\": ", from)));
    const std::string hint = lineFrom(program.output(), from, "{\"hint\": ", from);
    const std::smatch none;
    if (hint.find("\"hint\": null") != std::string::npos) {
      // The last run is home: the end of the game follows.
      program.write("wait 3\nscreen\n");
      ASSERT_TRUE(program.waitFor("\"screen\": ", 30, from));
      won = lineFrom(program.output(), from, "{\"screen\": ", from).find("EndGameView") != std::string::npos;
      break;
    }
    // Every hint of a dealt one-suit game comes from the solver's win.
    ASSERT_NE(hint.find("\"source\": \"solver\""), std::string::npos) << hint;
    const std::regex move("\"hint\": \"([a-z0-9 ]+)\"");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(hint, m, move)) << hint;
    program.write(m[1].str() + "\nwait 1.3\nscreen\n");
    ASSERT_TRUE(program.waitFor("\"screen\": ", 30, from));
    won = lineFrom(program.output(), from, "{\"screen\": ", from).find("EndGameView") != std::string::npos;
  }
  program.write("shot " + (fs::path(SPIDER_SHOT_DIR) / "solver_hints_won.png").string() + "\nquit\n");
  EXPECT_EQ(program.finish(60), 0);
  EXPECT_TRUE(won) << "after " << hints << " hints: "
                   << program.output().substr(program.output().size() > 1500 ? program.output().size() - 1500 : 0);
  EXPECT_GT(hints, 50);
}

std::string solveLine(const char* difficulty, const std::string& deal) {
  const std::string command =
      std::string(SPIDER_SOLVE_EXE) + " --difficulty " + difficulty + " --deal " + deal + " --budget-ms 20000";
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), p)) out += buffer.data();
    ::pclose(p);
  }
  return out;
}

TEST(SolverProgram, WinnableDealsOnlyDealsWhatSpiderSolveWins) {
  DataDir data;
  TableProgram program(args(data, "9"));
  ASSERT_TRUE(program.started());
  program.write(
      "wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\ntapon btnOpenMenu\nwait 0.5\ntapon btnPreferences\n"
      "wait 1\ntapon btnWinnableDeals\nwait 0.5\n");
  // The pool fills on its worker thread in real time; look at it now and then.
  std::size_t from = 0;
  bool ready = false;
  for (int i = 0; i < 240 && !ready; ++i) {
    program.write("wait 0.1\npool\n");
    ASSERT_TRUE(program.waitFor("{\"easy\":", 30, from));
    const std::string pool = lineFrom(program.output(), from, "{\"easy\":", from);
    ready = pool.find("[]") == std::string::npos;
    if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  ASSERT_TRUE(ready) << "the pool did not fill";
  struct Pick {
    const char* button;
    const char* difficulty;
  };
  for (const Pick& p : {Pick{"btnNormal", "normal"}, Pick{"btnHard", "hard"}, Pick{"btnEasy", "easy"}}) {
    SCOPED_TRACE(p.difficulty);
    program.write(std::string("tapon ") + p.button + "\nwait 0.5\ntapon btnYes\nwait 3\nstate\n");
    ASSERT_TRUE(program.waitFor("{\"type\":", 30, from));
    const std::string state = lineFrom(program.output(), from, "{\"type\":", from);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(state, m, std::regex("\"deal\":([0-9]+)"))) << state.substr(0, 100);
    const std::string verdict = solveLine(p.difficulty, m[1].str());
    EXPECT_NE(verdict.find("\"verdict\":\"winnable\""), std::string::npos) << verdict.substr(0, 200);
    program.write("tapon btnOpenMenu\nwait 0.5\ntapon btnPreferences\nwait 1\n");
  }
  program.write("quit\n");
  EXPECT_EQ(program.finish(60), 0);
}

}  // namespace
}  // namespace spider::e2e
