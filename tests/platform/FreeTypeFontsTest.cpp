// SPDX-License-Identifier: MIT
// The FreeType font system: metrics, measuring, kerning, drawing, faces of one file
// sharing it, bad UTF-8 and bad font files.
#include "platform/FreeTypeFonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace spider::platform {
namespace {

namespace fs = std::filesystem;

// Tests the FreeType fonts the way the engine uses them: a FreeTypeFonts opens a file at a size,
// and the face it returns measures text and draws it into a Bitmap. Faces of one file share it, so
// openFiles() counts files and not faces. Widths are judged by how they compare with each other,
// not against fixed pixel figures, and inkColumns finds where a drawing landed from the alpha of
// its pixels. The fonts come from the system's own directories and have to be installed there.
const char* const FONT_FILES[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
// Kept in rising order, because the metrics test expects each size to be taller and wider than the
// one before it.
const int SIZES[] = {8, 16, 24, 48};

// EXPECT records a failure but lets the test go on, so this can return null; callers assert the
// face before they measure or draw with it.
std::unique_ptr<engine::FontFace> openOrFail(FreeTypeFonts& fonts, const char* path, int size) {
  std::string error;
  auto face = fonts.open(path, size, error);
  EXPECT_TRUE(face) << path << " at " << size << ": " << error;
  return face;
}

// Columns of a bitmap that hold any ink: [first, last], or {-1, -1}.
std::pair<int, int> inkColumns(const engine::Bitmap& b) {
  int first = -1, last = -1;
  for (int x = 0; x < b.width; ++x)
    for (int y = 0; y < b.height; ++y)
      if (b.at(x, y)[3] != 0) {
        // The first inked pixel settles a column and the break moves on to the next one. With ink
        // in columns 3, 4 and 7 the result is 3 and 7; the gap between them is not reported.
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

TEST(FreeTypeFonts, MetricsArePositiveGrowWithTheSizeAndStayPutWhileOtherSizesAreUsed) {
  for (const char* file : FONT_FILES) {
    FreeTypeFonts fonts;
    std::vector<std::unique_ptr<engine::FontFace>> faces;
    for (int size : SIZES) faces.push_back(openOrFail(fonts, file, size));
    ASSERT_EQ(fonts.openFiles(), 1u) << file << ": the sizes share one face";
    std::vector<int> widths;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      ASSERT_TRUE(faces[i]);
      SCOPED_TRACE(std::string(file) + " at " + std::to_string(SIZES[i]));
      EXPECT_GT(faces[i]->ascent(), 0);
      EXPECT_GT(faces[i]->lineHeight(), faces[i]->ascent());
      EXPECT_LT(faces[i]->lineHeight(), 2 * SIZES[i]);
      widths.push_back(faces[i]->measure("Spider Solitaire"));
      if (i > 0) {
        EXPECT_GT(faces[i]->lineHeight(), faces[i - 1]->lineHeight());
        EXPECT_GT(widths[i], widths[i - 1]);
      }
    }
    // Measured again in another order (each size activated after the others), and a
    // second face of a size already open: the same figures.
    for (std::size_t i = faces.size(); i-- > 0;) EXPECT_EQ(faces[i]->measure("Spider Solitaire"), widths[i]) << file;
    auto again = openOrFail(fonts, file, SIZES[1]);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ascent(), faces[1]->ascent());
    EXPECT_EQ(again->lineHeight(), faces[1]->lineHeight());
    EXPECT_EQ(again->measure("Spider Solitaire"), widths[1]);
  }
}

TEST(FreeTypeFonts, MeasuresNothingAsZeroAndSpacesByTheirAdvance) {
  FreeTypeFonts fonts;
  auto face = openOrFail(fonts, FONT_FILES[0], 24);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->measure(""), 0);
  const int one = face->measure(" ");
  EXPECT_GT(one, 0);
  // Allows 2 pixels for rounding: if one space measures 7, three may measure 19 instead of 21.
  EXPECT_GE(face->measure("   "), 3 * one - 2);
  // A trailing space leaves no ink, so its width can come only from its advance.
  EXPECT_GT(face->measure("a "), face->measure("a"));
}

TEST(FreeTypeFonts, KerningBringsPairsCloserThanTheirLettersMeasuredApart) {
  const char* const PAIRS[] = {"AV", "To", "Yo"};
  for (const char* file : FONT_FILES)
    for (const char* pair : PAIRS) {
      FreeTypeFonts fonts;
      auto face = openOrFail(fonts, file, 48);
      ASSERT_TRUE(face);
      const int together = face->measure(pair);
      // Each letter is measured in a string of its own, where no kerning can apply. If they come
      // to 30 and 32, the pair may measure 60 at most.
      const int apart = face->measure(std::string(1, pair[0])) + face->measure(std::string(1, pair[1]));
      // Unkerned, the pair could only lose the rounding of the first advance (1 pixel).
      EXPECT_LE(together, apart - 2) << file << " " << pair;
    }
}

TEST(FreeTypeFonts, DrawsTheColourWithinTheMeasuredBoxOverWhatIsThere) {
  FreeTypeFonts fonts;
  for (const char* file : FONT_FILES) {
    auto face = openOrFail(fonts, file, 24);
    ASSERT_TRUE(face);
    const std::string text = "Hello, AVA";
    const int width = face->measure(text);
    // Leaves 20 pixels free at either side and 10 above and below, so ink that strays out of the
    // measured box lands in the bitmap and is caught instead of being clipped away.
    engine::Bitmap clear(width + 40, face->lineHeight() + 20);
    face->draw(text, 0x3366CC, clear, 20, 10);
    const auto [first, last] = inkColumns(clear);
    EXPECT_GE(first, 20) << file;
    EXPECT_LT(last, 20 + width) << file;
    // The ink must also reach nearly to the end of the box, or a width measured too large would
    // pass. With a width of 120 the last column has to be 137, 138 or 139.
    EXPECT_GT(last, 20 + width - 4) << file;
    // Onto nothing the colour is kept as it is, only the coverage varies.
    bool full = false;
    for (int y = 0; y < clear.height; ++y)
      for (int x = 0; x < clear.width; ++x) {
        const std::uint8_t* p = clear.at(x, y);
        // Pixels without ink have no colour to compare. Those with ink hold the colour straight,
        // not multiplied by alpha, so an edge pixel has the same three values as a full one.
        if (p[3] == 0) continue;
        EXPECT_EQ(p[0], 0x33);
        EXPECT_EQ(p[1], 0x66);
        EXPECT_EQ(p[2], 0xCC);
        full = full || p[3] == 255;
        if (y < 10 || y >= 10 + face->lineHeight()) ADD_FAILURE() << file << ": ink outside the line at row " << y;
      }
    EXPECT_TRUE(full) << file << ": no pixel fully covered";

    // Over an opaque picture it stays opaque and blends: white ink over black.
    engine::Bitmap black(width + 40, face->lineHeight() + 20);
    black.fill(0, 0, 0, 255);
    face->draw(text, engine::WHITE, black, 20, 10);
    bool grey = false, white = false;
    for (int y = 0; y < black.height; ++y)
      for (int x = 0; x < black.width; ++x) {
        const std::uint8_t* p = black.at(x, y);
        EXPECT_EQ(p[3], 255);
        // White over black blends all channels alike, so the red one can stand for the pixel in
        // the two checks after this.
        EXPECT_EQ(p[0], p[1]);
        grey = grey || (p[0] > 0 && p[0] < 255);
        white = white || p[0] == 255;
      }
    EXPECT_TRUE(grey && white) << file;
  }
}

TEST(FreeTypeFonts, DrawsPartlyOrWhollyOutsideTheBitmapWithoutTouchingPastItsEdges) {
  FreeTypeFonts fonts;
  auto face = openOrFail(fonts, FONT_FILES[2], 32);
  ASSERT_TRUE(face);
  // Small offsets make the text cross an edge of the 60 by 30 bitmap; large ones such as 5000 put
  // it far beyond, where nothing is left to draw.
  const int places[][2] = {{-30, -20}, {50, 5}, {-500, 0}, {0, -500}, {5000, 0}, {0, 5000}, {-10, 10}};
  for (const auto& at : places) {
    engine::Bitmap b(60, 30);
    face->draw("Wide text that does not fit", engine::WHITE, b, at[0], at[1]);
    // Drawing may clip but not resize: the buffer stays at 7200 bytes.
    EXPECT_EQ(b.rgba.size(), 60u * 30u * 4u);
  }
  // A bitmap without pixels must stay that way; drawing does not allocate one.
  engine::Bitmap none;
  face->draw("nothing to draw into", engine::WHITE, none, 0, 0);
  EXPECT_TRUE(none.isEmpty());
}

TEST(FreeTypeFonts, DecodesUtf8WithEachBadSequenceAsOneReplacement) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // How many replacements a row expects depends on where decoding resumes. E2 82 before A is a
  // valid start cut short and gives one. In ED A0 80 the second byte may not follow ED, so each of
  // the three bytes gives its own.
  const char32_t R = 0xFFFD;
  // Some literals are split in two because a hex escape takes in every hex digit after it: the b
  // following \x80 would become part of the number. The row with a NUL passes its length, since
  // the string would otherwise end at the NUL.
  const Case cases[] = {
      {"ascii", "Ab1", U"Ab1"},
      {"two, three and four bytes", "\xC3\xBC\xE2\x80\xA6\xF0\x9F\x82\xA1", U"\u00FC\u2026\U0001F0A1"},
      {"a stray continuation byte", "a\x80" "b", {U'a', R, U'b'}},
      {"a byte never valid", "\xFF\xFE", {R, R}},
      {"an overlong slash", "\xC0\xAF", {R, R}},
      {"an overlong three-byte form", "\xE0\x80\xAF", {R, R, R}},
      {"a surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"cut by another lead", "\xE2\x82" "A", {R, U'A'}},
      {"cut at the end after two bytes", "x\xE2\x82", {U'x', R}},
      {"cut at the end after one byte", "x\xF0", {U'x', R}},
      {"a NUL inside", std::string("a\0b", 3), {U'a', 0, U'b'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.name;
    // From a heap block of exactly its size: reading one byte past it shows under ASan.
    auto exact = std::make_unique<char[]>(c.bytes.size());
    // The copy has no terminating NUL, unlike the std::string, so a decoder that relied on one
    // would run off the block.
    std::memcpy(exact.get(), c.bytes.data(), c.bytes.size());
    EXPECT_EQ(decodeUtf8(std::string_view(exact.get(), c.bytes.size())), c.expected) << c.name;
  }
  EXPECT_TRUE(decodeUtf8({}).empty());
}

TEST(FreeTypeFonts, MeasuresAndDrawsBadUtf8AsReplacementCharacters) {
  FreeTypeFonts fonts;
  for (const char* file : {FONT_FILES[0], FONT_FILES[2]}) {
    auto face = openOrFail(fonts, file, 20);
    ASSERT_TRUE(face);
    // These differ in how many replacements they give: E2 82 makes one, 80 80 80 makes three.
    const std::string bad[] = {"\xE2\x82", "abc\xF0\x9F", "\xFF", "\x80\x80\x80", "ok\xC3"};
    for (const std::string& s : bad) {
      EXPECT_GT(face->measure(s), 0) << file;
      engine::Bitmap b(200, 40);
      face->draw(s, engine::WHITE, b, 2, 2);
      EXPECT_NE(inkColumns(b).first, -1) << file << ": a replacement is drawn";
    }
    // One replacement for a cut sequence: as wide as the character itself.
    EXPECT_EQ(face->measure("ok\xE2\x82"), face->measure("ok\xEF\xBF\xBD")) << file;
  }
}

TEST(FreeTypeFonts, RefusesMissingOrBrokenFilesAndSizesOutOfRangeWithAReason) {
  const fs::path dir = fs::temp_directory_path() / ("spider_fonts_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path text = dir / "not-a-font.ttf";
  std::ofstream(text) << "this is not a font\n";
  const fs::path cut = dir / "cut.ttf";
  {
    std::ifstream in(FONT_FILES[0], std::ios::binary);
    // The first 64 bytes of a real font: the file begins like one but lacks the tables its header
    // points to.
    std::string head(64, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(cut, std::ios::binary) << head;
  }
  struct Case {
    std::string path;
    int size;
    const char* reason;
  };
  const Case cases[] = {
      {(dir / "missing.ttf").string(), 16, "missing"},
      {"", 16, "missing"},
      {dir.string(), 16, ""},
      {text.string(), 16, "not a font"},
      {cut.string(), 16, ""},
      {FONT_FILES[0], 0, "out of range"},
      {FONT_FILES[0], -3, "out of range"},
      {FONT_FILES[0], 100000, "out of range"},
  };
  FreeTypeFonts fonts;
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(fonts.open(c.path, c.size, error), nullptr) << c.path << " at " << c.size;
    EXPECT_FALSE(error.empty()) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
  }
  // The last three cases name a good font and fail only on the size, so a file opened before the
  // size was refused would be counted here.
  EXPECT_EQ(fonts.openFiles(), 0u) << "nothing is kept of a file that did not open";
  fs::remove_all(dir);
}

TEST(FreeTypeFonts, AFileStaysOpenWhileAFaceUsesItEvenPastTheSystem) {
  // Declared outside the block to outlive the FreeTypeFonts object. Measuring and drawing after
  // the block work only if the face itself keeps alive what it needs.
  std::unique_ptr<engine::FontFace> survivor;
  {
    FreeTypeFonts fonts;
    auto a = openOrFail(fonts, FONT_FILES[0], 12);
    auto b = openOrFail(fonts, FONT_FILES[0], 30);
    auto c = openOrFail(fonts, FONT_FILES[2], 12);
    // Three faces over two files, as a and b share the first. Dropping a leaves b holding that
    // file, so the count stays at 2 until b goes too.
    EXPECT_EQ(fonts.openFiles(), 2u);
    a.reset();
    EXPECT_EQ(fonts.openFiles(), 2u);
    b.reset();
    EXPECT_EQ(fonts.openFiles(), 1u) << "the last face of a file closes it";
    survivor = std::move(c);
  }
  ASSERT_TRUE(survivor);
  EXPECT_GT(survivor->measure("still here"), 0);
  engine::Bitmap b(100, 20);
  survivor->draw("still here", engine::WHITE, b, 0, 0);
  EXPECT_NE(inkColumns(b).first, -1);
}

}  // namespace
}  // namespace spider::platform
