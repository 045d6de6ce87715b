// SPDX-License-Identifier: MIT
// The display root: shows the loading picture with a progress bar while the assets load,
// then, 0.15 s after the bar is full, hands over to the wiring step.
#pragma once

#include <functional>

#include "engine/Container.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "shell/GameAssets.h"
#include "shell/ProgressBar.h"

namespace spider::shell {

class RootScene : public engine::Sprite {
 public:
  static constexpr int BAR_WIDTH = 175;
  static constexpr int BAR_HEIGHT = 20;
  static constexpr double WIRING_DELAY = 0.15;

  // removeSplash takes the splash away once the loading screen shows; wire runs the
  // wiring step and the first navigation.
  RootScene(engine::Engine& engine, GameAssets& assets, std::function<void()> removeSplash,
            std::function<void()> wire);
  ~RootScene() override;

  // Shows the loading screen over the background picture and loads the assets.
  void start(engine::TextureRegion background);
  // Takes the loading screen away (after the wiring).
  void removeLoadingScreen();

  ProgressBar* progressBar() const { return _bar; }
  engine::Image* loadingBackground() const { return _background; }
  bool wired() const { return _wired; }

  // The start-up picture is stored portrait with the landscape art turned a quarter
  // clockwise; this turns its pixels back (a quarter counter-clockwise) once, so that it
  // is drawn unrotated.
  static engine::Bitmap turnQuarterBack(const engine::Bitmap& portrait);
  // Stretches the turned picture over the stage.
  static void placeTurnedPicture(engine::Image& image, double stageWidth, double stageHeight);

 private:
  void onProgress(double ratio);
  void layoutLoadingScreen();

  engine::Engine& _engine;
  GameAssets& _assets;
  std::function<void()> _removeSplash;
  std::function<void()> _wire;
  engine::Image* _background = nullptr;
  ProgressBar* _bar = nullptr;
  bool _wiringQueued = false;
  bool _wired = false;
};

}  // namespace spider::shell
