// SPDX-License-Identifier: MIT
// Campaign pictures: PNG and JPEG within the limits decode, anything else is refused
// with a reason before a large buffer is made; the kept picture's stored form round
// trips, stays under its cap and refuses damage.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include <jpeglib.h>

#include "SocialFixture.h"
#include "social/ImageCache.h"
#include "social/PictureDecoder.h"

namespace spider::social::testing {
namespace {

// Makes a JPEG of one colour (30, 90, 200) in memory with libjpeg, so the tests need no picture
// files. The default error handler ends the process on a fatal error, which is acceptable for
// input the test makes itself.
std::string jpegOf(int w, int h) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The handler goes in before jpeg_create_compress, which may already report through it.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // The library allocates the output buffer and grows it as needed; the caller owns it and frees
  // it at the end.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = w;
  info.image_height = h;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set above, and the quality has to
  // come after them or be overwritten.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
  for (int x = 0; x < w; ++x) row[3 * x] = 30, row[3 * x + 1] = 90, row[3 * x + 2] = 200;
  // next_scanline is advanced by the library as it takes rows, so the same row is written h times
  // without a counter here.
  while (info.next_scanline < info.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  // The size is final once jpeg_finish_compress has flushed the last bytes, and the copy has to be
  // made before the buffer is freed.
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

// Each refusal must come with its own reason, so a picture turned down for the wrong cause fails
// the test as well.
TEST(PictureDecoder, TakesPngAndJpegWithinTheLimitsOnly) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    int width;
    const char* reason;  // part of why, when refused
  };
  const std::string png = pngOf(40, 30);
  const std::string jpeg = jpegOf(64, 48);
  std::string hugePng = pngOf(2049, 4);
  // The limits are tried from both sides: 2048 wide passes and 2049 does not. The last case has a
  // correct PNG signature of 8 bytes before 2 x 1024 x 1024 more, so it is its length that refuses
  // it, not its type.
  const Case cases[] = {
      {"PNG", png, true, 40, ""},
      {"JPEG", jpeg, true, 64, ""},
      {"the largest side", pngOf(2048, 2), true, 2048, ""},
      {"a PNG too wide", hugePng, false, 0, "more than 2048"},
      {"a JPEG too tall", jpegOf(8, 2100), false, 0, "more than 2048"},
      {"a cut-off PNG", png.substr(0, png.size() / 2), false, 0, "PNG"},
      {"a cut-off JPEG", jpeg.substr(0, 200), false, 0, "JPEG"},
      {"a GIF", "GIF89a\x01\x00\x01\x00", false, 0, "neither"},
      {"HTML", "<html>not found</html>", false, 0, "neither"},
      {"nothing", "", false, 0, "neither"},
      {"over 2 MB", std::string("\x89PNG\r\n\x1a\n") + std::string(2 * 1024 * 1024, 'x'), false, 0, "larger than"},
  };
  for (const Case& c : cases) {
    engine::Bitmap out;
    std::string why;
    EXPECT_EQ(decodePicture(c.bytes, out, why), c.ok) << c.what << ": " << why;
    if (c.ok) {
      EXPECT_EQ(out.width, c.width) << c.what;
      // Four bytes a pixel with no padding between rows: the 40 x 30 PNG gives 4800.
      EXPECT_EQ(out.rgba.size(), std::size_t(out.width) * out.height * 4) << c.what;
    } else {
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
      EXPECT_TRUE(out.rgba.empty()) << c.what << ": no pixels from a refused picture";
    }
  }
  engine::Bitmap blue;
  std::string why;
  ASSERT_TRUE(decodePicture(jpeg, blue, why));
  const std::uint8_t* p = blue.at(10, 10);
  // JPEG is lossy, so the colour may come back a few steps off. It has no alpha, so the decoder
  // must fill in 255.
  EXPECT_NEAR(p[2], 200, 8) << "the JPEG's blue, opaque";
  EXPECT_EQ(p[3], 255);
}

TEST(ImageCacheCodec, RoundTripsARGBAndKeepsItsAddress) {
  engine::Bitmap b(3, 2);
  for (int i = 0; i < 6; ++i) {
    std::uint8_t* p = &b.rgba[4 * i];
    // Red and alpha differ from pixel to pixel, so swapped channels or pixels out of order would
    // show up.
    p[0] = std::uint8_t(10 * i), p[1] = 20, p[2] = 30, p[3] = std::uint8_t(255 - i);
  }
  ImageCache cache = ImageCache::fromBitmapData(b, "https://img.example/a.png");
  // Pixel 1 is red 10, green 20, blue 30 and alpha 254, in hex 0A, 14, 1E and FE, packed with
  // alpha in the highest byte.
  EXPECT_EQ(cache.pixels[1], 0xFE0A141Eu) << "alpha, red, green, blue";
  std::string why;
  auto stored = cache.toStored(why);
  ASSERT_TRUE(stored.has_value()) << why;
  auto back = ImageCache::fromStored(*stored, why);
  ASSERT_TRUE(back.has_value()) << why;
  EXPECT_EQ(back->imageURL, "https://img.example/a.png");
  EXPECT_EQ(back->getBitmap().rgba, b.rgba);
}

TEST(ImageCacheCodec, ANoisyPictureIsNotKeptAndDamageIsRefused) {
  // Noise does not compress: 1200 x 1200 of it is 5.5 MB deflated, past the cap.
  engine::Bitmap noise(1200, 1200);
  // A fixed seed gives the same noise on each run, so the deflated size does not vary.
  std::mt19937 random(3);
  for (auto& byte : noise.rgba) byte = std::uint8_t(random());
  std::string why;
  EXPECT_FALSE(ImageCache::fromBitmapData(noise, "https://x.example/n.png").toStored(why).has_value());
  EXPECT_NE(why.find("does not fit"), std::string::npos) << why;

  engine::Bitmap plain(64, 64);
  plain.fill(1, 2, 3, 255);
  auto stored = ImageCache::fromBitmapData(plain, "https://x.example/p.png").toStored(why);
  ASSERT_TRUE(stored.has_value());
  // The raw pixels are 64 x 64 x 4 = 16384 bytes, so staying under 1000 shows that they are stored
  // compressed.
  EXPECT_LT((*stored)["pixels"].get_binary().size(), 1000u) << "a plain picture is kept small";
  // One field is wrong at a time: a width of 65 needs 16640 bytes where 16384 are stored, then
  // come sides out of range, a number for the address, and pixels that are no deflated data or no
  // binary at all.
  const std::pair<const char*, nlohmann::json> damage[] = {
      {"width", 65}, {"height", 0}, {"width", 5000}, {"imageURL", 3},
      {"pixels", nlohmann::json::binary({1, 2, 3})}, {"pixels", "text"},
  };
  for (const auto& [key, value] : damage) {
    // A new copy for each entry, so an earlier damage cannot be the cause of a later refusal.
    nlohmann::json bad = *stored;
    bad[key] = value;
    EXPECT_FALSE(ImageCache::fromStored(bad, why).has_value()) << key << " " << value.dump();
  }
}

}  // namespace
}  // namespace spider::social::testing
