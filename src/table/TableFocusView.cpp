// SPDX-License-Identifier: MIT
// The keyboard focus frame.
#include "table/TableFocusView.h"

#include <memory>

#include "engine/Quad.h"

namespace spider::table {

// Draws the frame as three nested rings of four bars each, the middle one bright and the other two
// dark. The twelve quads are made once, at size 1 by 1, and frame then only moves and resizes them
// through ring.
TableFocusView::TableFocusView(double drawScale) : _scale(drawScale) {
  setName("keyboardFocus");
  setTouchable(false);
  for (auto* bars : {&_outer, &_frame, &_inner}) {
    const bool edge = bars != &_frame;
    for (engine::Quad*& q : *bars) {
      q = add(std::make_unique<engine::Quad>(1, 1, edge ? EDGE_COLOR : FRAME_COLOR));
      q->setTouchable(false);
      if (edge) q->setAlpha(EDGE_ALPHA);
    }
  }
}

void TableFocusView::ring(std::array<engine::Quad*, 4>& bars, const engine::Rect& r, double w) {
  // The top and bottom bars take in the corners and the side bars span only the height between, so
  // bars never overlap, which would darken the corners of the translucent edges.
  bars[0]->setPosition(r.x - w, r.y - w);  // top
  bars[0]->setSize(r.width + 2 * w, w);
  bars[1]->setPosition(r.x - w, r.y + r.height);  // bottom
  bars[1]->setSize(r.width + 2 * w, w);
  bars[2]->setPosition(r.x - w, r.y);  // left
  bars[2]->setSize(w, r.height);
  bars[3]->setPosition(r.x + r.width, r.y);  // right
  bars[3]->setSize(w, r.height);
}

void TableFocusView::frame(const engine::Rect& around) {
  _framed = around;
  const double edge = EDGE_WIDTH * _scale, width = FRAME_WIDTH * _scale;
  const engine::Rect inner{around.x, around.y, around.width, around.height};
  // At scale 1 the rings cover 0 to 1.5, 1.5 to 5.5 and 5.5 to 7 units outside the rectangle; that
  // 7 is what thickness() returns.
  const engine::Rect middle{inner.x - edge, inner.y - edge, inner.width + 2 * edge, inner.height + 2 * edge};
  const engine::Rect outer{middle.x - width, middle.y - width, middle.width + 2 * width, middle.height + 2 * width};
  ring(_inner, inner, edge);
  ring(_frame, middle, width);
  ring(_outer, outer, edge);
}

}  // namespace spider::table
