// SPDX-License-Identifier: MIT
// The SDL renderer's software shortcuts draw what a plain stretch would: a stretched
// picture reaching outside the target, a tinted opaque picture, and the felt (an opaque
// grey picture) sampled as it is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GreyReference.h"
#include "engine/Backend.h"
#include "platform/HeadlessBackend.h"

namespace spider::platform {
namespace {

using namespace spider::engine;

constexpr int W = 64, H = 16;

// Four opaque texels in a row: red, green, blue, white.
Bitmap stripes() {
  Bitmap b(4, 1);
  const std::uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  for (int x = 0; x < 4; ++x) {
    std::uint8_t* p = b.at(x, 0);
    p[0] = colours[x][0];
    p[1] = colours[x][1];
    p[2] = colours[x][2];
    p[3] = 255;
  }
  return b;
}

// One row of the frame as letters: r g b w for the stripes' colours, k for black, ? else.
std::string row(const Bitmap& frame, int y, Color tint = WHITE) {
  std::string out;
  for (int x = 0; x < frame.width; ++x) {
    const std::uint8_t* p = frame.at(x, y);
    auto is = [&](int r, int g, int b) {
      return p[0] == r * red(tint) / 255 && p[1] == g * green(tint) / 255 && p[2] == b * blue(tint) / 255;
    };
    out += is(255, 0, 0) ? 'r' : is(0, 255, 0) ? 'g' : is(0, 0, 255) ? 'b' : is(255, 255, 255) ? 'w' : p[0] + p[1] + p[2] == 0 ? 'k' : '?';
  }
  return out;
}

// The whole of a w x h picture drawn over [x, x + width) x [y, y + height).
DrawQuad pictureQuad(const NativeTexture* t, int w, int h, double x, double y, double width, double height,
                     Color tint = WHITE) {
  DrawQuad q;
  q.texture = t;
  q.textureId = 7;
  q.source = {0, 0, static_cast<double>(w), static_cast<double>(h)};
  q.corners[0] = {x, y};
  q.corners[1] = {x + width, y};
  q.corners[2] = {x, y + height};
  q.corners[3] = {x + width, y + height};
  for (Color& c : q.colors) c = tint;
  return q;
}

// Draws the stripes stretched over [x, x + width) x [0, H) (a negative width mirrors).
Bitmap drawStripes(double x, double width, Color tint = WHITE) {
  HeadlessBackend backend(W, H, 1);
  Renderer& r = backend.renderer();
  auto texture = r.createTexture(stripes());
  EXPECT_NE(texture, nullptr);
  DrawQuad q;
  q.texture = texture.get();
  q.textureId = 1;
  q.source = {0, 0, 4, 1};
  const double l = width < 0 ? x - width : x, rr = width < 0 ? x : x + width;
  q.corners[0] = {l, 0};
  q.corners[1] = {rr, 0};
  q.corners[2] = {l, H};
  q.corners[3] = {rr, H};
  for (Color& c : q.colors) c = tint;
  q.smoothing = false;
  r.beginFrame(BLACK);
  r.draw(q);
  r.endFrame();
  Bitmap frame;
  EXPECT_TRUE(r.readFrame(frame));
  return frame;
}

TEST(SdlRendererStretch, PartlyOutsideTheTargetDrawsTheVisibleTexelsInPlace) {
  struct Case {
    const char* name;
    double x, width;
    std::string want;
  };
  const std::string k16(16, 'k'), r16(16, 'r'), g16(16, 'g'), b16(16, 'b'), w16(16, 'w');
  const Case cases[] = {
      {"inside", 0, 64, r16 + g16 + b16 + w16},
      {"half out on the left", -32, 64, b16 + w16 + k16 + k16},
      {"half out on the right", 32, 64, k16 + k16 + r16 + g16},
      // Texels of 32 pixels: the middle two show.
      {"out on both sides", -32, 128, std::string(32, 'g') + std::string(32, 'b')},
      {"mirrored, half out on the left", -32, -64, g16 + r16 + k16 + k16},
      {"wholly outside", 64, 64, std::string(64, 'k')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap frame = drawStripes(c.x, c.width);
    EXPECT_EQ(row(frame, 0), c.want);
    EXPECT_EQ(row(frame, H - 1), c.want);
  }
}

TEST(SdlRendererStretch, ATintedOpaquePictureIsModulatedInsideAndPartlyOutside) {
  const Color tint = 0x4080FF;
  EXPECT_EQ(row(drawStripes(0, 64, tint), 3, tint), std::string(16, 'r') + std::string(16, 'g') + std::string(16, 'b') +
                                                          std::string(16, 'w'));
  EXPECT_EQ(row(drawStripes(-32, 64, tint), 3, tint), std::string(16, 'b') + std::string(16, 'w') + std::string(32, 'k'));
}

// Solid fills wait for what comes next: an opaque picture over them replaces them, but
// whatever they show around it, and fills drawn after it, must stay.
TEST(SdlRendererFills, AFillIsDroppedOnlyWhereAnOpaquePictureCoversIt) {
  struct Step {
    bool fill;  // else the stripes
    double x, width;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string want;
  };
  const std::string k16(16, 'k'), r16(16, 'r'), g16(16, 'g'), b16(16, 'b'), w16(16, 'w');
  const Case cases[] = {
      {"covered", {{true, 0, 64}, {false, 0, 64}}, r16 + g16 + b16 + w16},
      {"half covered", {{true, 0, 64}, {false, 32, 32}}, std::string(32, 'g') + "rrrrrrrrggggggggbbbbbbbbwwwwwwww"},
      {"fill after the picture", {{false, 0, 64}, {true, 0, 16}}, g16 + g16 + b16 + w16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessBackend backend(W, H, 1);
    Renderer& r = backend.renderer();
    auto texture = r.createTexture(stripes());
    r.beginFrame(BLACK);
    for (const Step& s : c.steps) {
      DrawQuad q;
      if (!s.fill) {
        q.texture = texture.get();
        q.textureId = 1;
        q.source = {0, 0, 4, 1};
        q.smoothing = false;
      }
      for (Color& col : q.colors) col = s.fill ? 0x00FF00 : WHITE;
      q.corners[0] = {s.x, 0};
      q.corners[1] = {s.x + s.width, 0};
      q.corners[2] = {s.x, H};
      q.corners[3] = {s.x + s.width, H};
      r.draw(q);
    }
    r.endFrame();
    Bitmap frame;
    ASSERT_TRUE(r.readFrame(frame));
    EXPECT_EQ(row(frame, H / 2), c.want);
  }
}

// A picture with an opaque middle is drawn as a copy of the middle and blends of its
// edges: every pixel must come out as one blend of the whole would give.
TEST(SdlRendererBlend, APictureWithAnOpaqueMiddleBlendsOnlyItsEdges) {
  Bitmap card(8, 8);
  card.fill(200, 0, 0, 255);
  card.at(0, 0)[3] = 0;    // a transparent corner
  card.at(7, 0)[3] = 0;
  card.at(7, 7)[3] = 128;  // a half-transparent one
  card.at(3, 4)[1] = 90;   // a mark in the middle
  HeadlessBackend backend(W, H, 1);
  Renderer& r = backend.renderer();
  auto texture = r.createTexture(card);
  ASSERT_NE(texture, nullptr);
  r.beginFrame(0x0000FF);
  r.draw(pictureQuad(texture.get(), 8, 8, 4, 4, 8, 8));
  r.endFrame();
  Bitmap frame;
  ASSERT_TRUE(r.readFrame(frame));
  struct Probe {
    int x, y, red, green, blue;
  };
  const Probe probes[] = {
      {4, 4, 0, 0, 255},       // transparent corner: the clear colour
      {11, 4, 0, 0, 255},      // the other one
      {5, 4, 200, 0, 0},       // top edge
      {4, 8, 200, 0, 0},       // left edge of the middle
      {7, 8, 200, 90, 0},      // the mark, in the copied middle
      {11, 11, 100, 0, 127},   // half-transparent corner
      {3, 3, 0, 0, 255},       // outside
      {12, 12, 0, 0, 255},
  };
  for (const Probe& p : probes) {
    const std::uint8_t* px = frame.at(p.x, p.y);
    EXPECT_NEAR(px[0], p.red, 2) << p.x << "," << p.y;
    EXPECT_NEAR(px[1], p.green, 2) << p.x << "," << p.y;
    EXPECT_NEAR(px[2], p.blue, 2) << p.x << "," << p.y;
  }
}

// An opaque grey picture with a fine grain, as the felt is.
Bitmap feltPicture(int w, int h) {
  Bitmap b(w, h);
  std::uint32_t seed = 99;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      const auto g = static_cast<std::uint8_t>(seed >> 23);
      std::uint8_t* p = b.at(x, y);
      p[0] = p[1] = p[2] = g;
      p[3] = 255;
    }
  return b;
}

// The felt as a grey copy at the drawn size gave it: each pixel the bilinear sample of
// its own place, tinted by channel.
TEST(SdlRendererFelt, DrawnOnTheFlyItIsTheGreyCopysPixelsAtRestSlidingAndTinted) {
  constexpr int FW = 96, FH = 64, PW = 37, PH = 23;
  const Bitmap picture = feltPicture(PW, PH);
  std::vector<std::uint8_t> plane(static_cast<std::size_t>(PW * PH));
  for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = picture.rgba[i * 4];
  const std::vector<std::uint8_t> copy = wholeStretch(plane, PW, PH, {0, 0, PW, PH}, true, FW, FH);
  struct Case {
    const char* name;
    int x, y;
    Color tint;
  };
  const Case cases[] = {
      {"at rest, green", 0, 0, 0x2E6B3F},
      {"at rest, untinted", 0, 0, WHITE},
      {"sliding in from the right", 53, 0, 0x4080FF},
      {"sliding out to the left", -61, 0, 0xC03020},
      {"coming up from below", 0, 29, 0x2E6B3F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessBackend backend(FW, FH, 1);
    Renderer& r = backend.renderer();
    auto texture = r.createTexture(picture);
    ASSERT_NE(texture, nullptr);
    r.beginFrame(BLACK);
    r.draw(pictureQuad(texture.get(), PW, PH, c.x, c.y, FW, FH, c.tint));
    r.endFrame();
    EXPECT_EQ(texture->bytes(), static_cast<std::size_t>(PW * PH)) << "only the grey plane is held";
    Bitmap frame;
    ASSERT_TRUE(r.readFrame(frame));
    int bad = 0;
    for (int y = 0; y < FH; ++y)
      for (int x = 0; x < FW; ++x) {
        const int u = x - c.x, v = y - c.y;
        const bool inside = u >= 0 && u < FW && v >= 0 && v < FH;
        const int g = inside ? copy[static_cast<std::size_t>(v * FW + u)] : 0;
        const std::uint8_t* p = frame.at(x, y);
        const int want[3] = {inside ? g * red(c.tint) / 255 : 0, inside ? g * green(c.tint) / 255 : 0,
                             inside ? g * blue(c.tint) / 255 : 0};
        if ((p[0] != want[0] || p[1] != want[1] || p[2] != want[2]) && bad++ < 3)
          ADD_FAILURE() << "at " << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2])
                        << " instead of " << want[0] << " " << want[1] << " " << want[2];
      }
  }
}

// A redraw clipped to a damaged area of a magenta frame draws there the pixels of the
// whole draw, and nothing outside it, at rest and partly off-screen.
TEST(SdlRendererFelt, AClippedRedrawMeetsTheWholeDraw) {
  constexpr int FW = 96, FH = 64, PW = 37, PH = 23;
  const Bitmap picture = feltPicture(PW, PH);
  const Rect clips[] = {{13, 7, 29, 31}, {0, 0, 1, FH}, {FW - 17, FH - 5, 17, 5}, {40.5, 20.25, 10.5, 9.5}};
  for (int x : {0, -45}) {
    HeadlessBackend backend(FW, FH, 1);
    Renderer& r = backend.renderer();
    auto texture = r.createTexture(picture);
    const DrawQuad q = pictureQuad(texture.get(), PW, PH, x, 0, FW, FH, 0x2E6B3F);
    r.beginFrame(BLACK);
    r.draw(q);
    r.endFrame();
    Bitmap wholeFrame;
    ASSERT_TRUE(r.readFrame(wholeFrame));
    for (const Rect& clip : clips) {
      SCOPED_TRACE("felt at " + std::to_string(x) + ", clip at " + std::to_string(clip.x) + "," + std::to_string(clip.y));
      r.beginFrame(0xFF00FF);
      r.endFrame();
      r.setClip(&clip);
      r.beginFrame(BLACK);
      r.draw(q);
      r.endFrame();
      r.setClip(nullptr);
      Bitmap redrawn;
      ASSERT_TRUE(r.readFrame(redrawn));
      const int l = static_cast<int>(std::floor(clip.x)), t = static_cast<int>(std::floor(clip.y));
      const int rr = static_cast<int>(std::ceil(clip.right())), b = static_cast<int>(std::ceil(clip.bottom()));
      int bad = 0;
      for (int y = 0; y < FH; ++y)
        for (int xx = 0; xx < FW; ++xx) {
          const bool in = xx >= l && xx < rr && y >= t && y < b;
          const std::uint8_t* p = redrawn.at(xx, y);
          const std::uint8_t* want = wholeFrame.at(xx, y);
          const bool ok = in ? p[0] == want[0] && p[1] == want[1] && p[2] == want[2]
                             : p[0] == 255 && p[1] == 0 && p[2] == 255;
          if (!ok && bad++ < 3) ADD_FAILURE() << (in ? "inside" : "outside") << " the clip at " << xx << "," << y;
        }
    }
  }
}

// Draws the felt's sampling cannot do get a texture made from the grey plane; a restore
// after a lost context brings the new greys.
TEST(SdlRendererFelt, AFlippedOrTranslucentGreyPictureAndARestoreDrawItsGreys) {
  Bitmap two(2, 1);
  const std::uint8_t greys[2] = {50, 200};
  for (int x = 0; x < 2; ++x) {
    std::uint8_t* p = two.at(x, 0);
    p[0] = p[1] = p[2] = greys[x];
    p[3] = 255;
  }
  HeadlessBackend backend(W, H, 1);
  Renderer& r = backend.renderer();
  auto texture = r.createTexture(two);
  ASSERT_NE(texture, nullptr);
  const auto drawn = [&](bool mirrored, double alpha) {
    DrawQuad q = pictureQuad(texture.get(), 2, 1, mirrored ? W : 0, 0, mirrored ? -W : W, H, WHITE);
    q.smoothing = false;
    q.alpha = alpha;
    r.beginFrame(BLACK);
    r.draw(q);
    r.endFrame();
    Bitmap frame;
    EXPECT_TRUE(r.readFrame(frame));
    return std::pair<int, int>{frame.at(2, H / 2)[1], frame.at(W - 3, H / 2)[1]};
  };
  EXPECT_EQ(drawn(false, 1), (std::pair<int, int>{50, 200}));
  EXPECT_EQ(texture->bytes(), 2u);
  EXPECT_EQ(drawn(true, 1), (std::pair<int, int>{200, 50}));
  EXPECT_EQ(texture->bytes(), 2u + 2 * 4) << "the flipped draw made a texture";
  const auto half = drawn(false, 0.5);
  EXPECT_NEAR(half.first, 25, 2);
  EXPECT_NEAR(half.second, 100, 2);
  for (int x = 0; x < 2; ++x) two.at(x, 0)[0] = two.at(x, 0)[1] = two.at(x, 0)[2] = static_cast<std::uint8_t>(120 + x);
  ASSERT_TRUE(r.updateTexture(*texture, two));
  EXPECT_EQ(texture->bytes(), 2u) << "the restore let go of the made texture";
  EXPECT_EQ(drawn(false, 1), (std::pair<int, int>{120, 121}));
  EXPECT_EQ(drawn(true, 1), (std::pair<int, int>{121, 120}));
}

// A card's soft outline leaves no row or column of it opaque, yet its middle is: that is
// copied. A hole in a middle is blended with the rest (no middle is copied over it).
TEST(SdlRendererBlend, ASoftOutlineLeavesAMiddleAndAHoleIsNeverCopied) {
  struct Case {
    const char* name;
    bool hole;
  };
  for (const Case& c : {Case{"soft outline", false}, Case{"soft outline and a hole", true}}) {
    SCOPED_TRACE(c.name);
    Bitmap card(10, 10);
    card.fill(200, 0, 0, 255);
    for (int i = 0; i < 10; ++i)
      for (std::uint8_t* p : {card.at(i, 0), card.at(i, 9), card.at(0, i), card.at(9, i)}) p[3] = 128;
    if (c.hole) card.at(5, 5)[3] = 0;
    for (bool indexed : {false, true}) {
      SCOPED_TRACE(indexed ? "in a palette" : "in RGBA");
      HeadlessBackend backend(W, H, 1);
      Renderer& r = backend.renderer();
      auto texture = indexed ? r.createIndexedTexture(card) : r.createTexture(card);
      ASSERT_NE(texture, nullptr);
      r.beginFrame(0x0000FF);
      r.draw(pictureQuad(texture.get(), 10, 10, 3, 3, 10, 10));
      r.endFrame();
      Bitmap frame;
      ASSERT_TRUE(r.readFrame(frame));
      const std::uint8_t* middle = frame.at(6, 6);
      EXPECT_EQ(middle[0], 200);
      EXPECT_EQ(middle[2], 0);
      const std::uint8_t* edge = frame.at(3, 8);
      EXPECT_NEAR(edge[0], 100, 2);
      EXPECT_NEAR(edge[2], 127, 2);
      const std::uint8_t* hole = frame.at(8, 8);
      EXPECT_EQ(hole[0], c.hole ? 0 : 200) << "the hole shows what is under it";
      EXPECT_EQ(hole[2], c.hole ? 255 : 0);
    }
  }
}

}  // namespace
}  // namespace spider::platform
