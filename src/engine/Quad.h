// SPDX-License-Identifier: MIT
// A filled rectangle with a colour per corner (a gradient when they differ).
#pragma once

#include "engine/DisplayObject.h"

namespace spider::engine {

class Quad : public DisplayObject {
 public:
  Quad(double width, double height, Color color = WHITE);

  // Sets all four corners.
  void setColor(Color c);
  Color color() const { return _colors[0]; }
  // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
  void setVertexColor(int corner, Color c);
  Color vertexColor(int corner) const { return _colors[corner & 3]; }
  void setSize(double width, double height);
  double quadWidth() const { return _w; }
  double quadHeight() const { return _h; }

  void render(RenderContext& ctx, const Matrix& toOutput, double alpha) override;

 protected:
  Rect localBounds() const override { return {0, 0, _w, _h}; }

 private:
  double _w, _h;
  Color _colors[4];
};

}  // namespace spider::engine
