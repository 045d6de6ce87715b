// SPDX-License-Identifier: MIT
// The play screen at the sizes the game meets (phones, tablets, 2x art, an odd window):
// piles inside the stage and clear of each other and of the banner corner, and the frame
// compared with a stored reference picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PlayScreenTestSupport.h"
#include "engine/Quad.h"

namespace spider::table {
namespace {

struct Size {
  int width, height;
  bool tablet;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height << (s.tablet ? " tablet" : " phone"); }

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool inside(const engine::Rect& r, double w, double h) {
  // Art is drawn at whole pixels, so an edge may pass the exact size by a fraction.
  return r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 && r.y + r.height <= h + 1;
}

// Compared in blocks of 4 x 4 pixels, so that resampling rounding (a card edge a pixel
// over between builds) does not count, while a card out of place or a wrong colour does:
// the mean difference per channel, and the share of blocks that differ clearly.
std::pair<double, double> difference(const engine::Bitmap& a, const engine::Bitmap& b) {
  constexpr int BLOCK = 4;
  double sum = 0;
  std::size_t clear = 0, blocks = 0;
  for (int by = 0; by + BLOCK <= a.height; by += BLOCK) {
    for (int bx = 0; bx + BLOCK <= a.width; bx += BLOCK) {
      double worst = 0;
      for (int c = 0; c < 3; ++c) {
        double sa = 0, sb = 0;
        for (int y = by; y < by + BLOCK; ++y)
          for (int x = bx; x < bx + BLOCK; ++x) {
            sa += a.at(x, y)[c];
            sb += b.at(x, y)[c];
          }
        const double d = std::abs(sa - sb) / (BLOCK * BLOCK);
        sum += d;
        worst = std::max(worst, d);
      }
      if (worst > 24) ++clear;
      ++blocks;
    }
  }
  return {sum / (3.0 * static_cast<double>(blocks)), static_cast<double>(clear) / static_cast<double>(blocks)};
}

class TableShots : public ::testing::TestWithParam<Size> {};

TEST_P(TableShots, LaidOutClearOfTheBannerAndLikeTheReference) {
  const Size size = GetParam();
  testing::PlayScreen p(size.width, size.height, 1, size.tablet);
  p.gameState.setRandomSeed(4);
  p.gameState.newGame(game::GameState::TYPE_NORMAL);
  p.show();
  p.run(2.5);
  ASSERT_TRUE(p.everyCardAtRest());
  p.tap(TableAutomation::stockPoint(*p.tableView));
  p.run(1.5);
  p.tap(p.onCard(3, p.gameState.columns()[3]->size() - 1));  // a highlighted card

  const GameTableView& t = *p.tableView;
  const TableLayout& l = t.layout();
  const double W = size.width, H = size.height;
  ASSERT_NE(t.overlay(), nullptr);
  const engine::Rect overlay = t.overlay()->getBounds(nullptr);
  EXPECT_NEAR(overlay.x + overlay.width, W, 0.01);
  EXPECT_NEAR(overlay.y + overlay.height, H, 0.01);
  std::vector<std::pair<std::string, engine::Rect>> places;
  places.push_back({"stock", t.stockPlaceRect()});
  for (std::size_t i = 0; i < t.columns().size(); ++i)
    places.push_back({"column " + std::to_string(i), t.columns()[i]->getArea()});
  for (std::size_t i = 0; i < t.foundations().size(); ++i)
    places.push_back({"foundation " + std::to_string(i), t.foundations()[i]->getArea()});
  for (const auto& [name, r] : places) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(inside(r, W, H)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    EXPECT_FALSE(overlaps(r, overlay));
  }
  for (std::size_t i = 0; i + 1 < t.columns().size(); ++i)
    EXPECT_FALSE(overlaps(t.columns()[i]->getArea(), t.columns()[i + 1]->getArea()));
  EXPECT_FALSE(overlaps(t.stockPlaceRect(), t.foundations().back()->getArea()));
  EXPECT_LE(l.columnsTop() + l.columnMaxHeight(), l.bottomRowY() + 0.01);

  p.engine.renderNow();
  engine::Bitmap frame;
  ASSERT_TRUE(p.backend.renderer().readFrame(frame));
  ASSERT_EQ(frame.width, size.width);
  const std::string name = "play_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
  std::filesystem::create_directories(SPIDER_TEST_SHOT_DIR);
  std::string error;
  ASSERT_TRUE(p.backend.writePng(frame, std::string(SPIDER_TEST_SHOT_DIR) + "/" + name, error)) << error;

  engine::Bitmap reference;
  const std::string referencePath = std::string(SPIDER_TEST_REFERENCE_DIR) + "/" + name;
  ASSERT_TRUE(p.backend.decodeImage(referencePath, reference, error))
      << "no reference " << referencePath << " (" << error << "); look at the shot and copy it there";
  ASSERT_EQ(reference.width, frame.width);
  ASSERT_EQ(reference.height, frame.height);
  const auto [mean, share] = difference(frame, reference);
  EXPECT_LT(mean, 1.5);
  EXPECT_LT(share, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TableShots,
                         ::testing::Values(Size{800, 480, false}, Size{1280, 720, false}, Size{1024, 768, true},
                                           Size{2048, 1536, true}, Size{1100, 560, false}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace spider::table
