// SPDX-License-Identifier: MIT
// A nine-slice image: corners keep their size, edges stretch one way, the centre both.
#pragma once

#include "engine/DisplayObject.h"
#include "engine/Texture.h"

namespace spider::engine {

class Scale9Image : public DisplayObject {
 public:
  // `centre` is the stretchable rectangle in the region's own stage units.
  Scale9Image(TextureRegion region, Rect centre);

  void setSize(double width, double height);
  double imageWidth() const { return _w; }
  double imageHeight() const { return _h; }
  Color color() const { return _color; }
  void setColor(Color tint);

  void render(RenderContext& ctx, const Matrix& toOutput, double alpha) override;

 protected:
  Rect localBounds() const override { return {0, 0, _w, _h}; }

 private:
  TextureRegion _region;
  Rect _centre;
  double _w, _h;
  Color _color = WHITE;
};

}  // namespace spider::engine
