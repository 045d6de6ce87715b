// SPDX-License-Identifier: MIT
// Loading bar drawing.
#include "shell/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace spider::shell {
namespace {
// Draws the loading bar in two layers, a rounded background computed pixel by pixel and uploaded
// once as a texture, and over it a gradient quad whose horizontal scale is the ratio.
constexpr double BACKGROUND_ALPHA = 0.6;
constexpr engine::Color BAR_TOP = 0xEEEEEE;
constexpr engine::Color BAR_BOTTOM = 0xAAAAAA;
}  // namespace

engine::Bitmap ProgressBar::roundedBackground(int w, int h, double r) {
  engine::Bitmap pixels(std::max(1, w), std::max(1, h));
  // A radius over half the shorter side would turn the clamp ranges below upside down.
  r = std::min({r, w / 2.0, h / 2.0});
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      // Distance from the pixel centre to the rounded outline, inside negative.
      double px = x + 0.5, py = y + 0.5;
      // The nearest point of the rectangle inset by r; in a corner that is the arc's centre. With
      // 40 x 20 and r 4, pixel (1, 0) lies 0.30 outside the outline, so its coverage is 0.20 and
      // its alpha 30 of 153.
      double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
      double d = std::hypot(px - cx, py - cy) - r;
      double coverage = std::clamp(0.5 - d, 0.0, 1.0);
      std::uint8_t* p = pixels.at(x, y);
      p[0] = p[1] = p[2] = 0;
      p[3] = static_cast<std::uint8_t>(std::lround(255 * BACKGROUND_ALPHA * coverage));
    }
  }
  return pixels;
}

ProgressBar::ProgressBar(engine::Engine& engine, int width, int height) {
  double s = engine.contentScale();
  double p = height * 0.2;
  int pw = std::max(1, int(std::lround(width * s))), ph = std::max(1, int(std::lround(height * s)));
  double radius = p * s;
  auto texture = engine.graphics().createTexture(roundedBackground(pw, ph, radius), s, [pw, ph, radius](engine::Bitmap& out) {
    out = roundedBackground(pw, ph, radius);
    return true;
  });
  if (texture) {
    add(std::make_unique<engine::Image>(engine::TextureRegion::whole(texture, "progress_bkg")))->setName("progressBackground");
  }
  _bar = add(std::make_unique<engine::Quad>(width - 2 * p, height - 2 * p));
  _bar->setName("progressBar");
  _bar->setVertexColor(0, BAR_TOP);
  _bar->setVertexColor(1, BAR_TOP);
  _bar->setVertexColor(2, BAR_BOTTOM);
  _bar->setVertexColor(3, BAR_BOTTOM);
  _bar->setPosition(p, p);
  _bar->setScaleX(0);
}

// NaN counts as 0, since std::clamp would let it through to the scale.
void ProgressBar::setRatio(double ratio) {
  _ratio = std::clamp(std::isnan(ratio) ? 0.0 : ratio, 0.0, 1.0);
  _bar->setScaleX(_ratio);
}

}  // namespace spider::shell
