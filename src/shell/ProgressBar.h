// SPDX-License-Identifier: MIT
// The loading bar: a translucent rounded background and a grey gradient bar whose width
// follows the ratio (0 to 1).
#pragma once

#include "engine/Container.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Quad.h"

namespace spider::shell {

class ProgressBar : public engine::Sprite {
 public:
  ProgressBar(engine::Engine& engine, int width, int height);

  double ratio() const { return _ratio; }
  // Clamped to 0..1.
  void setRatio(double ratio);
  engine::Quad* bar() const { return _bar; }

  // The background's pixels: a rounded rectangle, black at 0.6 opacity, anti-aliased.
  static engine::Bitmap roundedBackground(int pixelWidth, int pixelHeight, double cornerRadius);

 private:
  engine::Quad* _bar;
  double _ratio = 0;
};

}  // namespace spider::shell
