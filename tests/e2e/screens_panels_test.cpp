// SPDX-License-Identifier: MIT
// The preferences and help panels in the real program at the sizes the game meets: the
// frame the slide leaves (redrawn part by part, as a player sees it) shows no line of the
// table between the pieces of the stretched panel, and the whole panel is on the stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/Bitmap.h"
#include "engine_process.h"
#include "platform/HeadlessBackend.h"

namespace spider::e2e {
namespace {

namespace fs = std::filesystem;

struct Size {
  int width, height;
};

TEST(ScreensPanels, NoSeamsAndWhollyOnTheStageAtEverySize) {
  const fs::path dir = fs::path(SPIDER_E2E_SHOT_DIR) / "panels";
  fs::create_directories(dir);
  const Size sizes[] = {{800, 480}, {1024, 768}, {1136, 640}, {1280, 720}, {1280, 800}, {1920, 1080}};
  for (const Size& size : sizes) {
    const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(tag);
    const fs::path data = dir / ("data_" + tag);
    fs::remove_all(data);
    const std::string options = (dir / ("options_" + tag + ".png")).string();
    const std::string help = (dir / ("help_" + tag + ".png")).string();
    const std::string script = "wait 1.5\ntapon btnPlay\nwait 0.5\ntapon btnEasy\nwait 3\ntapon btnOpenMenu\nwait 0.5\n"
                               "tapon btnPreferences\nwait 1\nshot " + options + "\ntapon btnClose\nwait 1\n"
                               "tapon btnHelp\nwait 1\nshot " + help + "\nquit\n";
    const Outcome run = e2e::run({SPIDER_E2E_PROGRAM, "--headless", "--script", "-", "--data-dir", data.string(),
                                  "--seed", "3", "--size", tag},
                                 script, 120);
    ASSERT_EQ(run.exitCode, 0) << run.out.substr(0, 2000);
    // Where the panel lies: 0.9 by 0.96 of the stage, whole pixels, centred.
    const double w = std::round(0.9 * size.width), h = std::round(0.96 * size.height);
    const int x = static_cast<int>(std::round(0.05 * size.width)), y = static_cast<int>(std::round((size.height - h) / 2));
    EXPECT_GE(y, 1);
    EXPECT_LE(y + h, size.height - 1) << "the panel's bottom edge shows";
    for (const std::string& file : {options, help}) {
      SCOPED_TRACE(file);
      platform::HeadlessBackend decoder(8, 8);
      engine::Bitmap frame;
      std::string error;
      ASSERT_TRUE(decoder.decodeImage(file, frame, error)) << error;
      ASSERT_EQ(frame.width, size.width);
      // The panel is dark; the table under the dimming is green, brighter than it.
      const auto table = [&](int px, int py) {
        const std::uint8_t* p = frame.at(px, py);
        return p[1] > p[2] + 8;
      };
      // A column just inside the left border and a row just above the bottom one cross
      // every joint of the nine pieces.
      const int left = x + 12, right = static_cast<int>(x + w) - 12, top = y + 12, bottom = static_cast<int>(y + h) - 12;
      for (int py = top; py <= bottom; ++py) ASSERT_FALSE(table(left, py)) << "the table shows at y=" << py;
      for (int px = left; px <= right; ++px) ASSERT_FALSE(table(px, bottom)) << "the table shows at x=" << px;
    }
  }
}

}  // namespace
}  // namespace spider::e2e
