// SPDX-License-Identifier: MIT
// A frame built up from partial redraws is the frame a whole redraw draws, at every table
// size the game meets, with the art kept at odd scales and every stretched picture (felt,
// header, foundation area, stock place) cut by the redrawn areas: over a whole animated
// deal, and over a drag across the header that completes a run, which flies home over
// the foundation area. Only the felt may differ, by a few levels of its fine grain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "PlayScreenTestSupport.h"
#include "table/TableAutomation.h"

namespace spider::table {
namespace {

constexpr int FELT_GRAIN = 8;

// The largest difference of a colour channel between the frame on screen and a whole
// redraw of it, and where it is.
std::string worstAgainstAWholeRedraw(testing::PlayScreen& p, int& worst) {
  engine::Bitmap partial, whole;
  if (!p.backend.renderer().readFrame(partial)) return "no frame";
  p.engine.renderNow();
  if (!p.backend.renderer().readFrame(whole) || partial.rgba.size() != whole.rgba.size()) return "no whole frame";
  worst = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < whole.rgba.size(); i += 4)
    for (int k = 0; k < 3; ++k) {
      const int d = std::abs(int(whole.rgba[i + k]) - int(partial.rgba[i + k]));
      if (d > worst) worst = d, at = i / 4;
    }
  return "at " + std::to_string(at % std::size_t(whole.width)) + "," + std::to_string(at / std::size_t(whole.width));
}

const std::vector<std::pair<int, int>> SIZES = {{960, 640}, {800, 480}, {1280, 720},
                                                {1024, 768}, {2048, 1536}, {1280, 800}};

TEST(PartialRedraw, ADealBuiltUpFromPartialRedrawsMatchesAWholeRedraw) {
  for (const auto& [w, h] : SIZES) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    testing::PlayScreen p(w, h, 1, false);
    p.gameState.setRandomSeed(4);
    p.gameState.newGame(game::GameState::TYPE_EASY);
    p.show();
    p.run(2.5);
    p.tap(TableAutomation::stockPoint(*p.tableView));
    p.run(2.0);
    int worst = 0;
    const std::string where = worstAgainstAWholeRedraw(p, worst);
    EXPECT_LE(worst, FELT_GRAIN) << where;
  }
}

TEST(PartialRedraw, ARunDraggedOverTheHeaderAndFlownHomeMatchesAWholeRedraw) {
  using C = testing::Card;
  std::vector<C> run;
  for (std::uint32_t v = 13; v >= 2; --v) run.push_back({v, 2, true});
  for (const auto& [w, h] : SIZES) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    testing::PlayScreen p(w, h, 1, false);
    p.arrange({run, {{9, 2, false}, {1, 2, true}}, {{5, 2, true}}});
    p.show();
    p.run(2.5);
    // The ace goes up through the header and down onto the two.
    const auto ace = TableAutomation::cardPoint(*p.tableView, 1, 1);
    const auto drop = TableAutomation::dropPoint(*p.tableView, 0);
    ASSERT_TRUE(ace && drop);
    const cards::Point path[] = {*ace, {ace->x + w * 0.2, h * 0.02}, {drop->x, h * 0.02}, *drop};
    ++p.touchId;
    p.touch(engine::TouchPhase::Began, path[0]);
    for (int leg = 0; leg < 3; ++leg)
      for (int i = 1; i <= 8; ++i) {
        p.run(testing::TICK);
        const double k = i / 8.0;
        p.touch(engine::TouchPhase::Moved, {path[leg].x + (path[leg + 1].x - path[leg].x) * k,
                                            path[leg].y + (path[leg + 1].y - path[leg].y) * k});
      }
    p.touch(engine::TouchPhase::Ended, path[3]);
    p.run(6.0);
    ASSERT_EQ(p.gameState.columns()[0]->cards().size(), 0u) << "the run went home";
    int worst = 0;
    const std::string where = worstAgainstAWholeRedraw(p, worst);
    EXPECT_LE(worst, FELT_GRAIN) << where;
  }
}

}  // namespace
}  // namespace spider::table
