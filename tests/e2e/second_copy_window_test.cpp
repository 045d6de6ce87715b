// SPDX-License-Identifier: MIT
// A second copy of the program started with a window on a data directory a first copy
// holds: the player sees why in a window of its own, in their language, closed with
// Enter, Escape or a click on OK, and the copy leaves at once, having written nothing.
// Runs on a virtual X display; pictures of the window land in build/shots/app. Without
// any display the message stays on stderr.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "data_dir.h"
#include "engine_process.h"
#include "x_display.h"

namespace spider::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* XDOTOOL = "/usr/bin/xdotool";
constexpr const char* IMPORT = "/usr/bin/import";
// Far below the window's own time limit (60 s): a close that works, not the limit.
constexpr double PROMPT_EXIT_SECONDS = 10;
// Our window's OK button: centred, its middle this far above the window's foot.
constexpr int BUTTON_MIDDLE_FROM_FOOT = 24 + 34 / 2;
constexpr int WINDOW_WIDTH = 480;

// Every file of the directory with its size and time of last write.
// The copy that holds the data directory: headless, driven through its standard input.
std::vector<std::string> firstCopy(const fs::path& data) {
  return {SPIDER_EXE, "--headless", "--assets", SPIDER_ASSETS, "--size", "960x640", "--mute", "--data-dir",
          data.string(), "--script", "-"};
}

std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot(const fs::path& dir) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out[e.path().string()] = {e.file_size(), e.last_write_time()};
  return out;
}

std::pair<int, int> pngSize(const fs::path& png) {
  std::ifstream in(png, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  auto be = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {be(16), be(20)};
}

class SecondCopyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(XDOTOOL)) GTEST_SKIP() << "no xdotool to find the window and press keys with";
    if (!fs::exists(IMPORT)) GTEST_SKIP() << "no ImageMagick import to take the window's picture with";
    if (!display.ready()) GTEST_SKIP() << "no Xvfb to open a window on";
    ::setenv("DISPLAY", display.name().c_str(), 1);
  }
  XDisplay display{1280, 800};
};

TEST_F(SecondCopyWindow, ThePlayerSeesWhyAndTheCopyLeavesWithoutWriting) {
  struct Case {
    const char* lang;
    const char* close;  // "Return", "Escape" or "click"
  };
  const std::vector<Case> cases = {
      {"en", "Return"},
      {"de", "Escape"},
      {"fr", "click"},
  };
  DataDir data("spider_second_copy_e2e");
  Process first(firstCopy(data.path));
  ASSERT_TRUE(first.started());
  first.write("wait 1.5\nscreen\n");
  ASSERT_TRUE(first.waitForOutput("MainMenuView", 60));
  fs::create_directories(SPIDER_SHOT_DIR);

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + ", closed with " + c.close);
    const auto before = snapshot(data.path);
    ASSERT_FALSE(before.empty()) << "the first copy keeps its stores there";
    Process second({SPIDER_EXE, "--assets", SPIDER_ASSETS, "--mute", "--renderer", "software", "--lang", c.lang,
                    "--data-dir", data.path.string()});
    ASSERT_TRUE(second.started());
    std::string id;
    ASSERT_EQ(display.run({XDOTOOL, "search", "--sync", "--name", "Spider Tarvenko"}, 30, &id), 0);
    id = id.substr(0, id.find('\n'));
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(display.run({XDOTOOL, "windowfocus", "--sync", id}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // its first frame
    const fs::path shot = fs::path(SPIDER_SHOT_DIR) / (std::string("second_copy_") + c.lang + ".png");
    fs::remove(shot);
    ASSERT_EQ(display.run({IMPORT, "-window", id, shot.string()}), 0);
    const auto [width, height] = pngSize(shot);
    EXPECT_GT(height, 60);

    const auto began = std::chrono::steady_clock::now();
    if (std::string(c.close) == "click") {
      // Where the button is in our window; the system's own box puts its button elsewhere.
      if (width != WINDOW_WIDTH) {
        second.finish(0);
        GTEST_SKIP() << "the system's message box showed (" << width << " wide), not our window";
      }
      ASSERT_EQ(display.run({XDOTOOL, "mousemove", "--sync", "--window", id, std::to_string(width / 2),
                             std::to_string(height - BUTTON_MIDDLE_FROM_FOOT), "click", "1"}),
                0);
    } else {
      ASSERT_EQ(display.run({XDOTOOL, "key", c.close}), 0);
    }
    const Outcome o = second.finish(PROMPT_EXIT_SECONDS);
    EXPECT_EQ(o.exitCode, 1) << "still open " << PROMPT_EXIT_SECONDS << " s after the close: " << o.err;
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::duration<double>(PROMPT_EXIT_SECONDS));
    EXPECT_NE(o.err.find("spider: another copy of the game is using " + data.path.string() + "\n"), std::string::npos)
        << o.err;
    EXPECT_EQ(o.err.find("no window could show"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(snapshot(data.path), before) << "the second copy wrote in the data directory";
  }
  first.write("quit\n");
  EXPECT_EQ(first.finish(60).exitCode, 0);
}

// No display at all (SDL would fall back to drawing off screen, seen by nobody): the
// message stays on stderr, with why no window showed it, and the copy leaves at once.
TEST(SecondCopyWithoutADisplay, SaysSoOnStderrAndLeaves) {
  DataDir data("spider_second_copy_e2e");
  Process first(firstCopy(data.path));
  ASSERT_TRUE(first.started());
  first.write("wait 1.5\nscreen\n");
  ASSERT_TRUE(first.waitForOutput("MainMenuView", 60));
  const auto before = snapshot(data.path);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const Outcome o = run({SPIDER_EXE, "--assets", SPIDER_ASSETS, "--mute", "--data-dir", data.path.string()}, "",
                        PROMPT_EXIT_SECONDS);
  EXPECT_EQ(o.exitCode, 1) << o.err;
  EXPECT_NE(o.err.find("spider: another copy of the game is using " + data.path.string() + "\n"), std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("spider: no window could show this message ("), std::string::npos) << o.err;
  EXPECT_EQ(snapshot(data.path), before);
  first.write("quit\n");
  EXPECT_EQ(first.finish(60).exitCode, 0);
}

}  // namespace
}  // namespace spider::e2e
