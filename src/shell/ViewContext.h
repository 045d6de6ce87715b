// SPDX-License-Identifier: MIT
// What every view shares: the engine, the asset manager, the language, the interface
// scale and a texture cache by name. One per run, made by the wiring.
#pragma once

#include <map>
#include <string>

#include "engine/AssetManager.h"
#include "engine/Engine.h"
#include "shell/DeviceInfo.h"

namespace spider::shell {

class ViewContext {
 public:
  static constexpr double REFERENCE_WIDTH = 960;
  static constexpr double REFERENCE_HEIGHT = 640;

  // assets may be null (tests without art): textures then come as stand-ins.
  ViewContext(engine::Engine& engine, engine::AssetManager* assets, std::string language);

  engine::Engine& engine() { return _engine; }
  engine::AssetManager* assets() { return _assets; }
  void setAssets(engine::AssetManager* assets) { _assets = assets; }
  const std::string& language() const { return _language; }
  // The device the interface is laid out for (an Android phone when none was given).
  void setDevice(const DeviceInfo* device) { _device = device; }
  bool isAndroidPhone() const { return !_device || _device->deviceType() == DeviceInfo::ANDROID_PHONE; }
  void setLanguage(std::string language) { _language = std::move(language); }

  // Called by each view's construction: the stage size is refreshed every time, the
  // draw scale only the first time (views built in between match the ones shown).
  void viewConstructed();
  // The stage's size and the draw scale taken again, once a resize has settled and the
  // shown views are about to be built again for it.
  void followStage();
  // True while the shown views are built again for a new stage size: their mediators
  // then skip what belongs to a screen's arrival only (sounds, ads, campaigns).
  bool isRelayingOut() const { return _relayingOut; }
  void setRelayingOut(bool on) { _relayingOut = on; }
  // Stage diagonal over the reference diagonal; 1 until the first view.
  double drawScale() const { return _drawScale; }
  double currentStageWidth() const { return _stageWidth; }
  double currentStageHeight() const { return _stageHeight; }
  double popupDefaultWidth() const { return 0.8 * _stageWidth; }
  double popupDefaultHeight() const { return 0.8 * _stageHeight; }

  // The named texture, from the cache or (first use) the asset manager. A missing name
  // gives the asset manager's visible stand-in and a trace line, never a failure.
  engine::TextureRegion texture(const std::string& name);
  bool hasTexture(const std::string& name) const;
  // name + "_" + language, falling back to the English and then the plain name (traced).
  std::string localizedName(const std::string& name) const;

  static double drawScaleFor(double stageWidth, double stageHeight);

 private:
  engine::Engine& _engine;
  engine::AssetManager* _assets;
  std::string _language;
  const DeviceInfo* _device = nullptr;
  bool _scaleFixed = false;
  bool _relayingOut = false;
  double _drawScale = 1;
  double _stageWidth = REFERENCE_WIDTH;
  double _stageHeight = REFERENCE_HEIGHT;
  std::map<std::string, engine::TextureRegion> _cache;
};

}  // namespace spider::shell
