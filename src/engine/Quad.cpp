// SPDX-License-Identifier: MIT
#include "engine/Quad.h"

namespace spider::engine {

// Stores a size and four corner colours and draws them as one untextured quad, with setters that
// request a redraw.
Quad::Quad(double w, double h, Color color) : _w(w), _h(h), _colors{color, color, color, color} {}

void Quad::setColor(Color c) {
  for (Color& k : _colors) k = c;
  requestRedraw();
}

void Quad::setVertexColor(int corner, Color c) {
  // The mask keeps the index within 0..3, so 5 addresses corner 1.
  _colors[corner & 3] = c;
  requestRedraw();
}

void Quad::setSize(double w, double h) {
  _w = w;
  _h = h;
  requestRedraw();
}

void Quad::render(RenderContext& ctx, const Matrix& m, double alpha) {
  DrawQuad q;
  q.corners[0] = m.apply({0, 0});
  q.corners[1] = m.apply({_w, 0});
  q.corners[2] = m.apply({0, _h});
  q.corners[3] = m.apply({_w, _h});
  for (int i = 0; i < 4; ++i) q.colors[i] = _colors[i];
  q.alpha = alpha;
  q.blend = blendMode();
  q.axisAligned = m.isAxisAligned();
  // Tells the renderer that there is no gradient; corner 0 is compared with the other three.
  q.uniformColor = _colors[0] == _colors[1] && _colors[0] == _colors[2] && _colors[0] == _colors[3];
  ctx.renderer.draw(q);
  ++ctx.drawCalls;
}

}  // namespace spider::engine
