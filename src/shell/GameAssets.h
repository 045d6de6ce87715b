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

  engine::AssetManager& assetManager() { return *_assetManager; }
  bool useMipmaps() const { return _useMipmaps; }

 private:
  std::unique_ptr<engine::AssetManager> _assetManager;
  bool _useMipmaps;
};

}  // namespace spider::shell
