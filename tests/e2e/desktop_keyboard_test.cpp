// SPDX-License-Identifier: MIT
// The program in a real window on a virtual X display, played with real key events
// (xdotool) alone: from the main menu to a won one-suit game whose line a solver found,
// every move made with the arrows, Space, Enter and D as a player would press them, with
// pictures of the focus and of the statistics after the win. And the window keeping its
// size, place and full screen (F11) from one run to the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <thread>

#include "TableSolver.h"
#include "game/Turn.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/StoreDatabase.h"
#include "data_dir.h"
#include "state_lines.h"
#include "table/TableFocus.h"
#include "table_process.h"
#include "x_display.h"

namespace spider::e2e {
namespace {

namespace fs = std::filesystem;
using table::TableFocus;

constexpr const char* XDOTOOL = "/usr/bin/xdotool";
constexpr double RUN_PERIOD = 1.3;  // normal speed: a completed run waits a second
constexpr double DEAL_FLIGHT = 1.5;  // normal speed: the stock takes no key before a deal's cards land

constexpr const char* DATA_PREFIX = "spider_desktop_e2e";

fs::path shotDir() {
  fs::path dir = SPIDER_SHOT_DIR;
  fs::create_directories(dir);
  return dir;
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The keys that make one move through the focus, as the program's own focus moves: the
// focus is shown already. The local focus follows the local table the same way.
std::vector<std::string> keysFor(const game::GameState& state, TableFocus& focus, const game::Move& move) {
  std::vector<std::string> keys;
  if (move.kind == game::MoveKind::Deal) return {"d"};
  auto press = [&](const char* key, void (TableFocus::*step)()) {
    keys.push_back(key);
    (focus.*step)();
  };
  auto toColumn = [&](std::uint32_t column) {
    if (focus.spot().place == TableFocus::Place::Stock) press("Left", &TableFocus::left);
    while (focus.spot().column > column) press("Left", &TableFocus::left);
    while (focus.spot().column < column) press("Right", &TableFocus::right);
  };
  toColumn(move.column);
  while (focus.spot().row && *focus.spot().row > move.row) press("Up", &TableFocus::up);
  while (focus.spot().row && *focus.spot().row < move.row) press("Down", &TableFocus::down);
  keys.push_back("space");
  toColumn(move.toColumn);
  keys.push_back("Return");
  (void)state;
  return keys;
}

class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(XDOTOOL)) GTEST_SKIP() << "no xdotool to press keys with";
    if (!display.ready()) GTEST_SKIP() << "no Xvfb to open a window on";
    ::setenv("DISPLAY", display.name().c_str(), 1);
  }
  std::vector<std::string> args(const DataDir& data, std::vector<std::string> extra = {}) const {
    std::vector<std::string> a = {SPIDER_EXE, "--script", "-", "--assets", SPIDER_ASSETS, "--data-dir",
                                  data.path.string(), "--mute", "--renderer", "software"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  // Focus on the program's window, then the keys, as a player's keyboard sends them.
  void keys(const std::vector<std::string>& names) {
    std::vector<std::string> cmd = {XDOTOOL, "key", "--delay", "25"};
    cmd.insert(cmd.end(), names.begin(), names.end());
    ASSERT_EQ(display.run(cmd), 0);
  }
  void focusWindow() {
    std::string id;
    ASSERT_EQ(display.run({XDOTOOL, "search", "--sync", "--name", "Spider Tarvenko"}, 30, &id), 0);
    id = id.substr(0, id.find('\n'));
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(display.run({XDOTOOL, "windowfocus", "--sync", id}), 0);
  }
  // The program's state once it has played `moves` moves (keys reach it a moment later
  // than the script's next line).
  std::optional<game::GameRecord> stateAt(TableProgram& program, std::uint32_t moves) {
    std::optional<game::GameRecord> record;
    for (int attempt = 0; attempt < 30; ++attempt) {
      const std::size_t mark = program.output().size();
      program.write("state\n");
      if (!program.waitFor("\"showNewGameBanner\"", 10, mark)) return std::nullopt;
      record = recordOf(lastState(program.output().substr(mark)));
      if (record && record->moves == moves) return record;
      sleepFor(0.1);
    }
    return record;
  }

  XDisplay display{1280, 800};
};

TEST_F(DesktopWindow, AOneSuitGameWonWithTheKeyboardAlone) {
  DataDir data(DATA_PREFIX);
  TableProgram program(args(data, {"--seed", "11", "--size", "960x640"}));
  ASSERT_TRUE(program.started());
  program.write("wait 1.5\nscreen\n");
  ASSERT_TRUE(program.waitFor("\"screen\": \"MainMenuView\"", 60));
  focusWindow();
  keys({"Return"});  // play
  sleepFor(0.6);
  keys({"1"});  // easy
  sleepFor(3);
  std::size_t mark = program.output().size();
  program.write("screen\n");
  ASSERT_TRUE(program.waitFor("\"screen\": \"GameTableView\"", 20, mark)) << program.output().substr(mark);
  const auto start = stateAt(program, 0);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->deal, 11u);

  const std::vector<game::Move> line = table::testing::TableSolver(*start).solve();
  ASSERT_FALSE(line.empty()) << "no winning line for this deal";
  game::GameState expected;
  expected.copyFrom(*start);
  TableFocus focus(expected);
  focus.reset();
  keys({"Up"});  // the first key shows the focus where it is
  sleepFor(0.2);
  program.write("shot " + (shotDir() / "keyboard_focus.png").string() + "\n");
  for (std::size_t i = 0; i < line.size(); ++i) {
    SCOPED_TRACE("move " + std::to_string(i) + ": " + game::toString(line[i]));
    keys(keysFor(expected, focus, line[i]));
    const game::TurnResult turn = game::play(expected, line[i]);
    ASSERT_TRUE(turn);
    focus.follow();
    if (i == 0) {
      sleepFor(1.2);
      program.write("shot " + (shotDir() / "keyboard_after_first_move.png").string() + "\n");
    }
    // A completed run flies home before the table takes the next key.
    if (!turn.completedRuns.empty()) sleepFor(RUN_PERIOD);
    if (line[i].kind == game::MoveKind::Deal) sleepFor(DEAL_FLIGHT);
    const auto now = stateAt(program, expected.moves());
    ASSERT_TRUE(now.has_value());
    ASSERT_EQ(now->moves, expected.moves());
    ASSERT_EQ(now->columns, expected.toRecord().columns);
  }
  sleepFor(3);
  mark = program.output().size();
  program.write("screen\nshot " + (shotDir() / "keyboard_won.png").string() + "\n");
  ASSERT_TRUE(program.waitFor("\"screen\": \"EndGameView\"", 20, mark)) << program.output().substr(mark);
  // Home with Esc, then the statistics and their streaks page.
  keys({"Escape"});
  sleepFor(1);
  program.write("tapon btnStats\nwait 1\ntapon btnStatsPage\nwait 0.2\nshot " +
                (shotDir() / "keyboard_statistics_streaks.png").string() + "\nquit\n");
  ASSERT_EQ(program.finish(60), 0) << program.output().substr(program.output().size() > 2000 ? program.output().size() - 2000 : 0);

  // What the run left in its stores: one game started and won, a winning streak of one,
  // no game under way and no saved game.
  persistence::StoreDatabase db(data.path);
  persistence::LocalStorage storage(db);
  const persistence::Value stats = persistence::StatisticsManager(storage).toJson();
  for (const auto& [key, value] : std::map<std::string, std::int64_t>{
           {"totalGamesEasy", 1}, {"numVictoriesEasy", 1}, {"currentWinStreakEasy", 1}, {"longestWinStreakEasy", 1},
           {"gameInProgress", 0}, {"bestMovesEasy", expected.moves()}})
    EXPECT_EQ(stats.at(key), value) << key;
  EXPECT_FALSE(persistence::SaveGameManager(storage).savedGameRecord().has_value());
}

TEST_F(DesktopWindow, TheWindowKeepsItsSizePlaceAndFullScreen) {
  DataDir data(DATA_PREFIX);
  const fs::path file = data.path / "window.json";
  auto runOnce = [&](const std::vector<std::string>& keysToPress, const std::string& shot) {
    TableProgram program(args(data));
    EXPECT_TRUE(program.started());
    program.write("wait 1\nscreen\n");
    EXPECT_TRUE(program.waitFor("\"screen\":", 60));
    if (!keysToPress.empty()) {
      focusWindow();
      keys(keysToPress);
      sleepFor(1);
    }
    program.write("shot " + shot + "\nquit\n");
    EXPECT_EQ(program.finish(60), 0);
  };
  auto shotSize = [](const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto be = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return std::pair<int, int>{be(16), be(20)};
  };
  const fs::path shot = data.path / "frame.png";

  // First run: the default window, remembered at the end.
  fs::create_directories(data.path);
  runOnce({}, shot.string());
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(shotSize(shot), (std::pair<int, int>{1280, 800}));

  // A size of the player's own (as a window manager would leave it), then F11.
  std::ofstream(file) << R"({"width": 900, "height": 600, "x": 40, "y": 30, "fullScreen": false})";
  runOnce({}, shot.string());
  EXPECT_EQ(shotSize(shot), (std::pair<int, int>{900, 600}));
  runOnce({"F11"}, shot.string());
  EXPECT_EQ(shotSize(shot), (std::pair<int, int>{1280, 800})) << "F11: the whole screen";
  std::string text;
  std::getline(std::ifstream(file), text);
  EXPECT_NE(text.find("\"fullScreen\":true"), std::string::npos) << text;
  EXPECT_NE(text.find("\"width\":900"), std::string::npos) << "the window's own size is kept for later: " << text;

  // Full screen again at the next start; F11 leaves it for the remembered window.
  runOnce({}, shot.string());
  EXPECT_EQ(shotSize(shot), (std::pair<int, int>{1280, 800}));
  runOnce({"F11"}, shot.string());
  EXPECT_EQ(shotSize(shot), (std::pair<int, int>{900, 600}));

  // A broken file: the default window.
  std::ofstream(file) << "{\"width\": \"wide\"}";
  TableProgram broken(args(data));
  broken.write("wait 1\nshot " + shot.string() + "\nquit\n");
  EXPECT_EQ(broken.finish(60), 0);
  EXPECT_EQ(shotSize(shot), (std::pair<int, int>{1280, 800}));
}

// Redo across a killed run, headless: moves, two undos by Ctrl+Z, SIGKILL; the next run
// resumes the game and both redos play, back to the table the moves made.
TEST(DesktopHeadless, MovesToRedoSurviveAKilledRun) {
  DataDir data(DATA_PREFIX);
  const std::vector<std::string> args = {SPIDER_EXE, "--headless", "--script", "-", "--assets", SPIDER_ASSETS,
                                         "--data-dir", data.path.string(), "--seed", "11", "--size", "960x640", "--mute"};
  game::GameRecord played;
  {
    TableProgram program(args);
    ASSERT_TRUE(program.started());
    program.write("wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\nstate\n");
    ASSERT_TRUE(program.waitFor("\"showNewGameBanner\"", 60));
    const auto start = recordOf(lastState(program.output()));
    ASSERT_TRUE(start.has_value());
    game::GameState s;
    s.copyFrom(*start);
    const std::vector<game::Move> line = table::testing::TableSolver(*start, 20000).solve();
    ASSERT_GE(line.size(), 4u);
    std::string script;
    for (std::size_t i = 0; i < 4; ++i) {
      for (const std::string& c : table::testing::commandsFor(s, line[i], i)) script += c + "\n";
      script += "wait 1.3\n";
      game::play(s, line[i]);
    }
    played = s.toRecord();
    script += "key ctrl+z\nwait 1.2\nkey ctrl+z\nwait 1.2\nstate\nscreen\n";
    const std::size_t mark = program.output().size();
    program.write(script);
    ASSERT_TRUE(program.waitFor("\"menu\"", 120, mark));
    const auto undone = recordOf(lastState(program.output().substr(mark)));
    ASSERT_TRUE(undone.has_value());
    ASSERT_EQ(undone->redoMoves.size(), 2u);
    program.kill();
  }
  TableProgram again(args);
  ASSERT_TRUE(again.started());
  again.write("wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnContinue\nwait 1.5\nredo\nwait 1.3\nredo\nwait 1.3\n"
              "redo\nstate\nquit\n");
  EXPECT_EQ(again.finish(60), 1) << "the third redo has nothing to play";
  EXPECT_NE(again.output().find("nothing to redo"), std::string::npos);
  const auto redone = recordOf(lastState(again.output()));
  ASSERT_TRUE(redone.has_value());
  EXPECT_EQ(redone->columns, played.columns);
  EXPECT_EQ(redone->stockCards, played.stockCards);
  EXPECT_TRUE(redone->redoMoves.empty());
}

}  // namespace
}  // namespace spider::e2e
