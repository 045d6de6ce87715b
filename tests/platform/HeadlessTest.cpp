// SPDX-License-Identifier: MIT
// The headless backend end to end: atlases from real PNG files, drawing, text, texture
// restore, and the automation script on the virtual clock.
#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Trace.h"
#include "engine/AssetManager.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Scale9Image.h"
#include "engine/TextField.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"
#include "platform/PngDecoder.h"
#include "platform/SdlRenderer.h"

namespace spider::platform {
namespace {

namespace fs = std::filesystem;
using namespace spider::engine;

// The process id separates parallel test runs, and the object's own address separates two
// instances alive in one process. The directory and all its contents go when the object does, so
// it must outlive whatever still reads from it. A copy would hold the same path and delete it a
// second time.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("spider_platform_test_" + std::to_string(::getpid()) + "_" +
                                               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

struct Rgb {
  int r, g, b;
};

// Alpha is dropped, so comparisons built on this see colour alone. The coordinates are bitmap
// pixels rather than stage points, and callers at 2x have to multiply first.
Rgb pixel(const Bitmap& b, int x, int y) {
  const std::uint8_t* p = b.at(x, y);
  return {p[0], p[1], p[2]};
}

// The check is per channel: with the default tolerance, 197 to 203 pass for a wanted 200. The
// EXPECT macros let a test report several wrong probes in one run.
void expectColor(const Bitmap& frame, int x, int y, Rgb want, int tolerance = 3) {
  const Rgb got = pixel(frame, x, y);
  EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
}

// A fixture atlas: two solid regions side by side, at 1x and at 2x.
void writeFixtureAtlas(const fs::path& root) {
  // The two atlases show the same picture in points. At 1x the bitmap is 20x10 with the colours
  // meeting at x = 10; at 2x it is 40x20 and they meet at x = 20. The region rectangles in the
  // JSON are in pixels and so grow with the scale.
  for (int scale : {1, 2}) {
    const fs::path dir = root / "textures" / (std::to_string(scale) + "x");
    fs::create_directories(dir);
    Bitmap b(20 * scale, 10 * scale);
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        std::uint8_t* p = b.at(x, y);
        const bool left = x < 10 * scale;
        p[0] = left ? 200 : 0;
        p[1] = left ? 0 : 0;
        p[2] = left ? 0 : 200;
        p[3] = 255;
      }
    std::string error;
    // ASSERT returns from this helper alone, which is why the helper has to be void. The calling
    // test carries on after a failure here and will then fail again when it looks for the regions.
    ASSERT_TRUE(writePngFile(b, (dir / "fixture.png").string(), error)) << error;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // an asset manager reads the file.
    std::ofstream(dir / "fixture.json") << "{\"scale\": " << scale
                                        << ", \"image\": \"fixture.png\", \"regions\": {"
                                           "\"red_box\": {\"x\": 0, \"y\": 0, \"w\": "
                                        << 10 * scale << ", \"h\": " << 10 * scale
                                        << "}, \"blue_box\": {\"x\": " << 10 * scale << ", \"y\": 0, \"w\": "
                                        << 10 * scale << ", \"h\": " << 10 * scale << "}}}";
  }
}

// Rendering comes first so that the pixels read back show the stage as it is now. A failed read is
// recorded with EXPECT, because ASSERT can't be used in a function that returns a value; the
// caller still gets a bitmap and should be ready for one without pixels.
Bitmap frameOf(Engine& engine) {
  engine.renderNow();
  Bitmap out;
  EXPECT_TRUE(engine.backend().renderer().readFrame(out));
  return out;
}

// Shares fall back to "could not share" in headless runs: nothing may claim a copy.
TEST(HeadlessBackendServices, HasNoClipboardAndSaysSo) {
  HeadlessBackend backend(320, 200);
  std::string error;
  EXPECT_FALSE(backend.setClipboardText("score 1234", error));
  EXPECT_FALSE(error.empty());
}

TEST(HeadlessAssets, AtlasRegionsAreFoundByNameAtEitherScale) {
  TempDir dir;
  writeFixtureAtlas(dir.path);
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    HeadlessBackend backend(100, 50, scale);
    Engine engine(backend);
    AssetManager assets(engine, dir.path.string(), scale);
    assets.enqueue("textures");
    assets.loadQueueNow();
    ASSERT_TRUE(assets.hasTexture("blue_box"));
    const TextureRegion blue = assets.getTexture("blue_box");
    EXPECT_DOUBLE_EQ(blue.width(), 10);  // points, whatever the pixel scale
    EXPECT_DOUBLE_EQ(blue.texture->scale(), scale);
    // The frame counts texture pixels while width() counts points. At 2x the blue region starts at
    // pixel 20 and is 20 pixels wide, which gives 20 / 2 = 10 points.
    EXPECT_DOUBLE_EQ(blue.frame.x, 10 * scale);
    auto* img = engine.stage().add(std::make_unique<Image>(blue));
    img->setPosition(30, 20);
    auto* red = engine.stage().add(std::make_unique<Image>(assets.getTexture("red_box")));
    red->setPosition(60, 20);
    const Bitmap frame = frameOf(engine);
    ASSERT_EQ(frame.width, static_cast<int>(100 * scale));
    // The blue image covers 30 to 40 by 20 to 30 in points, so 35,25 is its centre, read at pixel
    // 70,50 at 2x. The red probe is the centre of its image in the same way, and 5,5 lies outside
    // both and shows the bare stage.
    expectColor(frame, static_cast<int>(35 * scale), static_cast<int>(25 * scale), {0, 0, 200});
    expectColor(frame, static_cast<int>(65 * scale), static_cast<int>(25 * scale), {200, 0, 0});
    expectColor(frame, static_cast<int>(5 * scale), static_cast<int>(5 * scale), {0, 0, 0});
  }
}

TEST(HeadlessAssets, ResizedArtKeepsItsSizeInStageUnits) {
  TempDir dir;
  writeFixtureAtlas(dir.path);
  // The fixture has no atlas at these scales, so the art has to be resized on loading. At 1.2729
  // the region would be 12.729 pixels wide, which can't be met exactly; hence the tolerance of one
  // pixel on the frame below, while the size in points must still be exactly 10.
  for (double scale : {1.2729, 1.5, 0.8}) {
    SCOPED_TRACE(scale);
    HeadlessBackend backend(100, 50);
    Engine engine(backend);
    AssetManager assets(engine, dir.path.string(), scale);
    assets.enqueue("textures");
    assets.loadQueueNow();
    const TextureRegion blue = assets.getTexture("blue_box");
    EXPECT_DOUBLE_EQ(blue.width(), 10);
    EXPECT_DOUBLE_EQ(blue.height(), 10);
    EXPECT_DOUBLE_EQ(blue.texture->scale(), scale);
    EXPECT_NEAR(blue.frame.width, 10 * scale, 1);  // pixels at the kept scale
    Image img(blue);
    EXPECT_DOUBLE_EQ(img.imageWidth(), 10);
  }
}

TEST(HeadlessAssets, StreamedScaledDecodeMatchesDecodeThenResize) {
  TempDir dir;
  Bitmap b(64, 48);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      std::uint8_t* p = b.at(x, y);
      // The factors keep the three channels within a byte: 63 * 4 = 252, 47 * 5 = 235 and 63 * 3 =
      // 189. The eight left columns are transparent but still carry colour, so the comparison also
      // covers how scaling treats colour beside a transparent edge.
      p[0] = static_cast<std::uint8_t>(x * 4);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
      p[3] = static_cast<std::uint8_t>(x < 8 ? 0 : 255);
    }
  const std::string png = (dir.path / "grad.png").string();
  std::string error;
  ASSERT_TRUE(writePngFile(b, png, error)) << error;
  for (double factor : {0.654, 0.5, 1.5}) {
    SCOPED_TRACE(factor);
    Bitmap streamed;
    ASSERT_TRUE(decodePngScaled(png, factor, streamed, error)) << error;
    // The expected size is rounded to the nearest pixel: at 0.654, 41.856 by 31.392 becomes 42 by
    // 31. The bytes must match exactly, so a change to the filter or rounding in one of the two
    // paths has to be made in the other as well.
    const Bitmap whole = resampleBitmap(b, static_cast<int>(std::lround(64 * factor)), static_cast<int>(std::lround(48 * factor)));
    EXPECT_EQ(streamed.width, whole.width);
    EXPECT_EQ(streamed.rgba, whole.rgba);
  }
  // A cut-off file fails with a reason instead of half an image.
  std::string bytes;
  {
    std::ifstream in(png, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ofstream(dir.path / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  Bitmap cut;
  // Without this, a message left by an earlier call could satisfy the check that the failure gives
  // a reason.
  error.clear();
  EXPECT_FALSE(decodePngScaled((dir.path / "cut.png").string(), 0.5, cut, error));
  EXPECT_FALSE(error.empty());
  std::ofstream(dir.path / "text.png") << "plain text";
  EXPECT_FALSE(decodePngScaled((dir.path / "text.png").string(), 0.5, cut, error));
}

// An Adam7-interlaced copy, written with libpng itself.
bool writeInterlaced(const Bitmap& b, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  // libpng's row type is not const, although writing just reads the rows. The pointers lead
  // straight into the bitmap, which must stay alive and unchanged until the image is written.
  for (int y = 0; y < b.height; ++y) rows.push_back(const_cast<png_bytep>(b.at(0, y)));
  bool ok = false;
  // With no handlers given, a libpng error jumps back here and skips the block, leaving ok false.
  // The other locals used afterwards are set before setjmp and not changed later, so their values
  // hold after the jump. ok changes after the last call in the block that could jump; setting it
  // earlier would make its value undefined.
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_set_IHDR(png, info, b.width, b.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // This call makes all seven Adam7 passes itself, which is why it needs every row pointer at
    // once rather than one row at a time.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ok;
}

TEST(HeadlessAssets, PngFilesReadBackExactlyInterlacedOrNot) {
  TempDir dir;
  // Neither side is a multiple of 8, so the interlace passes end in incomplete blocks at the right
  // and bottom edges.
  Bitmap b(37, 29);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      std::uint8_t* p = b.at(x, y);
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 9);
      // The product reaches 36 * 28 = 1008 and wraps to a byte, which makes the channel irregular.
      // Every third diagonal is fully transparent yet keeps its colour, so a decoder that cleared
      // or premultiplied such pixels would fail the exact comparison.
      p[2] = static_cast<std::uint8_t>(x * y);
      p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : 200);
    }
  const std::string plain = (dir.path / "plain.png").string(), laced = (dir.path / "laced.png").string();
  std::string error;
  ASSERT_TRUE(writePngFile(b, plain, error)) << error;
  ASSERT_TRUE(writeInterlaced(b, laced));
  for (const std::string& path : {plain, laced}) {
    SCOPED_TRACE(path);
    Bitmap read;
    ASSERT_TRUE(decodeImageFile(path, read, error)) << error;
    EXPECT_EQ(read.width, b.width);
    EXPECT_EQ(read.height, b.height);
    EXPECT_EQ(read.rgba, b.rgba);
    Bitmap half;
    ASSERT_TRUE(decodePngScaled(path, 0.5, half, error)) << error;
    // Half of 37x29 is 18.5 by 14.5, and both round up, giving 19x15.
    EXPECT_EQ(half.rgba, resampleBitmap(b, 19, 15).rgba);
    // Row by row: the size first, then every row once, top to bottom.
    int w = 0, h = 0;
    // The row callback relies on w to know how many bytes to copy, so the size callback must run
    // before the first row. With w still 0 nothing would be collected. Matching b.rgba proves both
    // the order and the count of the rows.
    std::vector<std::uint8_t> rows;
    ASSERT_TRUE(decodePngRows(
        path, [&](int width, int height) { w = width, h = height; },
        [&](const std::uint8_t* row) { rows.insert(rows.end(), row, row + static_cast<std::size_t>(w) * 4); }, error))
        << error;
    EXPECT_EQ(w, b.width);
    EXPECT_EQ(h, b.height);
    EXPECT_EQ(rows, b.rgba);
  }
  // Broken and foreign files fail with a reason, and no picture.
  std::string bytes;
  {
    std::ifstream in(plain, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The closing IEND chunk takes 12 bytes, so dropping 20 also damages the chunk before it. The
  // header remains readable, and the failure must come late in the file, after the picture's size
  // is known.
  std::ofstream(dir.path / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() - 20);
  std::ofstream(dir.path / "picture.bmp", std::ios::binary) << "BM not a png at all";
  for (const char* name : {"cut.png", "picture.bmp", "missing.png"}) {
    SCOPED_TRACE(name);
    Bitmap read;
    error.clear();
    EXPECT_FALSE(decodeImageFile((dir.path / name).string(), read, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(read.isEmpty());
    error.clear();
    // The callbacks ignore what they get, since what was delivered before the fault is not checked
    // here. What counts is the false result and the message.
    EXPECT_FALSE(decodePngRows((dir.path / name).string(), [](int, int) {}, [](const std::uint8_t*) {}, error));
    EXPECT_FALSE(error.empty());
  }
  // The parent directories don't exist, and the writer is expected to report that rather than
  // create them.
  EXPECT_FALSE(writePngFile(b, (dir.path / "no" / "such" / "dir.png").string(), error));
}

TEST(HeadlessAssets, MissingArtShowsAMagentaStandIn) {
  TempDir dir;
  HeadlessBackend backend(100, 50);
  Engine engine(backend);
  AssetManager assets(engine, dir.path.string(), 1);
  // The capture must exist before getTexture is called, because the missing name is traced during
  // that call.
  TraceCapture trace;
  auto* img = engine.stage().add(std::make_unique<Image>(assets.getTexture("game_bkg_pb")));
  EXPECT_TRUE(trace.contains("game_bkg_pb"));
  const Bitmap frame = frameOf(engine);
  expectColor(frame, static_cast<int>(img->imageWidth() / 2), 10, {255, 0, 255});
}

TEST(HeadlessDrawing, TintsGradientsRotationAndOpacity) {
  HeadlessBackend backend(100, 100);
  Engine engine(backend);
  engine.stage().setColor(0x000000);
  auto* gradient = engine.stage().add(std::make_unique<Quad>(50, 50, 0xFFFFFF));
  // Vertices 2 and 3 are the bottom corners, so the quad fades from white at y = 0 to black at y =
  // 50. Red is thus roughly 230 at y = 5, 128 at y = 25 and 25 at y = 45.
  gradient->setVertexColor(2, 0x000000);
  gradient->setVertexColor(3, 0x000000);
  auto* tinted = engine.stage().add(std::make_unique<Quad>(20, 20, 0x00FF00));
  tinted->setPosition(60, 0);
  tinted->setAlpha(0.5);
  auto* turned = engine.stage().add(std::make_unique<Quad>(20, 4, 0xFF0000));
  turned->setPosition(80, 60);
  turned->setRotation(3.14159265358979 / 2);  // now 4 wide, 20 tall, left of x = 80
  const Bitmap f = frameOf(engine);
  EXPECT_GT(pixel(f, 25, 5).r, 200);   // white at the top
  EXPECT_LT(pixel(f, 25, 45).r, 50);   // dark at the bottom
  EXPECT_NEAR(pixel(f, 25, 25).r, 128, 20);
  expectColor(f, 70, 10, {0, 128, 0}, 4);  // half-transparent green over black
  // A quarter turn takes a local point x,y to 80 - y, 60 + x. The 20x4 quad therefore covers 76 to
  // 80 by 60 to 80, which holds 78,70 but not 70,70.
  expectColor(f, 78, 70, {255, 0, 0}, 4);
  expectColor(f, 70, 70, {0, 0, 0});
}

TEST(HeadlessDrawing, RotatedImagesDrawEvenWhenTheyLeaveTheSurface) {
  // An orange picture with a blue top-left corner, shown turned a quarter left over the
  // whole stage (a portrait splash on a landscape screen), then partly off the surface.
  Bitmap pixels(64, 96);
  pixels.fill(200, 100, 50, 255);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      std::uint8_t* p = pixels.at(x, y);
      p[0] = p[1] = 0;
      p[2] = 255;
    }
  const double QUARTER = 3.14159265358979323846 / 2;
  struct Case {
    const char* what;
    double rotation, x, y, w, h;
    Point blue, orange;
  };
  // The blue corner is 16 of 64 by 16 of 96 pixels, so at 80x120 it measures 20x20. Turned left
  // about 0,80 it lands at 0 to 20 by 60 to 80, around the probe 3,77. Turned right about 120,0 it
  // lands at 100 to 120 by 0 to 20, around 117,3.
  const Case cases[] = {
      {"whole stage", -QUARTER, 0, 80, 80, 120, {3, 77}, {60, 40}},
      {"mirrored", QUARTER, 120, 0, 80, 120, {117, 3}, {60, 40}},
      {"hanging off the top left", 0.3, -30, -50, 80, 120, {0, 0}, {10, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessBackend backend(120, 80);
    Engine engine(backend);
    auto* img = engine.stage().add(std::make_unique<Image>(TextureRegion::whole(engine.graphics().createTexture(pixels, 1))));
    img->setSize(c.w, c.h);
    img->setRotation(c.rotation);
    img->setPosition(c.x, c.y);
    const Bitmap f = frameOf(engine);
    // A blue x of 0 means there is no blue probe: in the last case that corner lies wholly off the
    // surface. A real probe in column 0 would be skipped too.
    if (c.blue.x > 0) expectColor(f, int(c.blue.x), int(c.blue.y), {0, 0, 255}, 10);
    expectColor(f, int(c.orange.x), int(c.orange.y), {200, 100, 50}, 10);
  }
}

TEST(HeadlessDrawing, NineSliceKeepsCornersAndStretchesTheMiddle) {
  // A 30x30 frame: a 10 px red border around a blue centre.
  Bitmap pixels(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
      std::uint8_t* p = pixels.at(x, y);
      p[0] = border ? 255 : 0;
      p[2] = border ? 0 : 255;
      p[3] = 255;
    }
  HeadlessBackend backend(120, 80);
  Engine engine(backend);
  auto region = TextureRegion::whole(engine.graphics().createTexture(pixels, 1));
  // The rectangle is the stretchable middle cell in source coordinates, leaving 10 pixels for the
  // border on each side.
  auto* panel = engine.stage().add(std::make_unique<Scale9Image>(region, Rect{10, 10, 10, 10}));
  panel->setSize(100, 60);
  EXPECT_DOUBLE_EQ(panel->width(), 100);
  const Bitmap f = frameOf(engine);
  struct Probe {
    int x, y;
    Rgb want;
  };
  // At 100x60 the middle spans 10 to 90 by 10 to 50. Stretching the picture as a whole would make
  // the border about 33 wide and 20 high, turning 12,12 and 87,47 red, so these two tell the
  // methods apart. The last probe lies beyond the panel's right edge.
  const Probe probes[] = {{5, 5, {255, 0, 0}},   {94, 54, {255, 0, 0}}, {50, 5, {255, 0, 0}}, {5, 30, {255, 0, 0}},
                          {12, 12, {0, 0, 255}}, {50, 30, {0, 0, 255}}, {87, 47, {0, 0, 255}}, {110, 30, {0, 0, 0}}};
  for (const Probe& p : probes) expectColor(f, p.x, p.y, p.want, 40);
}

TEST(HeadlessText, RendersSharpAtTwiceTheScaleAndFallsBackForUnknownFonts) {
  int inked[2] = {0, 0};
  double widths[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const double scale = i + 1;
    HeadlessBackend backend(200, 60, scale);
    Engine engine(backend);
    TextFormat f;
    f.font = "Arial";
    f.size = 24;
    f.color = 0xFFFFFF;
    f.bold = true;
    auto* t = engine.stage().add(std::make_unique<TextField>(engine.text(), engine.graphics(), 200, 60, "Spider 104", f));
    t->setPixelScale(scale);
    const Bitmap frame = frameOf(engine);
    // White text on black makes red a measure of coverage; a pixel counts as inked when it is more
    // than about half covered.
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) inked[i] += pixel(frame, x, y).r > 128;
    widths[i] = t->textBounds().width;
  }
  EXPECT_GT(inked[0], 200);
  // Four times the pixels at 2x (not the same pixels enlarged): within 30 %.
  EXPECT_NEAR(inked[1] / double(inked[0]), 4.0, 1.2);
  // The bounds are in points, so doubling the pixel scale should leave the width nearly unchanged;
  // 5 % allows for glyph measures that differ between the two sizes.
  EXPECT_NEAR(widths[0], widths[1], widths[0] * 0.05);

  HeadlessBackend backend(100, 40);
  Engine engine(backend);
  TraceCapture trace;
  TextFormat odd;
  odd.font = "Comic Papyrus";
  const TextLayout l = engine.text().layout("x", odd, 0);
  EXPECT_EQ(l.lines.size(), 1u);
  EXPECT_GT(l.bounds.width, 0);
  EXPECT_TRUE(trace.contains("Comic Papyrus"));
}

TEST(HeadlessText, ANewTextOfTheSameWidthIsRedrawn) {
  HeadlessBackend backend(200, 60);
  Engine engine(backend);
  TextFormat f;
  f.color = 0xFFFFFF;
  f.size = 30;
  auto* t = engine.stage().add(std::make_unique<TextField>(engine.text(), engine.graphics(), 200, 60, "1000", f));
  runHeadless(engine, backend, 1.0 / 60);
  const auto drawn = engine.framesDrawn();
  // Same width, new pixels: the new texture may sit where the freed one was.
  for (const char* text : {"1001", "1000", "1007"}) {
    SCOPED_TRACE(text);
    t->setText(text);
    runHeadless(engine, backend, 1.0 / 60);
    Bitmap partial;
    ASSERT_TRUE(backend.renderer().readFrame(partial));
    // The frame from the normal run was copied before frameOf forces a new render. Equal pixels
    // mean that the run had already shown the new text; a stale label would differ from the forced
    // frame.
    EXPECT_EQ(partial.rgba, frameOf(engine).rgba);
  }
  EXPECT_GE(engine.framesDrawn(), drawn + 3);
}

TEST(HeadlessTextures, LostTexturesComeBackWithoutTheCaller) {
  TempDir dir;
  writeFixtureAtlas(dir.path);
  HeadlessBackend backend(100, 50);
  Engine engine(backend);
  AssetManager assets(engine, dir.path.string(), 1);
  assets.enqueue("textures");
  assets.loadQueueNow();
  engine.stage().add(std::make_unique<Image>(assets.getTexture("red_box")));
  TextFormat f;
  f.color = 0xFFFFFF;
  auto* label = engine.stage().add(std::make_unique<TextField>(engine.text(), engine.graphics(), 60, 20, "OK", f));
  label->setPosition(20, 0);
  const Bitmap before = frameOf(engine);
  // Capturing starts after loading and the first frame, so the messages checked below come from
  // the loss and the recovery.
  TraceCapture trace;
  backend.simulateContextLoss();
  runHeadless(engine, backend, 1.0 / 60);
  EXPECT_TRUE(trace.contains("restoring"));
  EXPECT_FALSE(trace.contains("could not be restored"));
  // The stage holds art loaded from a file and a label made from text, so an exact match needs
  // both kinds of texture back.
  EXPECT_EQ(frameOf(engine).rgba, before.rgba);
}

// Members are built in the order of their declarations, whatever the initializer list says. The
// engine needs the backend, the host needs both, and the automation needs the engine, the host and
// the output stream, so the order below must stay; destruction then runs the other way.
class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() : backend(200, 100), engine(backend), host(engine, backend), automation(engine, host, out) {}
  int run(const std::string& script) {
    std::istringstream in(script);
    return automation.run(in);
  }
  HeadlessBackend backend;
  Engine engine;
  HeadlessHost host;
  std::ostringstream out;
  Automation automation;
};

TEST_F(ScriptTest, GenericCommandsDriveTheStage) {
  TempDir dir;
  auto* button = engine.stage().add(std::make_unique<Quad>(40, 20, 0x3366FF));
  button->setName("btnPlay");
  button->setPosition(100, 50);
  std::vector<std::string> touches;
  button->addEventListener(events::TOUCH, [&](Event& e) {
    const Touch& t = static_cast<TouchEvent&>(e).touch();
    touches.push_back(std::to_string(static_cast<int>(t.phase)) + "@" + std::to_string(int(t.globalX)));
  });
  int backs = 0, menus = 0;
  // Any key other than Back is counted as a menu key, so the two counts together also show that no
  // extra key events arrived.
  engine.stage().addEventListener(events::KEY_DOWN, [&](Event& e) {
    (static_cast<KeyboardEvent&>(e).key() == Key::Back ? backs : menus)++;
  });
  std::vector<std::string> lifecycle;
  engine.app().addEventListener(events::DEACTIVATE, [&](Event& e) { lifecycle.push_back(e.type()); });
  engine.app().addEventListener(events::ACTIVATE, [&](Event& e) { lifecycle.push_back(e.type()); });
  const std::string shot = (dir.path / "frame.png").string();
  const int code = run("# a comment line\n"
                       "tapon btnPlay\n"
                       "tap 5 5   # the bare stage\n"
                       "drag 105 55 190 55 4\n"
                       "key back\nkey menu\n"
                       "deactivate\nactivate\n"
                       "wait 1.5\n"
                       "shot " + shot + "\n"
                       "tree\n"
                       "quit\n"
                       "tap 120 60\n");  // after quit: not run
  EXPECT_EQ(code, 0) << out.str();
  // Entries are phase@x, with 0 for the start, 1 for a move and 2 for the end. tapon hits the
  // centre, 100 + 40 / 2 = 120. The drag moves by 85 / 4 = 21.25, so 126.25, 147.5 and 168.75 are
  // cut to whole numbers before 190. The button ends at 140 but still gets the later moves: a
  // touch stays with the object it began on.
  EXPECT_EQ(touches, (std::vector<std::string>{"0@120", "2@120", "0@105", "1@126", "1@147", "1@168", "1@190", "2@190"}));
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"deactivate", "activate"}));
  // The wait accounts for 1.5 seconds and the drag's four steps for a sixtieth each. The taps and
  // keys add nothing to the virtual clock.
  EXPECT_NEAR(engine.time(), 1.5 + 4.0 / 60, 1e-9);
  EXPECT_NE(out.str().find("btnPlay Quad 100.0,50.0 40.0x20.0 visible touchable"), std::string::npos) << out.str();
  Bitmap png;
  std::string error;
  ASSERT_TRUE(decodeImageFile(shot, png, error)) << error;
  expectColor(png, 120, 60, {0x33, 0x66, 0xFF});
}

TEST_F(ScriptTest, KeyNamesCarryTheirModifiers) {
  std::vector<std::string> seen;
  engine.stage().addEventListener(events::KEY_DOWN, [&](Event& e) {
    const KeyPress& p = static_cast<KeyboardEvent&>(e).press();
    // An entry is the key code, a colon, the character if there is one, then ^ for ctrl and + for
    // shift. The marks come in a fixed order, so shift+ctrl+y is recorded as y^+ just as
    // ctrl+shift+y would be.
    seen.push_back(std::to_string(static_cast<int>(p.key)) + ":" + (p.character ? std::string(1, p.character) : "") +
                   (p.ctrl ? "^" : "") + (p.shift ? "+" : ""));
  });
  const int code = run("key left\nkey enter\nkey d\nkey ctrl+z\nkey ctrl+shift+z\nkey shift+ctrl+y\nkey 7\n"
                       "key ctrl+\nkey dd\nkey f11\n");
  EXPECT_EQ(code, 1);
  const std::string left = std::to_string(static_cast<int>(Key::Left)) + ":";
  const std::string enter = std::to_string(static_cast<int>(Key::Enter)) + ":";
  const std::string ch = std::to_string(static_cast<int>(Key::Character)) + ":";
  EXPECT_EQ(seen, (std::vector<std::string>{left, enter, ch + "d", ch + "z^", ch + "z^+", ch + "y^+", ch + "7"}));
  EXPECT_EQ(automation.failures(), 3);  // a modifier alone, two letters, a key the game has no use for
}

TEST_F(ScriptTest, AFailingLineIsNamedAndTheRunEndsWithOne) {
  auto* hidden = engine.stage().add(std::make_unique<Quad>(10, 10));
  hidden->setName("btnHidden");
  hidden->setVisible(false);
  const int code = run("wait 0.5\n"
                       "tapon btnHidden\n"
                       "frobnicate 3\n"
                       "wait soon\n"
                       "tap 1\n"
                       "key home\n"
                       "shot picture.jpg\n"
                       "wait 0.5\n");
  EXPECT_EQ(code, 1);
  const std::string o = out.str();
  for (const char* want : {"line 2: tapon: no visible, touchable object named \"btnHidden\"",
                           "line 3: frobnicate: unknown command", "line 4: wait:", "line 5: tap: bad arguments",
                           "line 6: key:", "line 7: shot:"})
    EXPECT_NE(o.find(want), std::string::npos) << want << "\n" << o;
  EXPECT_EQ(automation.failures(), 6);
  EXPECT_NEAR(engine.time(), 1.0, 1e-9);  // the run went on after the failures
}

TEST_F(ScriptTest, GameCommandsJoinTheRegistryAndLogShowsTraceLines) {
  // A command returns an empty string for success; any other text is its error message, which the
  // automation prints after the line number and the command's name.
  automation.add("state", "state", [](CommandContext& c) {
    c.out << "{\"moves\": 0}\n";
    return std::string();
  });
  automation.add("tapcard", "tapcard COL ROW", [](CommandContext& c) {
    return c.args.size() == 2 ? std::string() : std::string("usage: tapcard COL ROW");
  });
  spider::trace("game table view mediator: view added");
  const int code = run("state\nlog\nlog\ntapcard 1 2\ntapcard\n");
  EXPECT_EQ(code, 1);
  const std::string o = out.str();
  EXPECT_NE(o.find("{\"moves\": 0}"), std::string::npos);
  // Equal first and last positions mean a single occurrence, but they are also equal when the text
  // is absent, so the next check is needed as well.
  EXPECT_EQ(o.find("view added"), o.rfind("view added"));  // shown once, by the first log
  EXPECT_NE(o.find("view added"), std::string::npos);
  EXPECT_NE(o.find("line 5: tapcard: bad arguments, usage: tapcard COL ROW"), std::string::npos) << o;
}

}  // namespace
}  // namespace spider::platform
