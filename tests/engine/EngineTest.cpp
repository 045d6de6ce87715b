// SPDX-License-Identifier: MIT
// The engine loop: drawing only on change, async file reads, frame tasks, lifecycle, the
// asset manager's progress and stand-ins, and text layout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FakeBackend.h"
#include "base/Trace.h"
#include "engine/AssetManager.h"
#include "engine/Atlas.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/Quad.h"
#include "engine/TextField.h"

namespace spider::engine {
namespace {

namespace fs = std::filesystem;
using testing::FakeBackend;

constexpr double FRAME = 1.0 / 60;

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("spider_engine_test_" + std::to_string(::getpid()) + "_" +
                                               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
  std::string write(const std::string& name, const std::string& text) const {
    const fs::path p = path / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
};

void frames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.advanceFrame(FRAME);
}

TEST(Engine, IdleFramesDrawNothing) {
  FakeBackend backend;
  Engine engine(backend);
  auto* q = engine.stage().add(std::make_unique<Quad>(10, 10));
  frames(engine, 1);  // the first frame draws the new content
  const auto drawn = engine.framesDrawn();
  EXPECT_EQ(drawn, 1u);
  frames(engine, 600);  // ten idle virtual seconds
  EXPECT_EQ(engine.framesDrawn(), drawn);
  // A timer that changes nothing draws nothing either.
  int fired = 0;
  engine.juggler().repeatCall(0.5, [&] { ++fired; });
  frames(engine, 120);
  EXPECT_GT(fired, 0);
  EXPECT_EQ(engine.framesDrawn(), drawn);
  // A running tween draws every frame until it ends.
  engine.juggler().tween(q, 0.5)->animate(Property::X, 100);
  frames(engine, 60);
  EXPECT_EQ(engine.framesDrawn(), drawn + 30);
  EXPECT_DOUBLE_EQ(q->x(), 100);
  EXPECT_EQ(backend.renderer_.quads.size(), 1u);
}

// A closed window must give the game its chance to save, once.
TEST(Engine, QuittingDeactivatesOnceFirst) {
  FakeBackend backend;
  Engine engine(backend);
  int deactivations = 0;
  engine.app().addEventListener(events::DEACTIVATE, [&](Event&) {
    EXPECT_FALSE(engine.quitRequested());
    ++deactivations;
  });
  engine.onQuit();
  engine.onQuit();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(deactivations, 1);
}

TEST(Engine, StoppedEngineNeitherAnimatesNorDrawsButItsTimersRun) {
  FakeBackend backend;
  Engine engine(backend);
  auto* q = engine.stage().add(std::make_unique<Quad>(10, 10));
  engine.juggler().tween(q, 1)->animate(Property::X, 100);
  int restarted = 0;
  std::vector<std::string> lifecycle;
  engine.app().addEventListener(events::DEACTIVATE, [&](Event& e) {
    lifecycle.push_back(e.type());
    engine.stop();
  });
  engine.app().addEventListener(events::ACTIVATE, [&](Event& e) {
    lifecycle.push_back(e.type());
    engine.timers().delayedCall(0.05, [&] {
      ++restarted;
      engine.start();
    });
  });
  frames(engine, 30);
  engine.onDeactivate();
  const double x = q->x();
  const auto drawn = engine.framesDrawn();
  frames(engine, 60);
  EXPECT_DOUBLE_EQ(q->x(), x);
  EXPECT_EQ(engine.framesDrawn(), drawn);
  engine.onActivate();
  frames(engine, 2);
  EXPECT_EQ(restarted, 0);  // 50 ms is three frames
  frames(engine, 2);
  EXPECT_EQ(restarted, 1);
  frames(engine, 60);
  EXPECT_DOUBLE_EQ(q->x(), 100);
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(Engine, TasksPostedFromOtherThreadsRunAtTheNextFrameEvenWhenStopped) {
  FakeBackend backend;
  Engine engine(backend);
  frames(engine, 1);
  EXPECT_GT(engine.idleFor(), 1);
  std::vector<int> ran;
  std::thread([&] {
    for (int i = 0; i < 3; ++i) engine.postToMainThread([&ran, i] { ran.push_back(i); });
  }).join();
  EXPECT_EQ(backend.wakes, 1);  // once for the queue, not once a task
  EXPECT_EQ(engine.idleFor(), 0);  // the loop must not go back to sleep
  EXPECT_TRUE(ran.empty());
  engine.stop();  // answers from the network arrive in the background too
  frames(engine, 1);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_GT(engine.idleFor(), 1);

  // A task posted by a task waits for the next frame, so a chain cannot hold one frame.
  engine.postToMainThread([&] { engine.postToMainThread([&] { ran.push_back(9); }); });
  frames(engine, 1);
  EXPECT_EQ(ran.size(), 3u);
  frames(engine, 1);
  EXPECT_EQ(ran.back(), 9);
  EXPECT_EQ(backend.wakes, 3);
}

TEST(Engine, FileReadsCompleteOnALaterFrame) {
  FakeBackend backend;
  Engine engine(backend);
  TempDir dir;
  const std::string small = dir.write("bundle.txt", "hello=Hello\n");
  const std::string big = dir.write("big.txt", std::string(2000, 'x'));
  struct Case {
    const char* what;
    std::string path;
    std::size_t cap;
    FileReadStatus status;
    std::string data;
  };
  const Case cases[] = {
      {"whole file", small, 100, FileReadStatus::Ok, "hello=Hello\n"},
      {"exactly the cap", small, 12, FileReadStatus::Ok, "hello=Hello\n"},
      {"over the cap", big, 1999, FileReadStatus::TooLarge, ""},
      {"missing", (dir.path / "none.txt").string(), 100, FileReadStatus::NotFound, ""},
      {"a directory", dir.path.string(), 100, FileReadStatus::Failed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool called = false;
    FileReadResult got;
    engine.readFileAsync(c.path, c.cap, [&](const FileReadResult& r) {
      called = true;
      got = r;
    });
    EXPECT_FALSE(called);  // never inside the call
    frames(engine, 1);
    ASSERT_TRUE(called);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.data, c.data);
    EXPECT_EQ(got.path, c.path);
    EXPECT_EQ(got.ok(), got.error.empty());
  }
  // A small file under a large cap takes room for itself, not for the cap.
  const FileReadResult direct = readWholeFile(small, 4u << 20);
  EXPECT_EQ(direct.data, "hello=Hello\n");
  EXPECT_LT(direct.data.capacity(), 4096u);
  // A read queued from a completion waits for the next frame.
  int second = 0;
  engine.readFileAsync(small, 100, [&](const FileReadResult&) {
    engine.readFileAsync(small, 100, [&](const FileReadResult&) { ++second; });
  });
  frames(engine, 1);
  EXPECT_EQ(second, 0);
  frames(engine, 1);
  EXPECT_EQ(second, 1);
}

// Regions of a page kept at another scale land on whole pixels at their kept rectangle,
// each resized on its own (no colour from its neighbour), and an opaque page stays opaque.
TEST(Atlas, RegionsAreResizedOneByOneOntoWholePixels) {
  Bitmap page(40, 20);
  page.fill(0, 0, 0, 255);
  for (int y = 2; y < 18; ++y)
    for (int x = 0; x < 40; ++x) {
      std::uint8_t* p = page.at(x, y);
      if (x >= 2 && x < 18) p[0] = 255;       // red region
      else if (x >= 22 && x < 38) p[2] = 255;  // blue region
    }
  const std::vector<Rect> regions{{2, 2, 16, 16}, {22, 2, 16, 16}};
  const double k = 1.3;
  const Bitmap out = resizeRegions(page, k, regions, 52, 26);
  ASSERT_EQ(out.width, 52);
  const Rect red = keptRegion(regions[0], k), blue = keptRegion(regions[1], k);
  EXPECT_EQ(red.width, 21);  // 16 x 1.3 = 20.8
  EXPECT_EQ(blue.x, 29);     // 22 x 1.3 = 28.6
  for (const bool isRed : {true, false}) {
    const Rect& r = isRed ? red : blue;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x) {
        const std::uint8_t* p = out.at(x, y);
        ASSERT_EQ(p[0], isRed ? 255 : 0) << x << "," << y;
        ASSERT_EQ(p[2], isRed ? 0 : 255) << x << "," << y;
      }
  }
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) ASSERT_EQ(out.rgba[i], 255) << "a gap came out transparent";
  page.at(0, 0)[3] = 0;  // a page with transparency keeps its gaps clear
  EXPECT_EQ(resizeRegions(page, k, regions, 52, 26).at(0, 0)[3], 0);
}

// A page laid out anew keeps every region's size, PACK_GAP pixels from the others and
// the edges, within the side limit; nothing fits: no page.
TEST(Atlas, PackedRegionsKeepTheirSizesApartWithinTheSideLimit) {
  struct Case {
    const char* what;
    std::vector<Rect> sizes;
    int maxSide;
    bool fits;
  };
  const std::vector<Rect> suit(13, Rect{0, 0, 115, 149});
  const Case cases[] = {
      {"a suit's faces", suit, 4096, true},
      {"a suit's faces on small pages", suit, 800, true},
      {"mixed sizes", {{0, 0, 10, 40}, {0, 0, 300, 12}, {0, 0, 33, 33}, {0, 0, 1, 1}, {0, 0, 90, 41}}, 4096, true},
      {"one region", {{0, 0, 64, 64}}, 4096, true},
      {"wider than the limit", {{0, 0, 500, 10}}, 400, false},
      {"nothing", {}, 4096, false},
  };
  constexpr int G = PackedPage::PACK_GAP;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PackedPage page = packRegions(c.sizes, c.maxSide);
    ASSERT_EQ(page.width > 0, c.fits);
    if (!c.fits) continue;
    EXPECT_LE(std::max(page.width, page.height), c.maxSide);
    ASSERT_EQ(page.places.size(), c.sizes.size());
    double area = 0;
    for (std::size_t i = 0; i < page.places.size(); ++i) {
      const Rect& r = page.places[i];
      EXPECT_EQ(r.width, c.sizes[i].width);
      EXPECT_EQ(r.height, c.sizes[i].height);
      EXPECT_TRUE(r.x >= G && r.y >= G && r.right() + G <= page.width && r.bottom() + G <= page.height) << i;
      for (std::size_t j = 0; j < i; ++j) {
        const Rect& o = page.places[j];
        const bool apart = r.right() + G <= o.x || o.right() + G <= r.x || r.bottom() + G <= o.y || o.bottom() + G <= r.y;
        EXPECT_TRUE(apart) << i << " and " << j;
      }
      area += r.width * r.height;
    }
    EXPECT_LT(page.width * page.height, 2 * area + 4000) << "much room to spare";
  }
  // The suit's faces on the page they are drawn on: 11 x 2 places for 13 cards.
  const PackedPage faces = packRegions(suit, 4096);
  EXPECT_LT(faces.width * faces.height, 0.6 * 1300 * 307);
}

// A page handed over a row at a time lands as each region resized (or copied) on its own
// and put on its place would: regions side by side, above each other, overlapping rows,
// shrunk, grown, with transparency or opaque everywhere.
TEST(Atlas, APageStreamedRowByRowIsPlacedAsRegionByRegion) {
  struct Case {
    const char* what;
    std::vector<Rect> from, to;
    bool opaque;
  };
  const Case cases[] = {
      {"a suit's faces shrunk and packed", {{1, 1, 23, 31}, {26, 1, 23, 31}, {1, 34, 23, 31}, {26, 20, 23, 31}},
       {{2, 2, 15, 20}, {19, 2, 15, 20}, {2, 24, 15, 20}, {19, 24, 15, 20}}, false},
      {"grown and copied", {{3, 5, 10, 7}, {20, 0, 9, 60}}, {{40, 1, 17, 13}, {2, 2, 9, 60}}, true},
      {"one region outside the page is left out", {{45, 0, 10, 10}, {0, 0, 5, 5}}, {{0, 0, 10, 10}, {12, 12, 5, 5}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap page(50, 66);
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) {
        std::uint8_t* p = page.at(x, y);
        p[0] = static_cast<std::uint8_t>(x * 5);
        p[1] = static_cast<std::uint8_t>(y * 3);
        p[2] = static_cast<std::uint8_t>((x * y) & 255);
        p[3] = c.opaque ? 255 : static_cast<std::uint8_t>((x + y) % 4 ? 255 : 90);
      }
    constexpr int W = 60, H = 64;
    Bitmap want(W, H);
    if (c.opaque) want.fill(0, 0, 0, 255);
    for (std::size_t i = 0; i < c.from.size(); ++i) {
      const Rect& r = c.from[i];
      if (r.right() > page.width || r.bottom() > page.height) continue;
      Bitmap piece(static_cast<int>(r.width), static_cast<int>(r.height));
      for (int y = 0; y < piece.height; ++y)
        std::copy_n(page.at(static_cast<int>(r.x), static_cast<int>(r.y) + y), piece.width * 4, piece.at(0, y));
      const Bitmap resized = resampleBitmap(piece, static_cast<int>(c.to[i].width), static_cast<int>(c.to[i].height));
      for (int y = 0; y < resized.height; ++y)
        std::copy_n(resized.at(0, y), resized.width * 4, want.at(static_cast<int>(c.to[i].x), static_cast<int>(c.to[i].y) + y));
    }
    RegionPlacer placer(page.width, page.height, c.from, c.to, W, H);
    for (int y = 0; y < page.height; ++y) placer.push(page.at(0, y));
    const Bitmap streamed = placer.finish();
    ASSERT_EQ(streamed.width, W);
    EXPECT_TRUE(streamed.rgba == want.rgba);
    EXPECT_TRUE(placeRegions(page, c.from, c.to, W, H).rgba == want.rgba);
  }
}

// Regions go onto any places, copied when the size is the same.
TEST(Atlas, RegionsArePlacedWhereTheyAreTold) {
  Bitmap page(40, 20);
  page.fill(0, 0, 0, 0);
  for (int y = 2; y < 18; ++y)
    for (int x = 22; x < 38; ++x) page.at(x, y)[2] = page.at(x, y)[3] = 255;  // blue region
  const Bitmap out = placeRegions(page, {{22, 2, 16, 16}}, {{2, 3, 16, 16}}, 20, 21);
  ASSERT_EQ(out.width, 20);
  ASSERT_EQ(out.height, 21);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 2 && x < 18 && y >= 3 && y < 19;
      ASSERT_EQ(out.at(x, y)[2], inside ? 255 : 0) << x << "," << y;
      ASSERT_EQ(out.at(x, y)[3], inside ? 255 : 0) << x << "," << y;
    }
}

TEST(Atlas, ParsesRegionsAndRejectsBadDescriptions) {
  std::string error;
  const auto ok = parseAtlas(R"({"scale": 2, "image": "cards.png",
      "regions": {"card_hearts_a": {"x": 4, "y": 4, "w": 176, "h": 228}}})", error, 400, 300);
  ASSERT_TRUE(ok) << error;
  EXPECT_DOUBLE_EQ(ok->scale, 2);
  EXPECT_EQ(ok->image, "cards.png");
  EXPECT_DOUBLE_EQ(ok->regions.at("card_hearts_a").width, 176);
  EXPECT_FALSE(ok->indexed);
  const auto flat = parseAtlas(R"({"image": "a.png", "regions": {}, "indexed": true})", error);
  ASSERT_TRUE(flat) << error;
  EXPECT_TRUE(flat->indexed);

  const char* bad[] = {
      "not json",
      R"([1, 2])",
      R"({"image": "a.png"})",
      R"({"image": "../up.png", "regions": {}})",
      R"({"image": "..", "regions": {}})",
      R"({"image": "sub\\a.png", "regions": {}})",
      R"({"scale": -1, "image": "a.png", "regions": {}})",
      R"({"image": "a.png", "regions": {}, "indexed": 1})",
      R"({"image": "a.png", "regions": {"r": {"x": 0, "y": 0, "w": 10}}})",
      R"({"image": "a.png", "regions": {"r": {"x": 0, "y": 0, "w": "10", "h": 1}}})",
      R"({"image": "a.png", "regions": {"r": {"x": 395, "y": 0, "w": 10, "h": 10}}})",  // past the right edge
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    error.clear();
    EXPECT_FALSE(parseAtlas(text, error, 400, 300));
    EXPECT_FALSE(error.empty());
  }
}

TEST(Assets, ProgressOverFramesAndStandInsForBrokenArt) {
  FakeBackend backend;  // decodes no image: every atlas image counts as broken
  Engine engine(backend);
  TempDir dir;
  dir.write("textures/1x/cards.json", R"({"scale": 1, "image": "cards.png",
      "regions": {"card_back_01": {"x": 0, "y": 0, "w": 88, "h": 114}}})");
  dir.write("textures/1x/cards.png", "not a png");
  dir.write("textures/1x/menu.json", "{broken");
  dir.write("sounds/ButtonClick.wav", "RIFF....WAVE");
  AssetManager assets(engine, dir.path.string(), 1);
  assets.enqueue("textures");
  assets.enqueue("sounds");
  std::vector<double> progress;
  TraceCapture trace;
  assets.setFrameBudget(0);  // one job a frame
  assets.loadQueue([&](double r) { progress.push_back(r); });
  EXPECT_TRUE(progress.empty());
  frames(engine, 10);
  // Spread over frames: one file each.
  ASSERT_EQ(progress.size(), 3u);
  EXPECT_DOUBLE_EQ(progress.front(), 1.0 / 3);
  EXPECT_DOUBLE_EQ(progress.back(), 1);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
  EXPECT_FALSE(assets.isLoading());

  // The region exists as a stand-in of its promised size; the broken files were reported.
  ASSERT_TRUE(assets.hasTexture("card_back_01"));
  const TextureRegion back = assets.getTexture("card_back_01");
  EXPECT_DOUBLE_EQ(back.width(), 88);
  EXPECT_DOUBLE_EQ(back.height(), 114);
  EXPECT_TRUE(trace.contains("cards.png"));
  EXPECT_TRUE(trace.contains("menu.json"));
  // Unknown names get a stand-in too, reported once.
  const TextureRegion unknown = assets.getTexture("no_such_texture");
  EXPECT_TRUE(unknown.isValid());
  EXPECT_GT(unknown.width(), 0);
  trace.clear();
  assets.getTexture("no_such_texture");
  EXPECT_FALSE(trace.contains("no_such_texture"));
  EXPECT_TRUE(assets.hasSound("ButtonClick"));
}

TEST(Assets, AnEmptyOrMissingRootStillFinishes) {
  FakeBackend backend;
  Engine engine(backend);
  AssetManager assets(engine, "/nonexistent/spider/assets", 2);
  assets.enqueue("textures");
  assets.enqueue("sounds");
  double last = -1;
  assets.loadQueue([&](double r) { last = r; });
  frames(engine, 2);
  EXPECT_DOUBLE_EQ(last, 1);
  EXPECT_DOUBLE_EQ(assets.textureScale(), 2);
}

TEST(TextLayout, WrapsAlignsAndScales) {
  FakeBackend backend;  // glyphs are size/2 wide, lines size*1.25 apart
  TextSystem text(backend.fonts_);
  TextFormat f;
  f.size = 20;  // 10 units a glyph at scale 1
  struct Case {
    const char* what;
    std::string text;
    double wrap;
    HAlign align;
    std::vector<std::string> lines;
    double firstX;
  };
  const Case cases[] = {
      {"no wrap", "one two three", 0, HAlign::Left, {"one two three"}, 0},
      {"wraps between words", "one two three", 80, HAlign::Left, {"one two", "three"}, 0},
      {"breaks a long word", "abcdefghij", 40, HAlign::Left, {"abcd", "efgh", "ij"}, 0},
      {"keeps line breaks", "a\n\nb", 0, HAlign::Left, {"a", "", "b"}, 0},
      {"centred in the wrap width", "one", 100, HAlign::Center, {"one"}, 35},
      {"right-aligned", "one", 100, HAlign::Right, {"one"}, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.hAlign = c.align;
    const TextLayout l = text.layout(c.text, f, c.wrap);
    std::vector<std::string> got;
    for (const auto& line : l.lines) got.push_back(line.text);
    EXPECT_EQ(got, c.lines);
    ASSERT_FALSE(l.lines.empty());
    EXPECT_DOUBLE_EQ(l.lines[0].x, c.firstX);
    EXPECT_DOUBLE_EQ(l.lines.back().y, (l.lines.size() - 1) * 25.0);
  }
  // At scale 2 the same text measures the same in stage units and renders twice the pixels.
  f.hAlign = HAlign::Left;
  const TextLayout one = text.layout("hello", f, 0, 1), two = text.layout("hello", f, 0, 2);
  EXPECT_DOUBLE_EQ(one.bounds.width, 50);
  EXPECT_DOUBLE_EQ(two.bounds.width, 50);
  EXPECT_EQ(text.render(two, f).width, 100);
  EXPECT_EQ(text.render(text.layout("", f, 0), f).width, 1);  // empty text: a 1x1 bitmap
}

TEST(TextField, AutoSizeAndAutoScale) {
  FakeBackend backend;
  Engine engine(backend);
  TextFormat f;
  f.size = 20;
  TextField grow(engine.text(), engine.graphics(), 10, 10, "abcdef", f);
  grow.setAutoSize(AutoSize::Both);
  EXPECT_DOUBLE_EQ(grow.boxWidth(), 60);
  EXPECT_DOUBLE_EQ(grow.boxHeight(), 25);
  TextField shrink(engine.text(), engine.graphics(), 40, 30, "abcdefgh", f);
  shrink.setWordWrap(false);
  shrink.setAutoScale(true);
  EXPECT_LT(shrink.usedFontSize(), 20);  // 8 glyphs of size/2 did not fit in 40 units
  EXPECT_LE(shrink.textBounds().width, 40);
  shrink.setHAlign(HAlign::Center);
  shrink.setVAlign(VAlign::Bottom);
  const Rect r = shrink.textBounds();
  EXPECT_NEAR(r.x + r.width / 2, 20, 1);
  EXPECT_NEAR(r.bottom(), 30, 1e-9);
}

TEST(Textures, RestoreReuploadsLiveTextures) {
  FakeBackend backend;
  Engine engine(backend);
  Bitmap pixels(4, 4);
  int restored = 0;
  auto t = engine.graphics().createTexture(pixels, 1, [&](Bitmap& out) {
    ++restored;
    out = Bitmap(4, 4);
    return true;
  });
  auto wrongSize = engine.graphics().createTexture(pixels, 1, [](Bitmap& out) {
    out = Bitmap(2, 2);
    return true;
  });
  {
    auto gone = engine.graphics().createTexture(pixels, 1, [&](Bitmap&) {
      ADD_FAILURE() << "a dead texture was restored";
      return false;
    });
  }
  TraceCapture trace;
  engine.onTexturesLost();
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(static_cast<const testing::FakeTexture*>(t->native())->uploads, 2);
  EXPECT_EQ(static_cast<const testing::FakeTexture*>(wrongSize->native())->uploads, 1);
  EXPECT_TRUE(trace.contains("1 textures could not be restored"));
  EXPECT_EQ(engine.graphics().liveTextures(), 2u);
}

}  // namespace
}  // namespace spider::engine

namespace spider::engine {
namespace {

TEST(Resample, KeepsColoursAndDoesNotDarkenTransparentEdges) {
  Bitmap b(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      std::uint8_t* p = b.at(x, y);
      // Left half opaque red; right half fully transparent black.
      p[0] = x < 4 ? 255 : 0;
      p[3] = x < 4 ? 255 : 0;
    }
  for (auto [w, h] : {std::pair{4, 2}, std::pair{5, 3}, std::pair{13, 7}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Bitmap r = resampleBitmap(b, w, h);
    ASSERT_EQ(r.width, w);
    ASSERT_EQ(r.height, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = r.at(x, y);
        // Partly covered pixels stay red, only fainter.
        if (p[3] > 0) {
          EXPECT_EQ(p[0], 255) << x << "," << y;
        }
      }
    EXPECT_EQ(r.at(0, 0)[3], 255);
    EXPECT_EQ(r.at(w - 1, h - 1)[3], 0);
  }
  EXPECT_TRUE(resampleBitmap(b, 0, 3).isEmpty());
}

}  // namespace
}  // namespace spider::engine

namespace spider::engine {
namespace {

TEST(Audio, WithoutADeviceSoundsAreCountedAndMutedOnce) {
  FakeBackend backend;  // its device is unavailable
  Engine engine(backend);
  Audio& audio = engine.audio();
  ASSERT_TRUE(audio.load("ButtonClick", "/sounds/ButtonClick.wav"));
  ASSERT_TRUE(audio.load("MusicGame", "/sounds/MusicGame.wav"));
  TraceCapture trace;
  audio.play("ButtonClick");
  audio.play("ButtonClick");
  audio.play("Nope");
  audio.playMusic("MusicGame");
  EXPECT_EQ(audio.effectsPlayed(), 2);
  EXPECT_EQ(audio.lastEffect(), "ButtonClick");
  EXPECT_EQ(audio.music(), "MusicGame");
  EXPECT_TRUE(trace.contains("no sound named Nope"));
  const std::string muted = "no audio device, sound is muted";
  EXPECT_EQ(trace.text().find(muted), trace.text().rfind(muted));  // said once
  EXPECT_NE(trace.text().find(muted), std::string::npos);
  audio.stopMusic();
  EXPECT_EQ(audio.music(), "");
}

}  // namespace
}  // namespace spider::engine
