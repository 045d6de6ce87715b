// SPDX-License-Identifier: MIT
// Shared view values and the texture cache.
#include "shell/ViewContext.h"

#include <cmath>

#include "base/Trace.h"

namespace spider::shell {

// Keeps a snapshot of the stage size and draw scale, which changes only when viewConstructed or
// followStage reads the stage again. Textures are cached by name, so later calls get the region
// found first.
ViewContext::ViewContext(engine::Engine& engine, engine::AssetManager* assets, std::string language)
    : _engine(engine), _assets(assets), _language(std::move(language)) {}

// 1920 by 1280 gives 2; swapping width and height changes nothing, as only the diagonal counts.
double ViewContext::drawScaleFor(double w, double h) {
  return std::hypot(w, h) / std::hypot(REFERENCE_WIDTH, REFERENCE_HEIGHT);
}

void ViewContext::viewConstructed() {
  _stageWidth = _engine.stage().stageWidth();
  _stageHeight = _engine.stage().stageHeight();
  // If the stage doubles after the first view, new views see the doubled size but the old scale
  // until followStage runs.
  if (!_scaleFixed) {
    _drawScale = drawScaleFor(_stageWidth, _stageHeight);
    _scaleFixed = true;
  }
}

void ViewContext::followStage() {
  _stageWidth = _engine.stage().stageWidth();
  _stageHeight = _engine.stage().stageHeight();
  _drawScale = drawScaleFor(_stageWidth, _stageHeight);
  // Keeps the next viewConstructed from taking the scale again when followStage ran before any
  // view was built.
  _scaleFixed = true;
}

bool ViewContext::hasTexture(const std::string& name) const {
  // Without an asset manager, only names already in the cache are found.
  return _cache.count(name) > 0 || (_assets && _assets->hasTexture(name));
}

engine::TextureRegion ViewContext::texture(const std::string& name) {
  auto it = _cache.find(name);
  if (it != _cache.end()) return it->second;
  engine::TextureRegion region;
  if (_assets) {
    region = _assets->getTexture(name);
  } else {
    trace("view: no asset manager for texture " + name + "; showing a stand-in");
    region = _engine.graphics().placeholder(64, 64, 1, name);
  }
  _cache.emplace(name, region);
  return region;
}

std::string ViewContext::localizedName(const std::string& name) const {
  std::string wanted = name + "_" + _language;
  if (hasTexture(wanted)) return wanted;
  // For "title" in "de" the order tried is title_de, title_en, title.
  for (const std::string& fallback : {name + "_en", name}) {
    if (hasTexture(fallback)) {
      trace("view: no texture " + wanted + ", using " + fallback);
      return fallback;
    }
  }
  return wanted;  // the stand-in then shows the name that is missing
}

}  // namespace spider::shell
