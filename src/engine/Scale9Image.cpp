// SPDX-License-Identifier: MIT
#include "engine/Scale9Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Image.h"

namespace spider::engine {

Scale9Image::Scale9Image(TextureRegion region, Rect centre)
    : _region(std::move(region)), _centre(centre), _w(_region.width()), _h(_region.height()) {}

void Scale9Image::setSize(double w, double h) {
  _w = w;
  _h = h;
  requestRedraw();
}

void Scale9Image::setColor(Color tint) {
  _color = tint;
  requestRedraw();
}

void Scale9Image::render(RenderContext& ctx, const Matrix& m, double alpha) {
  if (!_region.texture) return;
  const double s = _region.texture->scale();
  const double rw = _region.width(), rh = _region.height();
  // Source columns and rows in stage units of the region, then the drawn ones.
  const double sx[4] = {0, _centre.x, _centre.right(), rw};
  const double sy[4] = {0, _centre.y, _centre.bottom(), rh};
  // Corners keep their size unless the image is smaller than both corners together.
  const double fixedW = sx[1] + (rw - sx[2]);
  const double fixedH = sy[1] + (rh - sy[2]);
  const double kx = fixedW > _w && fixedW > 0 ? _w / fixedW : 1;
  const double ky = fixedH > _h && fixedH > 0 ? _h / fixedH : 1;
  double dx[4] = {0, sx[1] * kx, _w - (rw - sx[2]) * kx, _w};
  double dy[4] = {0, sy[1] * ky, _h - (rh - sy[2]) * ky, _h};
  // The slices meet on whole output pixels: drawn apart, each rounded its own way, they
  // left one-pixel lines of whatever lay beneath between them.
  if (m.isAxisAligned() && m.a != 0 && m.d != 0) {
    for (double& x : dx) x = (std::round(m.a * x + m.tx) - m.tx) / m.a;
    for (double& y : dy) y = (std::round(m.d * y + m.ty) - m.ty) / m.d;
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const Rect src{_region.frame.x + sx[c] * s, _region.frame.y + sy[r] * s, (sx[c + 1] - sx[c]) * s,
                     (sy[r + 1] - sy[r]) * s};
      const Rect dst{dx[c], dy[r], std::max(0.0, dx[c + 1] - dx[c]), std::max(0.0, dy[r + 1] - dy[r])};
      if (src.width <= 0 || src.height <= 0) continue;
      drawRegion(ctx, _region, src, dst, m, _color, alpha, blendMode(), true);
    }
}

}  // namespace spider::engine
