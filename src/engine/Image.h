// SPDX-License-Identifier: MIT
// A textured rectangle showing one texture region (an atlas sub-image), tintable.
#pragma once

#include "engine/DisplayObject.h"
#include "engine/Texture.h"

namespace spider::engine {

class Image : public DisplayObject {
 public:
  explicit Image(TextureRegion region);

  const TextureRegion& texture() const { return _region; }
  // Replaces the region; the image keeps its size unless readjustSize() is called.
  void setTexture(TextureRegion region);
  // Makes the image the natural size of its region again.
  void readjustSize();
  // Size of the drawn rectangle before scaling.
  void setSize(double width, double height);
  double imageWidth() const { return _w; }
  double imageHeight() const { return _h; }

  // Multiplied into the texture's colours; white = untinted.
  Color color() const { return _color; }
  void setColor(Color tint);
  bool smoothing() const { return _smoothing; }
  void setSmoothing(bool v);

  void render(RenderContext& ctx, const Matrix& toOutput, double alpha) override;

 protected:
  Rect localBounds() const override { return {0, 0, _w, _h}; }

 private:
  TextureRegion _region;
  double _w, _h;
  Color _color = WHITE;
  bool _smoothing = true;
};

// Draws a region of `region` stretched onto local rectangle `dest` (shared by Image,
// Scale9Image and TextField).
void drawRegion(RenderContext& ctx, const TextureRegion& region, const Rect& source, const Rect& dest,
                const Matrix& toOutput, Color tint, double alpha, BlendMode blend, bool smoothing);

}  // namespace spider::engine
