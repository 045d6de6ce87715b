// SPDX-License-Identifier: MIT
// A frame built up from partial redraws over a whole animated deal is the frame a whole
// redraw draws: no seams where redrawn areas met, with the art kept at an odd scale too
// (1280x800). Only the stretched felt may differ, by a few levels of its fine grain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "PlayScreenTestSupport.h"
#include "table/TableAutomation.h"

namespace spider::table {
namespace {

TEST(PartialRedraw, ADealBuiltUpFromPartialRedrawsMatchesAWholeRedraw) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{960, 640}, {1280, 800}, {1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    testing::PlayScreen p(w, h, 1, false);
    p.gameState.setRandomSeed(4);
    p.gameState.newGame(game::GameState::TYPE_EASY);
    p.show();
    p.run(2.5);
    p.tap(TableAutomation::stockPoint(*p.tableView));
    p.run(2.0);
    engine::Bitmap partial, whole;
    ASSERT_TRUE(p.backend.renderer().readFrame(partial));
    p.engine.renderNow();
    ASSERT_TRUE(p.backend.renderer().readFrame(whole));
    ASSERT_EQ(partial.rgba.size(), whole.rgba.size());
    int worst = 0, worstAt = 0;
    for (std::size_t i = 0; i < whole.rgba.size(); i += 4)
      for (int k = 0; k < 3; ++k) {
        const int d = std::abs(int(whole.rgba[i + k]) - int(partial.rgba[i + k]));
        if (d > worst) worst = d, worstAt = static_cast<int>(i / 4);
      }
    EXPECT_LE(worst, 8) << "at " << worstAt % w << "," << worstAt / w;
  }
}

}  // namespace
}  // namespace spider::table
