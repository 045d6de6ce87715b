// SPDX-License-Identifier: MIT
#include "engine/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace spider::engine {
namespace {

// Weights of source columns (or rows) covering each target one.
struct Span {
  // Index of the source pixel that weights[0] applies to; weights[i] belongs to source pixel first
  // + i.
  int first = 0;
  std::vector<float> weights;
};

// The weights of each span add up to 1, apart from float rounding, so flat areas keep their value.
// Shrinking 5 to 2 gives k = 2.5: target 0 covers 0 to 2.5 with weights 0.4, 0.4, 0.2, and target
// 1 starts at pixel 2 with 0.2, 0.4, 0.4.
std::vector<Span> spans(int from, int to) {
  std::vector<Span> out(static_cast<std::size_t>(to));
  const double k = double(from) / to;
  for (int t = 0; t < to; ++t) {
    Span& s = out[static_cast<std::size_t>(t)];
    if (k >= 1) {  // shrinking: average the covered source pixels
      const double a = t * k, b = (t + 1) * k;
      s.first = static_cast<int>(std::floor(a));
      // ceil(b) - 1 leaves out a pixel that begins exactly at b, and the min keeps rounding in b
      // from reaching past the last source pixel.
      const int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
      for (int i = s.first; i <= last; ++i)
        s.weights.push_back(static_cast<float>((std::min(b, i + 1.0) - std::max(a, double(i))) / k));
    } else {  // growing: bilinear between the two nearest centres
      // Pixel centres lie at half units. Growing 2 to 4, target 1 has c = 0.25 and mixes 0.75 of
      // pixel 0 with 0.25 of pixel 1; target 0 has c = -0.25, which the clamps turn into pixel 0
      // alone.
      const double c = (t + 0.5) * k - 0.5;
      const int i = std::clamp(static_cast<int>(std::floor(c)), 0, from - 1);
      const int j = std::min(from - 1, i + 1);
      const float f = static_cast<float>(std::clamp(c - i, 0.0, 1.0));
      s.first = i;
      s.weights = {1 - f};
      if (j != i) s.weights.push_back(f);
      else s.weights[0] = 1;
    }
  }
  return out;
}

}  // namespace

Bitmap resampleBitmap(const Bitmap& src, int width, int height) {
  if (src.isEmpty() || width <= 0 || height <= 0) return Bitmap();
  if (width == src.width && height == src.height) return src;
  return resampleRows(src.width, src.height, [&src](int y) { return src.at(0, y); }, width, height);
}

struct RowResizer::State {
  int srcW, srcH, width, height;
  std::uint8_t* out;
  std::size_t stride;
  std::vector<Span> xs, ys;
  // Source rows filtered horizontally into premultiplied floats, in a ring of as many as
  // an output row takes.
  std::vector<std::vector<float>> ring;
  // Also the index of the next source row, which picks its ring slot.
  int pushed = 0;  // source rows seen
  int next = 0;    // output rows written
};

RowResizer::RowResizer(int srcW, int srcH, int width, int height, std::uint8_t* out, std::size_t stride)
    : _s(std::make_unique<State>()) {
  State& s = *_s;
  s.srcW = srcW;
  s.srcH = srcH;
  s.width = width;
  s.height = height;
  s.out = out;
  s.stride = stride;
  if (srcW <= 0 || srcH <= 0 || width <= 0 || height <= 0) {
    // A height of 0 makes push() return before it takes a row number modulo the empty ring.
    s.next = s.height = 0;
    return;
  }
  s.xs = spans(srcW, width);
  s.ys = spans(srcH, height);
  // The ring is as deep as the longest vertical span, so no row is overwritten while an output row
  // still needs it. For 5 rows to 2 it holds three: rows 3 and 4 replace 0 and 1, while row 2,
  // shared by both outputs, stays.
  std::size_t rows = 1;
  for (const Span& y : s.ys) rows = std::max(rows, y.weights.size());
  s.ring.resize(rows);
}

RowResizer::~RowResizer() = default;
RowResizer::RowResizer(RowResizer&&) noexcept = default;
RowResizer& RowResizer::operator=(RowResizer&&) noexcept = default;

void RowResizer::push(const std::uint8_t* line) {
  State& s = *_s;
  if (s.next >= s.height || s.pushed >= s.srcH) return;
  const int y = s.pushed++;
  auto& r = s.ring[static_cast<std::size_t>(y) % s.ring.size()];
  r.assign(static_cast<std::size_t>(s.width) * 4, 0);
  for (int x = 0; x < s.width; ++x) {
    const Span& sp = s.xs[static_cast<std::size_t>(x)];
    float* acc = &r[static_cast<std::size_t>(x) * 4];
    for (std::size_t w = 0; w < sp.weights.size(); ++w) {
      const std::uint8_t* p = line + static_cast<std::size_t>(sp.first + static_cast<int>(w)) * 4;
      // Colour is weighted by alpha as well as by coverage, so a fully transparent pixel adds
      // nothing to the colour, whatever its RGB says.
      const float a = p[3] * sp.weights[w];
      acc[0] += p[0] * a;
      acc[1] += p[1] * a;
      acc[2] += p[2] * a;
      acc[3] += a;
    }
  }
  // Every output row whose source rows are all in.
  for (; s.next < s.height; ++s.next) {
    const Span& sp = s.ys[static_cast<std::size_t>(s.next)];
    // Spans end in rising order, so the first unfinished row stops the loop. One push can finish
    // several rows or none: growing 2 rows to 4, the first push writes nothing and the second
    // writes all four.
    if (sp.first + static_cast<int>(sp.weights.size()) > s.pushed) break;
    std::uint8_t* d = s.out + static_cast<std::size_t>(s.next) * s.stride;
    for (int x = 0; x < s.width; ++x, d += 4) {
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t w = 0; w < sp.weights.size(); ++w) {
        const std::size_t row = static_cast<std::size_t>(sp.first + static_cast<int>(w)) % s.ring.size();
        const float* p = &s.ring[row][static_cast<std::size_t>(x) * 4];
        for (int k = 0; k < 4; ++k) acc[k] += p[k] * sp.weights[w];
      }
      // Dividing by the summed alpha returns to straight alpha. Opaque red and a clear pixel in
      // equal parts give a = 127.5: red stays 255 and alpha becomes 128. Where a is 0 the colour
      // is written as 0, which also avoids the division.
      const float a = acc[3];
      for (int k = 0; k < 3; ++k)
        d[k] = static_cast<std::uint8_t>(a > 0 ? std::clamp(acc[k] / a + 0.5f, 0.0f, 255.0f) : 0);
      d[3] = static_cast<std::uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
    }
  }
}

Bitmap resampleRows(int srcW, int srcH, const RowSource& source, int width, int height) {
  if (srcW <= 0 || srcH <= 0 || width <= 0 || height <= 0) return Bitmap();
  Bitmap out(width, height);
  RowResizer resizer(srcW, srcH, width, height, out.rgba.data(), static_cast<std::size_t>(width) * 4);
  // push() reads the row before it returns and keeps no pointer to it, so the source may reuse one
  // buffer for all rows.
  for (int y = 0; y < srcH; ++y) resizer.push(source(y));
  return out;
}

}  // namespace spider::engine
