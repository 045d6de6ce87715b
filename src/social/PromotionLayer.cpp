// SPDX-License-Identifier: MIT
// The promotion full-screen's layout and slides.
#include "social/PromotionLayer.h"

#include <algorithm>

namespace spider::social {

PromotionLayer::PromotionLayer(engine::Engine& engine, std::shared_ptr<const engine::Bitmap> picture,
                               engine::TextureRegion closeArt, std::function<void(Tap)> onTap)
    : _engine(engine) {
  setName(NAME);
  const double W = engine.stage().stageWidth(), H = engine.stage().stageHeight();
  auto tap = [onTap](Tap t) {
    return [onTap, t] {
      if (onTap) onTap(t);
    };
  };
  _background = add(std::make_unique<TapArea>(W, H, tap(Tap::Elsewhere)));
  _background->setName("promoBackground");
  _background->setAlpha(BACKGROUND_ALPHA);

  // The pixels stay with the texture's restore hook: a lost graphics context brings the
  // picture back without anyone's help, for as long as the layer lives.
  auto texture = engine.graphics().createTexture(*picture, 1, [picture](engine::Bitmap& out) {
    out = *picture;
    return true;
  });
  engine::TextureRegion region =
      texture ? engine::TextureRegion::whole(texture, PICTURE)
              : engine.graphics().placeholder(picture->width, picture->height, 1, PICTURE);
  _pictureLayer = add(std::make_unique<engine::Sprite>());
  auto image = std::make_unique<engine::Image>(region);
  image->setName(PICTURE);
  const bool portrait = H > W;
  double scale = portrait ? PICTURE_SHARE * W / region.width() : PICTURE_SHARE * H / region.height();
  // A picture of another shape than the stage's would run off it: it fits both ways.
  scale = std::min({scale, PICTURE_SHARE * W / region.width(), PICTURE_SHARE * H / region.height()});
  image->setScale(scale);
  const double pw = region.width() * scale, ph = region.height() * scale;
  image->setPosition((W - pw) / 2, 0);
  _pictureY = (H - ph) / 2;
  // A touch on the picture is its own tap, not the background's.
  image->addEventListener(
      engine::events::TOUCH,
      [this, picked = tap(Tap::Picture)](engine::Event& e) {
        const engine::Touch* t = static_cast<engine::TouchEvent&>(e).getTouch(_picture, engine::TouchPhase::Ended);
        if (!t) return;
        e.stopPropagation();
        if (_picture->getBounds(nullptr).contains({t->globalX, t->globalY})) picked();
      },
      this);
  _picture = _pictureLayer->add(std::move(image));

  auto close = std::make_unique<engine::Button>(closeArt);
  close->setName(CLOSE_BUTTON);
  close->setScale(std::min(1.0, scale));
  close->setPosition((W + pw) / 2 - close->width() / 2, -close->height() / 2);
  close->setOnTriggered(tap(Tap::Close));
  _close = _pictureLayer->add(std::move(close));
  _pictureLayer->setY(_pictureY);
}

void PromotionLayer::slideIn() {
  const double H = _engine.stage().stageHeight();
  _pictureLayer->setY(H);
  _background->setAlpha(0);
  _engine.juggler().tween(_pictureLayer, SLIDE_SECONDS, engine::Transition::EaseOut)->moveTo(0, _pictureY);
  _engine.juggler().tween(_background, SLIDE_SECONDS, engine::Transition::EaseOut)->fadeTo(BACKGROUND_ALPHA);
}

void PromotionLayer::slideOut(std::function<void()> done) {
  const double H = _engine.stage().stageHeight();
  _engine.juggler().removeTweens(_pictureLayer);
  _engine.juggler().removeTweens(_background);
  _pictureLayer->setTouchable(false);
  _engine.juggler().tween(_pictureLayer, SLIDE_SECONDS, engine::Transition::EaseOut)->moveTo(0, H);
  _engine.juggler().tween(_background, SLIDE_SECONDS, engine::Transition::EaseOut)->fadeTo(0).onComplete(
      std::move(done));
}

}  // namespace spider::social
