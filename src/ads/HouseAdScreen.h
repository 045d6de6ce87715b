// SPDX-License-Identifier: MIT
// Draws the desktop ad stand-in's house ads over the app, on the engine's overlay: banners
// and the medium rectangle at their place and size, and the covering ad with its close
// button (the back key closes it too). The pictures are the game's own (artgen's
// "house_*" regions).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/BannerUtils.h"
#include "engine/Container.h"
#include "engine/Engine.h"
#include "native/AdScreen.h"
#include "shell/ViewContext.h"

namespace spider::ads {

class HouseAdScreen : public native::AdScreen {
 public:
  static constexpr int DESIGNS = 3;
  static constexpr const char* COVER_NAME = "houseAd";
  static constexpr const char* CLOSE_NAME = "houseAdClose";
  // The close button's side and margin from the top-right corner, in density-independent
  // units.
  static constexpr double CLOSE_SIDE = 40, CLOSE_MARGIN = 8;

  HouseAdScreen(engine::Engine& engine, shell::ViewContext& views, ScreenMetrics metrics);
  ~HouseAdScreen() override;

  int designs() const override { return _designs; }
  void place(const std::string& key, const Placement& placement) override;
  void remove(const std::string& key) override;
  bool present(bool stretched, std::function<void()> onClosed) override;
  bool presenting() const override { return _cover != nullptr; }

  // Where a placed view lies on the stage (tests, the automation); none when not placed.
  std::optional<engine::Rect> boundsOf(const std::string& key) const;
  // The close button of the covering ad, on the stage.
  std::optional<engine::Rect> closeButtonBounds() const;

 private:
  engine::Rect layout(const Placement& placement) const;
  void close();

  engine::Engine& _engine;
  shell::ViewContext& _views;
  ScreenMetrics _metrics;
  BannerUtils _units;
  int _designs = 0;
  std::map<std::string, engine::DisplayObject*> _placed;
  engine::Container* _cover = nullptr;
  engine::DisplayObject* _closeButton = nullptr;
  std::function<void()> _onClosed;
  // A cover closed from its own touch handler is dropped later, not under its feet.
  std::vector<std::unique_ptr<engine::DisplayObject>> _retired;
};

}  // namespace spider::ads
