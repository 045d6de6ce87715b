// SPDX-License-Identifier: MIT
#include "engine/Image.h"

#include <algorithm>

namespace spider::engine {

// Turns a textured rectangle into one renderer quad, and lets an image supply its region, size,
// tint and smoothing for it. The corners are transformed first, then the quad is dropped if it
// lies outside the visible area, and only then is the texture requested. The setters change the
// stored state and ask for a redraw, which later reaches the shared drawing function through
// render().
void drawRegion(RenderContext& ctx, const TextureRegion& region, const Rect& source, const Rect& dest,
                const Matrix& m, Color tint, double alpha, BlendMode blend, bool smoothing) {
  if (!region.texture || dest.width == 0 || dest.height == 0) return;
  DrawQuad q;
  q.corners[0] = m.apply({dest.x, dest.y});
  q.corners[1] = m.apply({dest.right(), dest.y});
  q.corners[2] = m.apply({dest.x, dest.bottom()});
  q.corners[3] = m.apply({dest.right(), dest.bottom()});
  // The bounds come from the transformed corners, so rotation and mirroring are covered.
  double left = q.corners[0].x, right = left, top = q.corners[0].y, bottom = top;
  for (const Point& c : q.corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  // A quad that merely touches the visible edge is skipped too, since it covers no area there.
  if (right <= ctx.visible.left() || left >= ctx.visible.right() || bottom <= ctx.visible.top() ||
      top >= ctx.visible.bottom())
    return;
  q.texture = region.texture->use();
  // Art whose pixels could not be made at all is left out rather than drawn as a solid box.
  if (!q.texture && region.texture->hasRestore()) return;
  q.textureId = region.texture->id();
  q.source = source;
  for (Color& c : q.colors) c = tint;
  q.alpha = alpha;
  q.blend = blend;
  q.smoothing = smoothing;
  q.axisAligned = m.isAxisAligned();
  ctx.renderer.draw(q);
  ++ctx.drawCalls;
}

// The size is read from _region after the move, which relies on _region being declared before _w
// and _h.
Image::Image(TextureRegion region) : _region(std::move(region)), _w(_region.width()), _h(_region.height()) {}

void Image::setTexture(TextureRegion region) {
  _region = std::move(region);
  requestRedraw();
}

void Image::readjustSize() { setSize(_region.width(), _region.height()); }

void Image::setSize(double w, double h) {
  _w = w;
  _h = h;
  requestRedraw();
}

void Image::setColor(Color tint) {
  if (tint == _color) return;
  _color = tint;
  requestRedraw();
}

void Image::setSmoothing(bool v) {
  _smoothing = v;
  requestRedraw();
}

void Image::render(RenderContext& ctx, const Matrix& m, double alpha) {
  drawRegion(ctx, _region, _region.frame, {0, 0, _w, _h}, m, _color, alpha, blendMode(), _smoothing);
}

}  // namespace spider::engine
