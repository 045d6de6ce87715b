// SPDX-License-Identifier: MIT
// A part of a grey plane (one byte a texel) stretched onto a drawn size and sampled a
// drawn row at a time: bilinear between texel centres when smooth, else the nearest
// texel. Each drawn pixel depends only on its own place, so any part of the stretch
// sampled on its own meets the pixels around it; no copy at the drawn size is made.
#pragma once

#include <cstdint>
#include <vector>

namespace spider::platform {

// A drawn column (or row): its two texels and the second's weight of 256.
struct GreyTap {
  int i0, i1;
  int f;
};

// Where the n drawn columns (or rows) of [from, from + size) of a limit-long side take
// their texels.
std::vector<GreyTap> greyTaps(int n, int from, int size, int limit, bool smooth);

class GreyStretch {
 public:
  struct Part {
    int x = 0, y = 0, w = 0, h = 0;  // of the plane
    bool operator==(const Part& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
  };
  // True when prepared for this stretch.
  bool isFor(int planeWidth, int planeHeight, const Part& source, int w, int h, bool smooth) const;
  void prepare(int planeWidth, int planeHeight, const Part& source, int w, int h, bool smooth);

  // Starts sampling drawn columns [x0, x0 + n) of the plane's texels (its rows planeWidth
  // apart); then row(y) gives the n greys of drawn row y.
  void begin(const std::uint8_t* plane, int x0, int n);
  const std::uint8_t* row(int y);

  // Tests turn the vector instructions off to check the plain loops against them.
  static void useVectors(bool on);

 private:
  // 16 drawn columns filtered from one 16-texel load, where their texels lie that close.
  struct Block {
    int base;  // first texel of the load; -1: column by column
    std::uint8_t first[16], second[16];
    std::uint16_t w0[16], w1[16];
  };
  void filter(int planeRow, std::uint16_t* row) const;
  bool filterShuffled(const std::uint8_t* texels, int& block, std::uint16_t* row) const;

  int _planeW = 0, _planeH = 0, _w = 0, _h = 0;
  Part _source;
  bool _smooth = false;
  std::vector<GreyTap> _xs, _ys;
  std::vector<Block> _blocks;
  // Sampling: two filtered plane rows (256 times the grey) and the greys of the last row.
  const std::uint8_t* _plane = nullptr;
  int _firstBlock = 0, _blocksUsed = 0, _offset = 0;
  int _rowIn[2] = {-1, -1};
  std::vector<std::uint16_t> _rows;
  std::vector<std::uint8_t> _line;
  const GreyTap* _lineTap = nullptr;
};

}  // namespace spider::platform
