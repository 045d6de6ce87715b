// SPDX-License-Identifier: MIT
// The spider program end to end: command-line errors, the script with a failing line,
// interactive standard input, and the demo table against its reference picture.
//
// The reference picture is the demo at 960x640 after 2.5 virtual seconds. When the art
// changes on purpose, make it again with:
//   ninja -C build engine_demo_reference
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine_process.h"
#include "platform/SdlRenderer.h"

namespace spider::e2e {
namespace {

namespace fs = std::filesystem;

const std::string EXE = SPIDER_EXE;
const std::string ASSETS = SPIDER_ASSETS;
const std::string REFERENCE = SPIDER_DEMO_REFERENCE;

std::vector<std::string> demo(std::vector<std::string> extra = {}) {
  std::vector<std::string> a = {EXE, "--demo", "--headless", "--assets", ASSETS, "--script", "-"};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

TEST(ProgramCommandLine, BadOptionsExitWithTwoAndTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "0x800"}, "--size needs WIDTHxHEIGHT"},
      {{"--dpi", "ten"}, "--dpi needs a whole number"},
      {{"--seed", "-4"}, "--seed needs a whole number"},
      {{"--deal", "-1"}, "--deal needs a deal number from 0 to 2147483647"},
      {{"--deal", "abc"}, "--deal needs a deal number"},
      {{"--deal", "2147483648"}, "--deal needs a deal number"},
      {{"--deal", ""}, "--deal needs a value"},
      {{"--deal"}, "--deal needs a value"},
      {{"--device", "toaster"}, "--device must be"},
      {{"--lang", "en;rm"}, "--lang needs a language code"},
      {{"--script"}, "--script needs a value"},
      {{"--headless"}, "--headless needs --script"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {EXE};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args.front());
    const Outcome o = run(args);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("usage: spider"), std::string::npos);
  }
  const Outcome help = run({EXE, "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--script FILE|-"), std::string::npos);
  EXPECT_NE(help.out.find("--deal N"), std::string::npos);
  const Outcome version = run({EXE, "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "spider 1.0.0\n");
  EXPECT_EQ(version.err, "");
}

TEST(ProgramScript, AFailingLineIsNamedTheRestRunsAndTheExitCodeIsOne) {
  const Outcome o = run(demo(), "wait 0.1\n# comment\ntapon nothingHere\ntree\nquit\ntree\n");
  EXPECT_EQ(o.exitCode, 1) << o.err;
  EXPECT_NE(o.out.find("error: line 3: tapon"), std::string::npos) << o.out;
  const auto tree = o.out.find("DemoTable Sprite");
  EXPECT_NE(tree, std::string::npos);
  EXPECT_EQ(tree, o.out.rfind("DemoTable Sprite"));  // nothing ran after quit
  EXPECT_EQ(run(demo(), "wait 0.1\ntree\n").exitCode, 0);
}

TEST(ProgramDemo, TapsMoveCardsAndTheBackKeyEndsTheDemo) {
  // At 960x640 the top card of column 0 covers (51, 300); a face-down card lies at (51, 62).
  const Outcome o = run(demo({"--size", "960x640"}), "wait 0.1\ntap 51 62\ntap 51 300\nlog\nkey back\nwait 1\ntree\n");
  EXPECT_EQ(o.exitCode, 0) << o.err;
  const auto first = o.out.find("demo: tapped ");
  EXPECT_NE(first, std::string::npos) << o.out;
  EXPECT_EQ(first, o.out.rfind("demo: tapped "));  // the face-down card did not move
  EXPECT_NE(o.out.find("1 cards from column 0 to "), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("DemoTable Sprite"), std::string::npos);  // ended before `tree`
}

TEST(ProgramScript, ScriptFileThatDoesNotExist) {
  const Outcome o = run({EXE, "--headless", "--script", "/nonexistent/script.txt"});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("cannot read the script"), std::string::npos);
}

TEST(ProgramScript, StandardInputRunsEachLineAsItArrives) {
  Process p(demo());
  ASSERT_TRUE(p.started());
  p.write("wait 0.2\ntree\n");
  // The answer comes while stdin is still open: the line ran and its output was flushed.
  EXPECT_TRUE(p.waitForOutput("DemoTable Sprite", 30));
  p.write("quit\n");
  const Outcome o = p.finish(30);
  EXPECT_EQ(o.exitCode, 0) << o.err;
}

TEST(ProgramDemo, HeadlessFrameMatchesTheReference) {
  const fs::path shot = fs::temp_directory_path() / ("spider_demo_" + std::to_string(::getpid()) + ".png");
  const Outcome o = run(demo({"--size", "960x640"}), "wait 2.5\nshot " + shot.string() + "\nquit\n");
  ASSERT_EQ(o.exitCode, 0) << o.out << o.err;
  engine::Bitmap got, want;
  std::string error;
  ASSERT_TRUE(platform::decodeImageFile(shot.string(), got, error)) << error;
  fs::remove(shot);
  ASSERT_TRUE(platform::decodeImageFile(REFERENCE, want, error)) << error;
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  // Small differences (another font hinting, rounding) are tolerated; moved cards are not.
  constexpr int CHANNEL_TOLERANCE = 12;
  constexpr double MAX_OFF_PIXELS = 0.002;
  std::size_t off = 0;
  double sum = 0;
  for (std::size_t i = 0; i < got.rgba.size(); i += 4) {
    int worst = 0;
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(got.rgba[i + k]) - int(want.rgba[i + k])));
    off += worst > CHANNEL_TOLERANCE;
    sum += worst;
  }
  const double pixels = got.rgba.size() / 4.0;
  EXPECT_LE(off / pixels, MAX_OFF_PIXELS) << off << " pixels differ";
  EXPECT_LT(sum / pixels, 1.0);
}

TEST(ProgramWindow, ScriptDrivesARealWindowAndShotsReadItsPixels) {
  const std::string xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb)) GTEST_SKIP() << "no xvfb-run to open a window on";
  const fs::path shot = fs::temp_directory_path() / ("spider_window_" + std::to_string(::getpid()) + ".png");
  const fs::path script = fs::temp_directory_path() / ("spider_window_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(script) << "wait 0.5\nshot " << shot.string() << "\nkey back\n";
  const Outcome o = run({xvfb, "-a", "-s", "-screen 0 1024x768x24", EXE, "--demo", "--mute", "--size", "960x640",
                         "--renderer", "software", "--assets", ASSETS, "--script", script.string()},
                        "", 60);
  fs::remove(script);
  ASSERT_EQ(o.exitCode, 0) << o.out << o.err;
  engine::Bitmap frame;
  std::string error;
  ASSERT_TRUE(platform::decodeImageFile(shot.string(), frame, error)) << error;
  fs::remove(shot);
  EXPECT_EQ(frame.width, 960);
  EXPECT_EQ(frame.height, 640);
  // The window showed the table: green felt where no card lies (bottom right).
  const std::uint8_t* felt = frame.at(900, 600);
  EXPECT_GT(felt[1], felt[0] + 20);
  EXPECT_GT(felt[1], felt[2] + 20);
}

}  // namespace
}  // namespace spider::e2e
