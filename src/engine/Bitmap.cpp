// SPDX-License-Identifier: MIT
#include "engine/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace spider::engine {
namespace {

// Weights of source columns (or rows) covering each target one.
struct Span {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Span> spans(int from, int to) {
  std::vector<Span> out(static_cast<std::size_t>(to));
  const double k = double(from) / to;
  for (int t = 0; t < to; ++t) {
    Span& s = out[static_cast<std::size_t>(t)];
    if (k >= 1) {  // shrinking: average the covered source pixels
      const double a = t * k, b = (t + 1) * k;
      s.first = static_cast<int>(std::floor(a));
      const int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
      for (int i = s.first; i <= last; ++i)
        s.weights.push_back(static_cast<float>((std::min(b, i + 1.0) - std::max(a, double(i))) / k));
    } else {  // growing: bilinear between the two nearest centres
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

Bitmap resampleRows(int srcW, int srcH, const RowSource& source, int width, int height) {
  if (srcW <= 0 || srcH <= 0 || width <= 0 || height <= 0) return Bitmap();
  const auto xs = spans(srcW, width), ys = spans(srcH, height);
  // Source rows filtered horizontally into premultiplied floats, kept only while the
  // output rows still need them (a few rows, not a whole intermediate image).
  std::vector<std::vector<float>> cache(static_cast<std::size_t>(srcH));
  const auto row = [&](int y) -> const std::vector<float>& {
    auto& r = cache[static_cast<std::size_t>(y)];
    if (!r.empty()) return r;
    r.assign(static_cast<std::size_t>(width) * 4, 0);
    const std::uint8_t* line = source(y);
    for (int x = 0; x < width; ++x) {
      const Span& s = xs[static_cast<std::size_t>(x)];
      float* acc = &r[static_cast<std::size_t>(x) * 4];
      for (std::size_t w = 0; w < s.weights.size(); ++w) {
        const std::uint8_t* p = line + static_cast<std::size_t>(s.first + static_cast<int>(w)) * 4;
        const float a = p[3] * s.weights[w];
        acc[0] += p[0] * a;
        acc[1] += p[1] * a;
        acc[2] += p[2] * a;
        acc[3] += a;
      }
    }
    return r;
  };
  Bitmap out(width, height);
  int released = 0;
  for (int y = 0; y < height; ++y) {
    const Span& s = ys[static_cast<std::size_t>(y)];
    for (; released < s.first; ++released) std::vector<float>().swap(cache[static_cast<std::size_t>(released)]);
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t w = 0; w < s.weights.size(); ++w) {
        const float* p = &row(s.first + static_cast<int>(w))[static_cast<std::size_t>(x) * 4];
        for (int k = 0; k < 4; ++k) acc[k] += p[k] * s.weights[w];
      }
      std::uint8_t* d = out.at(x, y);
      const float a = acc[3];
      for (int k = 0; k < 3; ++k)
        d[k] = static_cast<std::uint8_t>(a > 0 ? std::clamp(acc[k] / a + 0.5f, 0.0f, 255.0f) : 0);
      d[3] = static_cast<std::uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
    }
  }
  return out;
}

}  // namespace spider::engine
