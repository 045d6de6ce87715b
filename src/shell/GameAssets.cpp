// SPDX-License-Identifier: MIT
// The asset holder.
#include "shell/GameAssets.h"

namespace spider::shell {

GameAssets::GameAssets(engine::Engine& engine, const std::string& root, double scaleFactor, bool useMipmaps)
    : _assetManager(std::make_unique<engine::AssetManager>(engine, root, scaleFactor)), _useMipmaps(useMipmaps) {
  _assetManager->enqueue("sounds");
  _assetManager->enqueue("textures");
}

}  // namespace spider::shell
