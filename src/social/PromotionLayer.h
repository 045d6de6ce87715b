// SPDX-License-Identifier: MIT
// The promotion full-screen: a black background at 0.8 over the whole stage, the picture
// at 0.8 of the stage's width (portrait) or height (landscape), centred, and a close
// button centred on its top-right corner, scaled like the picture but never above 1. It
// slides up and fades in, and slides down and fades out, over 0.5 s.
#pragma once

#include <functional>
#include <memory>

#include "engine/Bitmap.h"
#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "social/OverlayInput.h"

namespace spider::social {

class PromotionLayer : public engine::Sprite {
 public:
  static constexpr double BACKGROUND_ALPHA = 0.8;
  static constexpr double PICTURE_SHARE = 0.8;
  static constexpr double SLIDE_SECONDS = 0.5;
  static constexpr const char* NAME = "CrossPromotionLayer";
  static constexpr const char* PICTURE = "promoPicture";
  static constexpr const char* CLOSE_BUTTON = "btnPromoClose";

  enum class Tap { Close, Picture, Elsewhere };

  // closeButton: the close button's art.
  PromotionLayer(engine::Engine& engine, std::shared_ptr<const engine::Bitmap> picture,
                 engine::TextureRegion closeButton, std::function<void(Tap)> onTap);

  // From below the stage, the background from clear.
  void slideIn();
  // Back down and clear; `done` runs when the slide is over.
  void slideOut(std::function<void()> done);

  engine::Image* picture() const { return _picture; }
  engine::Button* closeButton() const { return _close; }
  engine::Quad* background() const { return _background; }
  double pictureY() const { return _pictureY; }

 private:
  engine::Engine& _engine;
  TapArea* _background = nullptr;
  engine::Sprite* _pictureLayer = nullptr;
  engine::Image* _picture = nullptr;
  engine::Button* _close = nullptr;
  double _pictureY = 0;
};

}  // namespace spider::social
