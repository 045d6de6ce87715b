// SPDX-License-Identifier: MIT
// The quantiser that keeps flat art in a palette: the four suits' face pages and the backs
// at the scales the game keeps them stay close to their RGBA pixels and keep every opaque
// and every transparent texel so; few colours are kept exactly; classes of alpha never mix.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AtlasPages.h"
#include "platform/IndexedPicture.h"

namespace spider::platform {
namespace {

using engine::Bitmap;

// What a viewer sees of a texel: colour weighted by alpha, and the alpha.
double seen(const std::uint8_t* p, int k) { return k == 3 ? p[3] : p[k] * (p[3] / 255.0); }

// Over a rectangle of the two pictures (all of them when empty).
double psnrOf(const Bitmap& a, const Bitmap& b, engine::Rect part = {}) {
  if (part.width <= 0) part = {0, 0, static_cast<double>(a.width), static_cast<double>(a.height)};
  double sum = 0;
  for (int y = static_cast<int>(part.y); y < static_cast<int>(part.bottom()); ++y)
    for (int x = static_cast<int>(part.x); x < static_cast<int>(part.right()); ++x)
      for (int k = 0; k < 4; ++k) {
        const double d = seen(a.at(x, y), k) - seen(b.at(x, y), k);
        sum += d * d;
      }
  const double mse = sum / (part.width * part.height * 4);
  return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
}

TEST(IndexedPicture, CardPagesStayCloseAndKeepTheirOpaqueAndClearTexels) {
  for (const char* atlas : {"cards_hearts", "cards_spades", "cards_diamonds", "cards_clubs", "card_backs"})
    for (double scale : {1.0, 1.31}) {
      SCOPED_TRACE(std::string(atlas) + " at " + std::to_string(scale));
      const testing::AtlasPage cards = testing::atlasPage(atlas, scale);
      EXPECT_TRUE(cards.indexed) << "the cards are marked as flat art";
      const Bitmap& page = cards.pixels;
      ASSERT_FALSE(page.isEmpty());
      IndexedPicture picture;
      ASSERT_TRUE(picture.quantise(page));
      EXPECT_LE(picture.colours(), 256);
      EXPECT_EQ(picture.bytes(), page.rgba.size() / 4 + 256 * 4);
      const Bitmap back = picture.toBitmap();
      ASSERT_EQ(back.rgba.size(), page.rgba.size());
      const double psnr = psnrOf(page, back);
      EXPECT_GE(psnr, 44.0);
      // Each card too, a rare back among common ones as much as any.
      for (const auto& [name, place] : cards.regions) EXPECT_GE(psnrOf(page, back, place), 44.0) << name;
      EXPECT_NEAR(picture.psnr(), psnr, 0.05);  // what the renderer judges a page by
      std::size_t opaque = 0, clear = 0, wrong = 0;
      for (std::size_t i = 3; i < page.rgba.size(); i += 4) {
        opaque += page.rgba[i] == 255;
        clear += page.rgba[i] == 0;
        wrong += (page.rgba[i] == 255) != (back.rgba[i] == 255) || (page.rgba[i] == 0) != (back.rgba[i] == 0);
      }
      EXPECT_GT(opaque, 0u);
      EXPECT_GT(clear, 0u);
      EXPECT_EQ(wrong, 0u);
    }
}

// A picture whose every texel has a colour of its own, in rows of the three alpha classes.
Bitmap manyColours(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = b.at(x, y);
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y * 7);
      p[2] = static_cast<std::uint8_t>(x ^ y);
      p[3] = y % 3 == 0 ? 0 : y % 3 == 1 ? 255 : static_cast<std::uint8_t>(1 + (x + y) % 254);
    }
  return b;
}

TEST(IndexedPicture, FewColoursAreKeptExactlyAndManyAreRefused) {
  Bitmap few(40, 30);
  for (int y = 0; y < few.height; ++y)
    for (int x = 0; x < few.width; ++x) {
      std::uint8_t* p = few.at(x, y);
      const int c = (x * 3 + y * 11) % 256;  // 256 colours exactly
      p[0] = static_cast<std::uint8_t>(c);
      p[1] = static_cast<std::uint8_t>(255 - c);
      p[2] = 9;
      p[3] = static_cast<std::uint8_t>(c % 2 ? 255 : c);
    }
  IndexedPicture exact;
  ASSERT_TRUE(exact.quantise(few));
  EXPECT_EQ(exact.colours(), 256);
  EXPECT_EQ(exact.toBitmap().rgba, few.rgba);
  EXPECT_TRUE(std::isinf(exact.psnr()));

  IndexedPicture picture;
  EXPECT_FALSE(picture.quantise(Bitmap()));
  // More distinct colours than flat art has: refused, and left empty.
  Bitmap noisy(300, 300);
  for (std::size_t i = 0; i < noisy.rgba.size(); i += 4) {
    const std::size_t n = i / 4;
    noisy.rgba[i] = static_cast<std::uint8_t>(n);
    noisy.rgba[i + 1] = static_cast<std::uint8_t>(n >> 8);
    noisy.rgba[i + 2] = static_cast<std::uint8_t>(n >> 16);
    noisy.rgba[i + 3] = 255;
  }
  EXPECT_FALSE(picture.quantise(noisy));
  EXPECT_TRUE(picture.isEmpty());
}

TEST(IndexedPicture, AlphaClassesNeverMixWhenQuantised) {
  const Bitmap many = manyColours(256, 60);
  IndexedPicture picture;
  ASSERT_TRUE(picture.quantise(many));
  EXPECT_EQ(picture.colours(), 256);
  const Bitmap back = picture.toBitmap();
  for (std::size_t i = 3; i < many.rgba.size(); i += 4) {
    ASSERT_EQ(many.rgba[i] == 0, back.rgba[i] == 0) << i / 4;
    ASSERT_EQ(many.rgba[i] == 255, back.rgba[i] == 255) << i / 4;
  }
  // Noise of 15000 colours in 256: far from exact, but the mean error stays bounded.
  EXPECT_GT(psnrOf(many, back), 25.0);
}

}  // namespace
}  // namespace spider::platform
