// SPDX-License-Identifier: MIT
// Loading screen and the hand-over to the wiring.
#include "shell/RootScene.h"


#include <algorithm>
#include <cstring>

#include "base/Trace.h"

namespace spider::shell {

RootScene::RootScene(engine::Engine& engine, GameAssets& assets, std::function<void()> removeSplash,
                     std::function<void()> wire)
    : _engine(engine), _assets(assets), _removeSplash(std::move(removeSplash)), _wire(std::move(wire)) {
  setName("RootScene");
}

engine::Bitmap RootScene::turnQuarterBack(const engine::Bitmap& portrait) {
  const int w = portrait.width, h = portrait.height;
  engine::Bitmap turned(h, w);
  if (portrait.isEmpty()) return turned;
  // Whole pixels at a time, in tiles, so reads and writes both stay in the cache: this
  // runs before the first frame.
  const std::uint8_t* from = portrait.rgba.data();
  std::uint8_t* to = turned.rgba.data();
  constexpr int TILE = 64;
  for (int ty = 0; ty < h; ty += TILE)
    for (int tx = 0; tx < w; tx += TILE) {
      const int yEnd = std::min(ty + TILE, h), xEnd = std::min(tx + TILE, w);
      for (int x = tx; x < xEnd; ++x) {
        std::uint8_t* row = to + std::size_t(w - 1 - x) * h * 4;
        for (int y = ty; y < yEnd; ++y) std::memcpy(row + std::size_t(y) * 4, from + (std::size_t(y) * w + x) * 4, 4);
      }
    }
  return turned;
}

void RootScene::placeTurnedPicture(engine::Image& image, double stageWidth, double stageHeight) {
  // Opaque and under everything: drawn without blending, which is cheaper every frame.
  image.setBlendMode(engine::BlendMode::None);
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
  layoutLoadingScreen();

  // A window resized while loading keeps the loading screen filling it.
  _engine.stage().addEventListener(engine::events::RESIZE, [this](engine::Event&) { layoutLoadingScreen(); }, this);
  _assets.assetManager().loadQueue([this](double ratio) { onProgress(ratio); });
}

void RootScene::layoutLoadingScreen() {
  double W = _engine.stage().stageWidth(), H = _engine.stage().stageHeight();
  if (_background) placeTurnedPicture(*_background, W, H);
  if (_bar) _bar->setPosition((W - BAR_WIDTH) / 2, H * 0.9 - BAR_HEIGHT);
}

RootScene::~RootScene() { _engine.stage().removeEventListeners(this); }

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
  _engine.stage().removeEventListeners(this);
}

}  // namespace spider::shell
