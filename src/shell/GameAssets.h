// SPDX-License-Identifier: MIT
// Holds the app's one asset manager, which loads the "sounds" and "textures" directories
// of the asset root and hands out textures and sounds by name.
#pragma once

#include <memory>
#include <string>

#include "engine/AssetManager.h"
#include "engine/Engine.h"

namespace spider::shell {

class GameAssets {
 public:
  // Creates the manager for that scale factor (2x art from 1.5 up) and queues the two
  // directories. Mip-maps are the renderer's own business here, so the flag is kept only
  // for callers that name it.
  GameAssets(engine::Engine& engine, const std::string& root, double scaleFactor = 1, bool useMipmaps = true);

  // The scale factor to keep the art at: the content scale, but the 2x set where the views
  // draw the 1x art one and a half times its size or larger (a 1920x1080 stage), which
  // stretched it soft.
  static double artScaleFor(double contentScale, double drawScale);

  engine::AssetManager& assetManager() { return *_assetManager; }
  // Loads the localised captions of this language and of English, the fallback of a
  // missing caption, only (the art writes one atlas of captions per language,
  // "text_<code>", so a run does not keep six sets in memory).
  void keepCaptionsOf(const std::string& language);
  // True for a caption atlas stem ("text_de", "text_de_2") of a language other than this
  // one and English.
  static bool isCaptionAtlasOfAnotherLanguage(const std::string& stem, const std::string& language);
  bool useMipmaps() const { return _useMipmaps; }

 private:
  std::unique_ptr<engine::AssetManager> _assetManager;
  bool _useMipmaps;
};

}  // namespace spider::shell
