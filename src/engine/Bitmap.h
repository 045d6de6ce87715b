// SPDX-License-Identifier: MIT
// Pixels in memory: RGBA, 8 bits a channel, straight alpha, rows top to bottom.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace spider::engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

  bool isEmpty() const { return width <= 0 || height <= 0; }
  std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
  void fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
      rgba[i] = r;
      rgba[i + 1] = g;
      rgba[i + 2] = b;
      rgba[i + 3] = a;
    }
  }
};

}  // namespace spider::engine

namespace spider::engine {

// Resizes pixels: area averaging when shrinking, bilinear when growing, with alpha
// weighting so transparent edges do not darken.
Bitmap resampleBitmap(const Bitmap& source, int width, int height);

// The same from rows handed out one at a time (RGBA, sourceWidth pixels each). Rows are
// asked for in increasing order, each once, so a decoder can stream them without holding
// the whole source image.
using RowSource = std::function<const std::uint8_t*(int y)>;
Bitmap resampleRows(int sourceWidth, int sourceHeight, const RowSource& rows, int width, int height);

// The same resize fed a source row at a time, top to bottom, each once: each finished row
// is written at once into pixels `stride` bytes apart from `out` (a place in a bigger
// page), and only the few source rows the next rows still need are kept, filtered.
class RowResizer {
 public:
  RowResizer(int sourceWidth, int sourceHeight, int width, int height, std::uint8_t* out, std::size_t stride);
  ~RowResizer();
  RowResizer(RowResizer&&) noexcept;
  RowResizer& operator=(RowResizer&&) noexcept;
  // The next source row (sourceWidth RGBA pixels).
  void push(const std::uint8_t* row);

 private:
  struct State;
  std::unique_ptr<State> _s;
};

}  // namespace spider::engine
