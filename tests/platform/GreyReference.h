// SPDX-License-Identifier: MIT
// What the felt's pixels have always been, for the tests of its drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/GreyStretch.h"

namespace spider::platform {

// The whole stretch at once, bilinear on texel centres (or the nearest texel), in the
// fixed point the felt has always been drawn with.
inline std::vector<std::uint8_t> wholeStretch(const std::vector<std::uint8_t>& plane, int planeW, int planeH,
                                       const GreyStretch::Part& s, bool smooth, int w, int h) {
  const auto taps = [smooth](int n, int from, int size, int limit) {
    std::vector<GreyTap> t(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      const double u = (k + 0.5) * size / n - 0.5;
      if (!smooth) {
        const int i = std::clamp(from + static_cast<int>((k + 0.5) * size / n), 0, limit - 1);
        t[static_cast<std::size_t>(k)] = {i, i, 0};
        continue;
      }
      const double fl = std::floor(u);
      const int a = std::clamp(from + static_cast<int>(fl), from, from + size - 1);
      const int b = std::clamp(from + static_cast<int>(fl) + 1, from, from + size - 1);
      t[static_cast<std::size_t>(k)] = {std::min(a, limit - 1), std::min(b, limit - 1),
                                        static_cast<int>(std::lround((u - fl) * 256))};
    }
    return t;
  };
  const auto xs = taps(w, s.x, s.w, planeW), ys = taps(h, s.y, s.h, planeH);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const GreyTap& ty = ys[static_cast<std::size_t>(y)];
    const std::uint8_t* r0 = plane.data() + static_cast<std::size_t>(ty.i0 * planeW);
    const std::uint8_t* r1 = plane.data() + static_cast<std::size_t>(ty.i1 * planeW);
    for (int x = 0; x < w; ++x) {
      const GreyTap& tx = xs[static_cast<std::size_t>(x)];
      const int top = r0[tx.i0] * (256 - tx.f) + r0[tx.i1] * tx.f;
      const int bottom = r1[tx.i0] * (256 - tx.f) + r1[tx.i1] * tx.f;
      out[static_cast<std::size_t>(y * w + x)] =
          static_cast<std::uint8_t>((top * (256 - ty.f) + bottom * ty.f + (1 << 15)) >> 16);
    }
  }
  return out;
}

}  // namespace spider::platform
