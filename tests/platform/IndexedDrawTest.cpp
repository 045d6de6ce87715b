// SPDX-License-Identifier: MIT
// A face page kept in a palette draws in software the very pixels its quantised RGBA page
// draws: texel for pixel (opaque middle, blended edges, tinted, fading, partly off the
// frame), stretched, mirrored and rotated (through the scratch of the drawn part), and in
// clipped partial redraws that meet the whole. And it survives a lost context and a new
// renderer (the headless stage resized), through the engine's own page-in.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AtlasPages.h"
#include "engine/AssetManager.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "platform/HeadlessBackend.h"
#include "platform/IndexedPicture.h"

namespace spider::platform {
namespace {

using namespace spider::engine;

constexpr int W = 320, H = 240;
constexpr double CARD_SCALE = 1.31;
constexpr Color SELECTED = 0xF2D554;

// An opaque background of many colours, so that every blended edge shows what it mixes.
Bitmap backdrop() {
  Bitmap b(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      std::uint8_t* p = b.at(x, y);
      p[0] = static_cast<std::uint8_t>(x * 255 / W);
      p[1] = static_cast<std::uint8_t>((x ^ y) * 3);
      p[2] = static_cast<std::uint8_t>(y * 255 / H);
      p[3] = 255;
    }
  return b;
}

// Where and how a card is drawn: its corners (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right of its picture), colour and alpha.
struct Placement {
  const char* name;
  Point corners[4];
  Color color = WHITE;
  double alpha = 1;
  int frames = 1;  // a stretch drawn in two frames is drawn from a copy the second time
};

Placement upright(const char* name, double x, double y, double w, double h, Color color = WHITE, double alpha = 1) {
  Placement p{name, {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}}, color, alpha};
  return p;
}

Placement rotated(const char* name, double cx, double cy, double w, double h, double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
  const auto at = [&](double dx, double dy) { return Point{cx + dx * c - dy * s, cy + dx * s + dy * c}; };
  return {name, {at(-w / 2, -h / 2), at(w / 2, -h / 2), at(-w / 2, h / 2), at(w / 2, h / 2)}};
}

// Draws the backdrop and then the card onto a renderer's frame, optionally clipped.
class Table {
 public:
  Table(const Bitmap& card, bool indexed) : _backend(W, H, 1) {
    Renderer& r = _backend.renderer();
    _backdrop = r.createTexture(backdrop());
    _card = indexed ? r.createIndexedTexture(card) : r.createTexture(card);
  }
  Renderer& renderer() { return _backend.renderer(); }
  const NativeTexture* card() const { return _card.get(); }
  void draw(const Rect& source, const Placement& p, const Rect* clip = nullptr) {
    Renderer& r = renderer();
    r.setClip(clip);
    r.beginFrame(BLACK);
    DrawQuad back;
    back.texture = _backdrop.get();
    back.textureId = 1;
    back.source = {0, 0, W, H};
    back.corners[0] = {0, 0};
    back.corners[1] = {W, 0};
    back.corners[2] = {0, H};
    back.corners[3] = {W, H};
    r.draw(back);
    DrawQuad q;
    q.texture = _card.get();
    q.textureId = 2;
    q.source = source;
    for (int i = 0; i < 4; ++i) q.corners[i] = p.corners[i];
    for (Color& c : q.colors) c = p.color;
    q.alpha = p.alpha;
    const bool upright = p.corners[0].y == p.corners[1].y && p.corners[0].x == p.corners[2].x;
    q.axisAligned = upright;
    r.draw(q);
    r.endFrame();
    r.setClip(nullptr);
  }
  Bitmap frame() {
    Bitmap out;
    EXPECT_TRUE(renderer().readFrame(out));
    return out;
  }

 private:
  HeadlessBackend _backend;
  std::unique_ptr<NativeTexture> _backdrop, _card;
};

// How many pixels differ in colour, and the first of them.
std::string difference(const Bitmap& a, const Bitmap& b, int& count) {
  count = 0;
  std::string first;
  if (a.rgba.size() != b.rgba.size()) {
    count = -1;
    return "sizes differ";
  }
  for (std::size_t i = 0; i < a.rgba.size(); i += 4)
    if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) {
      if (count++ == 0) {
        const std::size_t n = i / 4;
        first = "first at " + std::to_string(n % static_cast<std::size_t>(a.width)) + "," +
                std::to_string(n / static_cast<std::size_t>(a.width)) + ": " + std::to_string(a.rgba[i]) + " " +
                std::to_string(a.rgba[i + 1]) + " " + std::to_string(a.rgba[i + 2]) + " against " +
                std::to_string(b.rgba[i]) + " " + std::to_string(b.rgba[i + 1]) + " " + std::to_string(b.rgba[i + 2]);
      }
    }
  return first;
}

class IndexedDraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    page = new testing::AtlasPage(testing::atlasPage("cards_hearts", CARD_SCALE));
    quantised = new Bitmap();
    IndexedPicture picture;
    if (picture.quantise(page->pixels)) *quantised = picture.toBitmap();
  }
  static void TearDownTestSuite() {
    delete page;
    delete quantised;
  }
  static testing::AtlasPage* page;
  static Bitmap* quantised;
};
testing::AtlasPage* IndexedDraw::page = nullptr;
Bitmap* IndexedDraw::quantised = nullptr;

TEST_F(IndexedDraw, DrawsWhatTheQuantisedRgbaPageDraws) {
  ASSERT_FALSE(quantised->isEmpty());
  const Rect king = page->regions.at("card_hearts_k");
  const double w = king.width, h = king.height;
  const Placement placements[] = {
      upright("at rest", 40, 30, w, h),
      upright("within half a pixel of whole pixels", 40.3, 29.6, w + 0.2, h - 0.3),
      upright("selected", 40, 30, w, h, SELECTED),
      upright("fading", 40, 30, w, h, WHITE, 0.5),
      upright("selected and fading", 40, 30, w, h, SELECTED, 0.3),
      upright("off the top left", -30, -41, w, h),
      upright("off the bottom right", W - 50, H - 60, w, h),
      upright("turning over", 40 + w * 0.3, 30, w * 0.4, h),
      upright("turning over, selected", 40 + w * 0.3, 30, w * 0.4, h, SELECTED),
      upright("mirrored", 40 + w, 30, -w, h),
      upright("grown", 10, 5, w * 1.5, h * 1.4),
      rotated("rotated", 150, 120, w, h, 20),
  };
  for (Placement p : placements)
    for (int frames : {1, 2}) {
      p.frames = frames;
      SCOPED_TRACE(std::string(p.name) + ", " + std::to_string(frames) + " frames");
      Table indexed(page->pixels, true), rgba(*quantised, false);
      for (int f = 0; f < frames; ++f) {
        indexed.draw(king, p);
        rgba.draw(king, p);
      }
      int count = 0;
      const std::string where = difference(indexed.frame(), rgba.frame(), count);
      EXPECT_EQ(count, 0) << where;
    }
}

TEST_F(IndexedDraw, AClippedRedrawMeetsTheWhole) {
  ASSERT_FALSE(quantised->isEmpty());
  const Rect queen = page->regions.at("card_hearts_q");
  const double w = queen.width, h = queen.height;
  const Placement before = upright("before", 20, 20, w, h), after = upright("after", 60, 45, w, h);
  // Bands across the card that cut its rounded corners, its edges and its middle.
  const std::vector<Rect> bands = {{0, 0, W, 48}, {0, 48, W, 3}, {0, 51, 61, 120}, {61, 51, W - 61, 120},
                                   {0, 171, W, H - 171}};
  for (bool indexed : {true, false}) {
    SCOPED_TRACE(indexed ? "in a palette" : "in RGBA");
    Table whole(indexed ? page->pixels : *quantised, indexed), parts(indexed ? page->pixels : *quantised, indexed);
    whole.draw(queen, after);
    parts.draw(queen, before);
    for (const Rect& band : bands) parts.draw(queen, after, &band);
    int count = 0;
    const std::string where = difference(parts.frame(), whole.frame(), count);
    EXPECT_EQ(count, 0) << where;
  }
}

TEST_F(IndexedDraw, HoldsAQuarterOfTheRgbaBytesOnlyInSoftware) {
  Table table(page->pixels, true);
  ASSERT_NE(table.card(), nullptr);
  const std::size_t texels = page->pixels.rgba.size() / 4;
  EXPECT_EQ(table.card()->bytes(), texels + 256 * 4);
  Table plain(page->pixels, false);
  EXPECT_EQ(plain.card()->bytes(), texels * 4) << "RGBA: four bytes a texel";
  // Pixels no palette keeps faithfully stay in RGBA, whatever they are marked as.
  Bitmap noisy(300, 300);
  for (std::size_t i = 0; i < noisy.rgba.size(); i += 4) {
    noisy.rgba[i] = static_cast<std::uint8_t>(i / 4);
    noisy.rgba[i + 1] = static_cast<std::uint8_t>(i / 1024);
    noisy.rgba[i + 2] = static_cast<std::uint8_t>(i / 262144);
    noisy.rgba[i + 3] = 255;
  }
  HeadlessBackend backend(W, H, 1);
  auto texture = backend.renderer().createIndexedTexture(noisy);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->bytes(), noisy.rgba.size()) << "kept in RGBA";
}

// The engine pages the hearts in through the renderer's palette; a lost context and a
// new renderer of the same size (the stage resized to its own size) bring back the same
// frame, stretched and rotated cards included.
TEST(IndexedTextures, ComeBackAfterALostContextAndOnANewRenderer) {
  HeadlessBackend backend(W, H, 1);
  Engine engine(backend);
  AssetManager assets(engine, SPIDER_ASSETS, CARD_SCALE);
  assets.setAtlasFilter({"cards_hearts"});
  assets.setAtlasScale("cards_hearts", CARD_SCALE);
  assets.enqueue("textures");
  assets.loadQueueNow();
  ASSERT_TRUE(assets.hasTexture("card_hearts_k"));
  engine.stage().add(std::make_unique<Quad>(W, H, 0x336633));
  auto* rest = engine.stage().add(std::make_unique<Image>(assets.getTexture("card_hearts_k")));
  rest->setPosition(10, 10);
  auto* turning = engine.stage().add(std::make_unique<Image>(assets.getTexture("card_hearts_q")));
  turning->setPosition(130, 10);
  turning->setScaleX(0.45);
  auto* tilted = engine.stage().add(std::make_unique<Image>(assets.getTexture("card_hearts_j")));
  tilted->setPosition(220, 90);
  tilted->setRotation(0.4);
  const auto frame = [&engine] {
    engine.renderNow();
    Bitmap out;
    EXPECT_TRUE(engine.backend().renderer().readFrame(out));
    return out;
  };
  const Bitmap before = frame();
  const auto& texture = *rest->texture().texture;
  ASSERT_TRUE(texture.isIndexed());
  EXPECT_EQ(engine.graphics().liveTextureBytes(), texture.pixelBytes() / 4 + 256 * 4);
  int count = 0;
  backend.simulateContextLoss();
  backend.pollEvents(engine);
  std::string where = difference(frame(), before, count);
  EXPECT_EQ(count, 0) << "after a lost context: " << where;
  ASSERT_TRUE(backend.resize(W, H));
  backend.pollEvents(engine);
  where = difference(frame(), before, count);
  EXPECT_EQ(count, 0) << "on a new renderer: " << where;
}

}  // namespace
}  // namespace spider::platform
