// SPDX-License-Identifier: MIT
// The window's size, place and full screen between runs, and the files that cannot be
// used (each falls back to the default window with a reason).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/WindowPlacementFile.h"

namespace spider::app {
namespace {

namespace fs = std::filesystem;

struct Dir {
  fs::path path = fs::temp_directory_path() / ("spider_window_file_" + std::to_string(::getpid()));
  Dir() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Dir() { fs::remove_all(path); }
  void write(const std::string& text) const { std::ofstream(path / WindowPlacementFile::FILE_NAME) << text; }
};

TEST(WindowPlacementFile, KeepsSizePlaceAndFullScreen) {
  Dir dir;
  std::string why;
  EXPECT_FALSE(WindowPlacementFile::load(dir.path.string(), why).has_value());
  EXPECT_EQ(why, "") << "no file is no fault";

  platform::WindowPlacement p;
  p.width = 1100;
  p.height = 700;
  p.x = -40;
  p.y = 25;
  p.fullScreen = true;
  std::string error;
  ASSERT_TRUE(WindowPlacementFile::save(dir.path.string(), p, error)) << error;
  EXPECT_FALSE(fs::exists(dir.path / (std::string(WindowPlacementFile::FILE_NAME) + ".new")));
  const auto back = WindowPlacementFile::load(dir.path.string(), why);
  ASSERT_TRUE(back.has_value()) << why;
  EXPECT_EQ(back->width, 1100);
  EXPECT_EQ(back->height, 700);
  EXPECT_EQ(back->x, -40);
  EXPECT_EQ(back->y, 25);
  EXPECT_TRUE(back->fullScreen);

  p.x.reset();
  p.y.reset();
  ASSERT_TRUE(WindowPlacementFile::save(dir.path.string(), p, error));
  EXPECT_FALSE(WindowPlacementFile::load(dir.path.string(), why)->x.has_value());
  EXPECT_FALSE(WindowPlacementFile::save((dir.path / "missing" / "deeper").string(), p, error));
  EXPECT_NE(error, "");
}

TEST(WindowPlacementFile, BrokenValuesFallBack) {
  struct Case {
    const char* name;
    std::string text;
    bool usable;
    const char* why;  // when not usable
    bool hasPlace;    // when usable
  };
  const Case cases[] = {
      {"not JSON", "{\"width\": 9", false, "not JSON", false},
      {"not an object", "[1280, 800]", false, "not an object", false},
      {"no width", R"({"height": 800})", false, "width is not a whole number", false},
      {"a width as text", R"({"width": "1280", "height": 800})", false, "width is not a whole number", false},
      {"a fraction", R"({"width": 1280.5, "height": 800})", false, "width is not a whole number", false},
      {"too small", R"({"width": 10, "height": 800})", false, "width is out of range", false},
      {"too large", R"({"width": 1280, "height": 100000})", false, "height is out of range", false},
      {"a place far away is dropped alone", R"({"width": 1280, "height": 800, "x": 99999999, "y": 0})", true, "",
       false},
      {"half a place is dropped", R"({"width": 1280, "height": 800, "x": 10})", true, "", false},
      {"full screen not a boolean", R"({"width": 1280, "height": 800, "fullScreen": "yes"})", true, "", false},
      {"a good one", R"({"width": 1280, "height": 800, "x": 3, "y": 4})", true, "", true},
  };
  Dir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write(c.text);
    std::string why;
    const auto p = WindowPlacementFile::load(dir.path.string(), why);
    ASSERT_EQ(p.has_value(), c.usable) << why;
    if (!c.usable) {
      EXPECT_EQ(why, c.why);
      continue;
    }
    EXPECT_EQ(p->x.has_value(), c.hasPlace);
    EXPECT_FALSE(p->fullScreen);
  }
  fs::remove(dir.path / WindowPlacementFile::FILE_NAME);
  fs::create_directories(dir.path / WindowPlacementFile::FILE_NAME);
  std::string why;
  EXPECT_FALSE(WindowPlacementFile::load(dir.path.string(), why).has_value());
  EXPECT_EQ(why, "not a file");
  fs::remove(dir.path / WindowPlacementFile::FILE_NAME);
  dir.write(std::string(WindowPlacementFile::MAX_BYTES + 1, ' '));
  EXPECT_FALSE(WindowPlacementFile::load(dir.path.string(), why).has_value());
  EXPECT_EQ(why, "too large");
}

}  // namespace
}  // namespace spider::app
