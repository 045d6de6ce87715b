// SPDX-License-Identifier: MIT
// Loading screen and the hand-over to the wiring.
#include "shell/RootScene.h"


#include "base/Trace.h"

namespace spider::shell {

RootScene::RootScene(engine::Engine& engine, GameAssets& assets, std::function<void()> removeSplash,
                     std::function<void()> wire)
    : _engine(engine), _assets(assets), _removeSplash(std::move(removeSplash)), _wire(std::move(wire)) {
  setName("RootScene");
}

engine::Bitmap RootScene::turnQuarterBack(const engine::Bitmap& portrait) {
  engine::Bitmap turned(portrait.height, portrait.width);
  for (int y = 0; y < portrait.height; ++y)
    for (int x = 0; x < portrait.width; ++x) {
      const std::uint8_t* from = portrait.at(x, y);
      std::uint8_t* to = turned.at(y, portrait.width - 1 - x);
      for (int c = 0; c < 4; ++c) to[c] = from[c];
    }
  return turned;
}

void RootScene::placeTurnedPicture(engine::Image& image, double stageWidth, double stageHeight) {
  image.setPosition(0, 0);
  image.setSize(stageWidth, stageHeight);
}

void RootScene::start(engine::TextureRegion background) {
  double W = _engine.stage().stageWidth(), H = _engine.stage().stageHeight();
  _background = add(std::make_unique<engine::Image>(std::move(background)));
  _background->setName("loadingBackground");
  placeTurnedPicture(*_background, W, H);
  if (_removeSplash) _removeSplash();

  _bar = add(std::make_unique<ProgressBar>(_engine, BAR_WIDTH, BAR_HEIGHT));
  _bar->setName("progressBar");
  _bar->setPosition((W - BAR_WIDTH) / 2, H * 0.9 - BAR_HEIGHT);

  _assets.assetManager().loadQueue([this](double ratio) { onProgress(ratio); });
}

void RootScene::onProgress(double ratio) {
  if (_bar) _bar->setRatio(ratio);
  if (ratio < 1 || _wiringQueued) return;
  _wiringQueued = true;
  trace("root scene: loading bar at 1, assets loaded");
  _engine.juggler().delayedCall(WIRING_DELAY, [this] {
    _wired = true;
    if (_wire) _wire();
  });
}

void RootScene::removeLoadingScreen() {
  // Dropping the children disposes them.
  if (_bar) removeChild(_bar);
  if (_background) removeChild(_background);
  _bar = nullptr;
  _background = nullptr;
}

}  // namespace spider::shell
