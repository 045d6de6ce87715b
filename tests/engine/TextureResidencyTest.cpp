// SPDX-License-Identifier: MIT
// Atlas pixels on real PNG files and the headless renderer: read lazily, let go when no
// drawn frame used them for a while, paged in again right, broken art as a stand-in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/Trace.h"
#include "engine/AssetManager.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"

namespace spider::engine {
namespace {

namespace fs = std::filesystem;
using platform::HeadlessBackend;

// Scene::play counts in these steps, so play(FRAME) is exactly one frame.
constexpr double FRAME = 1.0 / 60;
constexpr int SIDE_W = 256, SIDE_H = 128;  // 128 KB of pixels: above the eviction floor
// Four bytes a pixel: 256 x 128 x 4 = 131072, the size of one atlas at scale 1.
constexpr std::size_t ATLAS_BYTES = SIDE_W * SIDE_H * 4;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
const Rgb RED{200, 0, 0}, GREEN{0, 200, 0}, MAGENTA{255, 0, 255};

// Lets a failed comparison print the colours as numbers.
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << c.r << "," << c.g << "," << c.b; }

// Owns a directory on disk and deletes it at the end. The process id and the object's own address
// keep test runs side by side, and two of these alive at once, from sharing a path. It is not
// meant to be copied, since the first copy destroyed would delete the directory for both.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("spider_residency_test_" + std::to_string(::getpid()) + "_" +
                                               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

Bitmap solid(int w, int h, Rgb c) {
  Bitmap b(w, h);
  b.fill(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b), 255);
  return b;
}

constexpr const char* CORNER_BOX = R"({"x": 0, "y": 0, "w": 64, "h": 64})";

// textures/1x/<stem>.png, one solid colour, with one region "<stem>_box" of 64 x 64 at the
// corner; two more regions fill the rest of the page, so it is kept as it is.
std::string writeAtlas(Backend& backend, const fs::path& root, const std::string& stem, Rgb colour,
                       const std::string& box = CORNER_BOX) {
  const fs::path dir = root / "textures" / "1x";
  fs::create_directories(dir);
  const std::string png = (dir / (stem + ".png")).string();
  std::string error;
  EXPECT_TRUE(backend.writePng(solid(SIDE_W, SIDE_H, colour), png, error)) << error;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything loads it. With the default box the three regions cover 64 x 64 + 192 x 64 +
  // 256 x 64 = 32768 pixels, the whole page. Any other box text is written as the sole region.
  std::ofstream(dir / (stem + ".json")) << R"({"scale": 1, "image": ")" << stem << R"(.png", "regions": {")" << stem
                                        << R"(_box": )" << box
                                        << (box == CORNER_BOX ? ", \"" + stem + R"(_right": {"x": 64, "y": 0, "w": 192, "h": 64}, ")" +
                                                                    stem + R"(_below": {"x": 0, "y": 64, "w": 256, "h": 64})"
                                                              : std::string())
                                        << "}}";
  return png;
}

// Reads the colour last drawn at a point given in stage units, so a frame must have been drawn
// before. Alpha is left out.
Rgb pixelAt(Engine& engine, double x, double y) {
  Bitmap frame;
  EXPECT_TRUE(engine.backend().renderer().readFrame(frame));
  const double s = engine.contentScale();
  const std::uint8_t* p = frame.at(static_cast<int>(x * s), static_cast<int>(y * s));
  return {p[0], p[1], p[2]};
}

// Moves on by one character after a match, so overlapping matches are counted too.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Two atlases shown as images, and a small square that moves every frame so that frames
// keep being drawn (as cards do during play) while only a little is redrawn.
struct Scene {
  // The constructor just writes the files. Loading waits for load(), which lets a test add another
  // atlas or damage one in between.
  explicit Scene(double scale = 1) : backend(200, 100), engine(backend), assets(engine, dir.path.string(), scale) {
    redPath = writeAtlas(backend, dir.path, "alpha", RED);
    greenPath = writeAtlas(backend, dir.path, "beta", GREEN);
  }
  // Red covers 10 to 74 both ways; green covers 100 to 164 across and 10 to 74 down. The points
  // 40,40 and 130,40 that the tests sample lie inside them, clear of the moving square at y 90.
  void load() {
    assets.enqueue("textures");
    assets.loadQueueNow();
    red = engine.stage().add(std::make_unique<Image>(assets.getTexture("alpha_box")));
    red->setPosition(10, 10);
    green = engine.stage().add(std::make_unique<Image>(assets.getTexture("beta_box")));
    green->setPosition(100, 10);
    mover = engine.stage().add(std::make_unique<Quad>(4, 4, 0xFFFFFF));
    mover->setY(90);
  }
  // Frames over `seconds` of the virtual clock, each moving the square.
  void play(double seconds) {
    // Rounded and not cut off, so a quotient that lands just under a whole number does not lose a
    // frame: play(0.5) is 30 frames.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / FRAME)); i < n; ++i) {
      // Runs through 0 to 149 and carries on from the last call, so the square stands somewhere
      // new in each frame and there is something to redraw.
      mover->setX(static_cast<double>(++_step % 150));
      backend.advance(FRAME);
      engine.advanceFrame(FRAME);
    }
  }
  Texture& redTexture() { return *red->texture().texture; }
  Texture& greenTexture() { return *green->texture().texture; }

  // The order of these members matters. The engine is built on the backend and the assets on the
  // engine and the directory, and destruction runs backwards, so the directory goes last.
  TempDir dir;
  HeadlessBackend backend;
  Engine engine;
  AssetManager assets;
  std::string redPath, greenPath;
  Image* red = nullptr;
  Image* green = nullptr;
  Quad* mover = nullptr;

 private:
  int _step = 0;
};

TEST(TextureResidency, LoadingReadsHeadersOnlyAndDrawingPagesInWhatIsDrawn) {
  for (double scale : {1.0, 1.5}) {  // 1.5: the pixels are resized on the way in
    SCOPED_TRACE(scale);
    Scene s(scale);
    // Captured before loading, so that complaints made while loading are seen as well.
    TraceCapture trace;
    s.load();
    EXPECT_EQ(s.engine.graphics().liveTextureBytes(), 0u);
    // What the two atlases take once decoded, reported while nothing is held yet. At scale 1.5
    // each is 384 x 192 x 4 = 294912 bytes.
    EXPECT_EQ(s.assets.textureBytes(), 2 * static_cast<std::size_t>(std::lround(SIDE_W * scale)) *
                                           static_cast<std::size_t>(std::lround(SIDE_H * scale)) * 4);
    // In stage units, so it is 64 at both scales.
    EXPECT_DOUBLE_EQ(s.red->imageWidth(), 64);
    s.green->setVisible(false);
    s.play(FRAME);
    EXPECT_TRUE(s.redTexture().isResident());
    EXPECT_FALSE(s.greenTexture().isResident());
    EXPECT_EQ(s.engine.graphics().liveTextureBytes(), s.redTexture().pixelBytes());
    EXPECT_EQ(pixelAt(s.engine, 40, 40), RED);
    EXPECT_FALSE(trace.contains("cannot read")) << trace.text();
    EXPECT_FALSE(trace.contains("graphics:")) << trace.text();
  }
}

TEST(TextureResidency, UnusedArtGoesAfterTheIdleTimeAndComesBackInAPartialRedraw) {
  Scene s;
  s.load();
  s.play(0.5);
  ASSERT_TRUE(s.greenTexture().isResident());
  // Kept for comparison: the same native texture later on means the art was not let go and made
  // again.
  const NativeTexture* redNative = s.redTexture().native();
  s.green->setVisible(false);
  // Stops half a second short of the limit; the further second below then passes it by half a
  // second.
  s.play(Engine::TEXTURE_IDLE_SECONDS - 0.5);
  EXPECT_TRUE(s.greenTexture().isResident()) << "let go before the idle time";
  s.play(1);
  EXPECT_FALSE(s.greenTexture().isResident());
  EXPECT_EQ(s.engine.graphics().liveTextureBytes(), ATLAS_BYTES);
  EXPECT_EQ(s.redTexture().native(), redNative) << "art on stage was paged again";

  s.green->setVisible(true);
  s.play(FRAME);
  EXPECT_TRUE(s.greenTexture().isResident());
  // Half the stage is 10000 square units. The returning picture needs 64 x 64 = 4096, plus the
  // little that the moving square touches.
  EXPECT_LT(s.engine.lastRedrawnPixels(), 200 * 100 / 2) << "expected a partial redraw";
  EXPECT_EQ(pixelAt(s.engine, 130, 40), GREEN);
  EXPECT_EQ(pixelAt(s.engine, 40, 40), RED);
  Bitmap partial, whole;
  s.engine.backend().renderer().readFrame(partial);
  // Draws the same scene again to compare every byte with the partial frame. A stale or missing
  // patch that the two sampled points miss would show here.
  s.engine.renderNow();
  s.engine.backend().renderer().readFrame(whole);
  EXPECT_EQ(partial.rgba, whole.rgba);
}

TEST(TextureResidency, ArtArrivingLetsGoOfWhatLeftThePictureAMomentAgo) {
  // Green is hidden for a while; then, or not, a third picture is drawn for the first time.
  struct Case {
    double hiddenFor;
    bool arrival;
    bool greenStays;
  };
  // An arrival drops art unused for longer than the short limit, and keeps art unused for half of
  // it. Without an arrival the longer idle time applies, so the last case holds only while the
  // short limit plus 0.25 s stays below TEXTURE_IDLE_SECONDS.
  const Case cases[] = {
      {Engine::TEXTURE_ARRIVAL_IDLE_SECONDS + 0.25, true, false},
      {Engine::TEXTURE_ARRIVAL_IDLE_SECONDS / 2, true, true},
      {Engine::TEXTURE_ARRIVAL_IDLE_SECONDS + 0.25, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hidden " << c.hiddenFor << " s, arrival " << c.arrival);
    Scene s;
    // Written before load(), which queues the whole textures directory.
    writeAtlas(s.backend, s.dir.path, "gamma", Rgb{0, 0, 200});
    s.load();
    auto* blue = s.engine.stage().add(std::make_unique<Image>(s.assets.getTexture("gamma_box")));
    // Blue covers 60 to 124 across and overlaps both neighbours. At 90,80 there is nothing but
    // blue, and 40,40 stays clear of it.
    blue->setPosition(60, 50);
    blue->setVisible(false);
    s.play(0.5);
    ASSERT_TRUE(s.greenTexture().isResident());
    const NativeTexture* redNative = s.redTexture().native();
    s.green->setVisible(false);
    s.play(c.hiddenFor);
    blue->setVisible(c.arrival);
    s.play(FRAME);
    EXPECT_EQ(s.greenTexture().isResident(), c.greenStays);
    EXPECT_EQ(blue->texture().texture->isResident(), c.arrival);
    EXPECT_EQ(s.redTexture().native(), redNative) << "art on stage was let go";
    EXPECT_EQ(pixelAt(s.engine, 40, 40), RED);
    if (c.arrival) {
      EXPECT_EQ(pixelAt(s.engine, 90, 80), (Rgb{0, 0, 200}));
    }
  }
}

// The art that left is let go before the newcomer is decoded, not after the frame that
// brought it: the two are never held at once. Art drawn a frame ago stays.
TEST(TextureResidency, ArtThatLeftIsLetGoBeforeTheNewcomerIsDecoded) {
  for (const bool longGone : {true, false}) {
    SCOPED_TRACE(longGone ? "green left a while ago" : "green drawn a frame ago");
    Scene s;
    s.load();
    s.play(0.5);
    ASSERT_TRUE(s.greenTexture().isResident());
    int decodes = 0;
    bool greenHeld = false;
    auto arriving = s.engine.graphics().createPagedTexture(SIDE_W, SIDE_H, 1, [&](Bitmap& out) {
      ++decodes;
      // Sampled inside the decoding itself, the one moment that shows which came first. A look
      // after the frame would find green gone in either order.
      greenHeld = s.greenTexture().isResident();
      out = solid(SIDE_W, SIDE_H, Rgb{0, 0, 200});
      return true;
    });
    auto* blue = s.engine.stage().add(std::make_unique<Image>(TextureRegion::whole(arriving, "blue")));
    blue->setPosition(60, 50);
    blue->setVisible(false);
    // Blue is still hidden, so this frame must not decode it. The single decode expected at the
    // end confirms that.
    s.play(FRAME);
    s.green->setVisible(false);
    // In the second round green misses just one frame before blue arrives, too short a time to be
    // let go.
    s.play(longGone ? Engine::TEXTURE_ARRIVAL_IDLE_SECONDS + 0.25 : FRAME);
    blue->setVisible(true);
    s.play(FRAME);
    ASSERT_EQ(decodes, 1);
    EXPECT_EQ(greenHeld, !longGone);
    EXPECT_TRUE(s.redTexture().isResident());
    EXPECT_EQ(pixelAt(s.engine, 90, 80), (Rgb{0, 0, 200}));
  }
}

// A picture wholly off the stage (a menu bar waiting above it, a screen not yet slid in)
// is not decoded; the frame it first reaches the stage in brings it in, and the stage
// shows it there.
TEST(TextureResidency, ArtWhollyOffTheStageIsNotPagedInUntilItComesOn) {
  struct Case {
    const char* name;
    double x, y;
    bool onStage;
  };
  // The picture is 64 x 64 on a stage of 200 x 100. At y -64 its lower edge merely touches the top
  // of the stage, which does not count as being on it; at -63 one row shows and it must be
  // decoded. At x 200 and 199 the same holds for the right edge.
  const Case cases[] = {
      {"above the stage", 100, -64, false},    {"right of the stage", 200, 10, false},
      {"below the stage", 100, 100, false},    {"left of the stage", -64, 10, false},
      {"one pixel in from the top", 100, -63, true}, {"one pixel in from the right", 199, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.load();
    s.green->setPosition(c.x, c.y);
    s.play(0.5);
    EXPECT_TRUE(s.redTexture().isResident());
    EXPECT_EQ(s.greenTexture().isResident(), c.onStage);
    if (c.onStage) continue;
    s.green->setPosition(100, 10);
    s.play(FRAME);
    EXPECT_TRUE(s.greenTexture().isResident());
    EXPECT_EQ(pixelAt(s.engine, 120, 30), GREEN);
  }
}

TEST(TextureResidency, APageWithRoomToSpareIsKeptLaidOutAnewAndDrawsTheSame) {
  // Two 40 x 40 regions in opposite corners of a 256 x 128 page (most of it empty), and one
  // whole page drawn as it is (no room to spare).
  for (double scale : {1.0, 1.5}) {
    // The sparse page uses 2 x 40 x 40 = 3200 of its 32768 pixels, about a tenth.
    SCOPED_TRACE(scale);
    TempDir dir;
    HeadlessBackend backend(200, 100);
    Engine engine(backend);
    const fs::path set = dir.path / "textures" / "1x";
    fs::create_directories(set);
    Bitmap page(SIDE_W, SIDE_H);
    page.fill(0, 0, 0, 0);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // Both squares keep 2 px from the page's edges, hence 42 for the far corner. The page was
        // filled with zeros, so setting one colour channel and alpha is enough.
        std::uint8_t* a = page.at(2 + x, 2 + y);
        a[0] = 200, a[3] = 255;
        std::uint8_t* b = page.at(SIDE_W - 42 + x, SIDE_H - 42 + y);
        b[1] = 200, b[3] = 255;
      }
    std::string error;
    ASSERT_TRUE(backend.writePng(page, (set / "sparse.png").string(), error)) << error;
    std::ofstream(set / "sparse.json") << R"({"scale": 1, "image": "sparse.png", "regions": {"r": {"x": 2, "y": 2, "w": 40, "h": 40},)"
                                       << R"("g": {"x": )" << SIDE_W - 42 << R"(, "y": )" << SIDE_H - 42
                                       << R"(, "w": 40, "h": 40}, "g_again": {"x": )" << SIDE_W - 42 << R"(, "y": )"
                                       << SIDE_H - 42 << R"(, "w": 40, "h": 40}}})";
    // This box is not the default text, so no filler regions are added; the one region already
    // covers the page.
    writeAtlas(backend, dir.path, "full", RED, R"({"x": 0, "y": 0, "w": 256, "h": 128})");
    TraceCapture trace;
    AssetManager assets(engine, dir.path.string(), scale);
    assets.enqueue("textures");
    assets.loadQueueNow();
    const TextureRegion r = assets.getTexture("r"), g = assets.getTexture("g"), again = assets.getTexture("g_again");
    ASSERT_TRUE(r.isValid() && g.isValid());
    // The new layout still puts both regions on one shared texture.
    EXPECT_EQ(r.texture, g.texture);
    EXPECT_EQ(g.frame.x, again.frame.x) << "one rectangle named twice is kept once";
    EXPECT_EQ(g.frame.y, again.frame.y);
    const int kept = static_cast<int>(std::lround(40 * scale));
    EXPECT_EQ(r.frame.width, kept);
    EXPECT_DOUBLE_EQ(r.width(), 40);
    // At scale 1 the bound is 131072 / 4 = 32768 bytes, while the two regions need 2 x 40 x 40 x 4
    // = 12800. The rest is leeway for gaps between them.
    EXPECT_LT(r.texture->pixelBytes(), ATLAS_BYTES * scale * scale / 4) << "kept with its room to spare";
    const TextureRegion full = assets.getTexture("full_box");
    EXPECT_EQ(full.texture->pixelWidth(), static_cast<int>(std::lround(SIDE_W * scale))) << "a full page laid out anew";
    auto* red = engine.stage().add(std::make_unique<Image>(r));
    red->setPosition(10, 10);
    auto* green = engine.stage().add(std::make_unique<Image>(g));
    green->setPosition(100, 10);
    engine.renderNow();
    EXPECT_TRUE(r.texture->isResident());
    EXPECT_FALSE(trace.contains("cannot read")) << trace.text();
    // Near both edges and in the middle of the 40-unit picture, so a region cut from the wrong
    // place in the new layout shows.
    for (int d : {1, 20, 38}) {
      EXPECT_EQ(pixelAt(engine, 10 + d, 10 + d), RED) << d;
      EXPECT_EQ(pixelAt(engine, 100 + d, 10 + d), GREEN) << d;
    }
    // Between red's end at 50 and green's start at 100, where nothing is placed.
    EXPECT_EQ(pixelAt(engine, 60, 30), (Rgb{0, 0, 0})) << "drawn outside its region";
  }
}

TEST(TextureResidency, ArtOnStageAndTexturesWithoutPagingStayWhateverTheIdle) {
  Scene s;
  s.load();
  int made = 0;
  // Made through createTexture and not createPagedTexture. It too has a function that can make its
  // pixels again, but that alone must not make it a candidate for being let go.
  auto text = s.engine.graphics().createTexture(solid(SIDE_W, SIDE_H, GREEN), 1, [&](Bitmap& out) {
    ++made;
    out = solid(SIDE_W, SIDE_H, GREEN);
    return true;
  });
  auto* label = s.engine.stage().add(std::make_unique<Image>(TextureRegion::whole(text)));
  s.play(FRAME);
  label->setVisible(false);
  const NativeTexture* redNative = s.redTexture().native();
  for (int second = 0; second < 20; ++second) {
    s.play(1);
    ASSERT_EQ(s.redTexture().native(), redNative) << "after " << second + 1 << " s";
  }
  // Nothing changes for a long while: no frame is drawn, and the next one still has it.
  const auto drawn = s.engine.framesDrawn();
  // Ten seconds of engine steps with nothing moving. No frame is drawn, so red's last use falls
  // ten seconds back although it is still in the picture; idle time alone would wrongly let it go.
  for (int i = 0; i < 600; ++i) s.engine.advanceFrame(FRAME);
  EXPECT_EQ(s.engine.framesDrawn(), drawn);
  s.play(FRAME);
  EXPECT_EQ(s.redTexture().native(), redNative);
  EXPECT_TRUE(text->isResident()) << "a texture that does not page in was let go";
  EXPECT_EQ(made, 0);
}

TEST(TextureResidency, WhatTheLatestFrameDrewIsNeverLetGo) {
  Scene s;
  s.load();
  // One frame with both pictures, then one without green, which leaves red alone in the latest
  // frame.
  s.play(FRAME);
  s.green->setVisible(false);
  s.play(FRAME);
  const NativeTexture* redNative = s.redTexture().native();
  // No idle time and no size floor: only the latest-frame rule holds the red art.
  EXPECT_EQ(s.engine.graphics().evictIdle(0, 0), 1);
  EXPECT_FALSE(s.greenTexture().isResident());
  EXPECT_EQ(s.redTexture().native(), redNative);
  // Small textures stay under the floor.
  s.red->setVisible(false);
  s.play(FRAME);
  // Red is no longer in the latest frame and the idle time is zero, so the floor, one byte above
  // its size, is all that keeps it. Green went earlier, hence 0.
  EXPECT_EQ(s.engine.graphics().evictIdle(0, ATLAS_BYTES + 1), 0);
  EXPECT_TRUE(s.redTexture().isResident());
}

TEST(TextureResidency, PixelsAtHandCanBeUploadedAsPagedArt) {
  HeadlessBackend backend(200, 100);
  Engine engine(backend);
  int loads = 0;
  // This form takes finished pixels and is resident at once. The function is called just when the
  // art has to come back after being let go.
  auto picture = engine.graphics().createPagedTexture(solid(SIDE_W, SIDE_H, GREEN), 1, [&](Bitmap& out) {
    ++loads;
    out = solid(SIDE_W, SIDE_H, GREEN);
    return true;
  });
  ASSERT_TRUE(picture && picture->isResident());
  auto* img = engine.stage().add(std::make_unique<Image>(TextureRegion::whole(picture)));
  engine.renderNow();
  EXPECT_EQ(loads, 0) << "uploaded at once, not made again";
  img->setVisible(false);
  // A frame without the picture has to be drawn first, because what the latest frame drew is kept
  // even at idle time 0.
  engine.renderNow();
  EXPECT_EQ(engine.graphics().evictIdle(0, 0), 1);
  img->setVisible(true);
  engine.renderNow();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(pixelAt(engine, 30, 30), GREEN);
}

TEST(TextureResidency, BrokenArtBehindAGoodHeaderShowsMagentaAndIsReportedOnce) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> breakIt;
  };
  const Case cases[] = {
      {"cut short", [](Scene& s) { fs::resize_file(s.redPath, 60); }},
      {"vanished", [](Scene& s) { fs::remove(s.redPath); }},
      {"replaced by another size",
       [](Scene& s) {
         std::string e;
         ASSERT_TRUE(s.backend.writePng(solid(32, 32, RED), s.redPath, e)) << e;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    TraceCapture trace;
    // This damage can come before loading because the header still gives the right size. A missing
    // file or one of another size would already differ at load, so those two are broken
    // afterwards.
    if (std::string(c.what) == "cut short") c.breakIt(s);  // already broken when loaded
    s.load();
    EXPECT_EQ(trace.text().find("cannot read"), std::string::npos) << "the header is all loading reads";
    if (std::string(c.what) != "cut short") c.breakIt(s);
    s.play(FRAME);
    EXPECT_EQ(pixelAt(s.engine, 40, 40), MAGENTA);
    EXPECT_EQ(pixelAt(s.engine, 130, 40), GREEN);
    EXPECT_EQ(s.redTexture().pixelWidth(), SIDE_W);
    // Let go and shown again: still the stand-in, and no second report.
    s.red->setVisible(false);
    s.play(Engine::TEXTURE_IDLE_SECONDS + 0.5);
    EXPECT_FALSE(s.redTexture().isResident());
    s.red->setVisible(true);
    s.play(FRAME);
    EXPECT_EQ(pixelAt(s.engine, 40, 40), MAGENTA);
    EXPECT_EQ(count(trace.text(), "assets: cannot read " + s.redPath + ": "), 1u) << trace.text();
  }
}

TEST(TextureResidency, ARegionOutsideItsPictureIsAStandInAtLoad) {
  TempDir dir;
  HeadlessBackend backend(200, 100);
  Engine engine(backend);
  // The region ends at 200 + 64 = 264, past the page's width of 256.
  writeAtlas(backend, dir.path, "alpha", RED, R"({"x": 200, "y": 0, "w": 64, "h": 64})");
  TraceCapture trace;
  AssetManager assets(engine, dir.path.string(), 1);
  assets.enqueue("textures");
  assets.loadQueueNow();
  EXPECT_TRUE(trace.contains("atlas "));
  auto* img = engine.stage().add(std::make_unique<Image>(assets.getTexture("alpha_box")));
  EXPECT_DOUBLE_EQ(img->imageWidth(), 64);
  engine.renderNow();
  EXPECT_EQ(pixelAt(engine, 30, 30), MAGENTA);
}

TEST(TextureResidency, PictureSizesComeFromTheHeaderAndBadHeadersFail) {
  TempDir dir;
  HeadlessBackend backend(10, 10);
  const std::string good = (dir.path / "good.png").string();
  std::string error;
  // The sides differ, so swapping width and height would be noticed.
  ASSERT_TRUE(backend.writePng(solid(37, 5, RED), good, error)) << error;
  int w = 0, h = 0;
  ASSERT_TRUE(backend.readImageSize(good, w, h, error)) << error;
  EXPECT_EQ(w, 37);
  EXPECT_EQ(h, 5);
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Writes a damaged copy and returns its path. The temporary stream closes the file before the
  // path is handed out.
  const auto variant = [&](const std::string& name, std::string content) {
    std::ofstream(dir.path / name, std::ios::binary) << content;
    return (dir.path / name).string();
  };
  std::string zeroWidth = bytes, badDepth = bytes;
  // In a PNG the width stands at bytes 16 to 19, after the 8-byte signature and the header chunk's
  // length and type. The height follows, and byte 24 is the bit depth.
  zeroWidth.replace(16, 4, std::string(4, '\0'));
  badDepth[24] = 3;  // 3 bits a sample is no PNG depth
  // The first copy stops at byte 20, between width and height.
  for (const std::string& path : {variant("short.png", bytes.substr(0, 20)), variant("text.png", "plain text, not a picture"),
                                  variant("zero.png", zeroWidth), variant("depth.png", badDepth),
                                  (dir.path / "missing.png").string()}) {
    SCOPED_TRACE(path);
    // Emptied for each path, so a message left by the one before cannot pass for a new one.
    error.clear();
    EXPECT_FALSE(backend.readImageSize(path, w, h, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(TextureResidency, ALostContextRestoresOnlyWhatIsResident) {
  HeadlessBackend backend(200, 100);
  Engine engine(backend);
  int shownLoads = 0, hiddenLoads = 0;
  // Builds the function that makes a texture's pixels. The counter is held by reference, so each
  // texture's loads can be read from outside; the colour is copied.
  const auto hook = [](int& loads, Rgb c) {
    return [&loads, c](Bitmap& out) {
      ++loads;
      out = solid(SIDE_W, SIDE_H, c);
      return true;
    };
  };
  auto shown = engine.graphics().createPagedTexture(SIDE_W, SIDE_H, 1, hook(shownLoads, RED));
  auto hidden = engine.graphics().createPagedTexture(SIDE_W, SIDE_H, 1, hook(hiddenLoads, GREEN));
  engine.stage().add(std::make_unique<Image>(TextureRegion::whole(shown)));
  engine.stage().add(std::make_unique<Image>(TextureRegion::whole(hidden)))->setVisible(false);
  engine.renderNow();
  // The starting point: one load for the picture drawn, none for the hidden one.
  ASSERT_EQ(shownLoads, 1);
  TraceCapture trace;
  backend.simulateContextLoss();
  platform::runHeadless(engine, backend, FRAME);
  // The first page-in plus one restore. The hidden picture had no pixels to lose, so the loss must
  // not be a reason to decode it.
  EXPECT_EQ(shownLoads, 2);
  EXPECT_EQ(hiddenLoads, 0);
  EXPECT_FALSE(hidden->isResident());
  EXPECT_FALSE(trace.contains("could not be restored"));
  engine.renderNow();
  EXPECT_EQ(pixelAt(engine, 30, 30), RED);
  // One atlas's worth: the restored picture is counted once and the hidden one not at all.
  EXPECT_EQ(engine.graphics().liveTextureBytes(), ATLAS_BYTES);
}

}  // namespace
}  // namespace spider::engine
