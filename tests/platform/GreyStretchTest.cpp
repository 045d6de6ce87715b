// SPDX-License-Identifier: MIT
// A grey plane sampled a drawn row at a time gives the pixels of a whole stretch made at
// once (the reference below), for any window of columns, growing or shrinking, smooth or
// nearest, with the vector instructions and without.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "GreyReference.h"
#include "platform/GreyStretch.h"

namespace spider::platform {
namespace {

// A grain with every grey, neighbours far apart (the weights show in each pixel).
std::vector<std::uint8_t> grain(int w, int h) {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::uint32_t seed = 12345;
  for (auto& v : p) {
    seed = seed * 1103515245u + 12345u;
    v = static_cast<std::uint8_t>(seed >> 23);
  }
  p[0] = 255;
  p[1] = 0;
  return p;
}

TEST(GreyStretch, RowsOfAnyWindowOfColumnsAreThoseOfTheWholeStretch) {
  struct Case {
    const char* name;
    int planeW, planeH;
    GreyStretch::Part source;
    int w, h;
    bool smooth;
  };
  const Case cases[] = {
      {"the felt at 1280x800", 605, 405, {0, 0, 605, 405}, 1280, 800, true},
      {"grown a little, odd sizes", 97, 61, {0, 0, 97, 61}, 131, 77, true},
      {"shrunk", 120, 90, {0, 0, 120, 90}, 47, 33, true},
      {"a part of the plane", 64, 48, {5, 7, 40, 30}, 203, 91, true},
      {"nearest texel", 64, 48, {0, 0, 64, 48}, 250, 130, false},
      {"narrower than a block", 9, 5, {0, 0, 9, 5}, 37, 11, true},
      {"texel for pixel", 50, 20, {0, 0, 50, 20}, 50, 20, true},
  };
  for (bool vectors : {true, false}) {
    GreyStretch::useVectors(vectors);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (vectors ? ", vectors" : ", plain loops"));
      const auto plane = grain(c.planeW, c.planeH);
      const auto want = wholeStretch(plane, c.planeW, c.planeH, c.source, c.smooth, c.w, c.h);
      GreyStretch g;
      ASSERT_FALSE(g.isFor(c.planeW, c.planeH, c.source, c.w, c.h, c.smooth));
      g.prepare(c.planeW, c.planeH, c.source, c.w, c.h, c.smooth);
      ASSERT_TRUE(g.isFor(c.planeW, c.planeH, c.source, c.w, c.h, c.smooth));
      // The whole width, a window starting inside a block, one column at the far edge.
      const int windows[][2] = {{0, c.w}, {std::min(3, c.w - 1), std::max(1, c.w / 2)}, {c.w - 1, 1}};
      for (const auto& win : windows) {
        const int x0 = win[0], n = std::min(win[1], c.w - win[0]);
        g.begin(plane.data(), x0, n);
        int bad = 0;
        for (int y = 0; y < c.h && bad < 3; ++y) {
          const std::uint8_t* row = g.row(y);
          for (int x = 0; x < n; ++x)
            if (row[x] != want[static_cast<std::size_t>(y * c.w + x0 + x)] && bad++ < 3)
              ADD_FAILURE() << "window " << x0 << "+" << n << " at " << x0 + x << "," << y << ": " << int(row[x])
                            << " instead of " << int(want[static_cast<std::size_t>(y * c.w + x0 + x)]);
        }
      }
    }
  }
  GreyStretch::useVectors(true);
}

// Rows asked out of order (a clipped redraw starts anywhere) are still the right ones.
TEST(GreyStretch, RowsAskedOutOfOrderAreTheRightOnes) {
  const GreyStretch::Part whole{0, 0, 40, 30};
  const auto plane = grain(40, 30);
  const auto want = wholeStretch(plane, 40, 30, whole, true, 100, 70);
  GreyStretch g;
  g.prepare(40, 30, whole, 100, 70, true);
  g.begin(plane.data(), 10, 50);
  for (int y : {40, 41, 3, 69, 0, 40, 12}) {
    const std::uint8_t* row = g.row(y);
    for (int x = 0; x < 50; ++x) ASSERT_EQ(row[x], want[static_cast<std::size_t>(y * 100 + 10 + x)]) << x << "," << y;
  }
}

}  // namespace
}  // namespace spider::platform
