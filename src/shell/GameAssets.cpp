// SPDX-License-Identifier: MIT
// The asset holder.
#include "shell/GameAssets.h"

#include <algorithm>

namespace spider::shell {

namespace {
// Sets up the asset manager with its two directories, picks the art scale, and filters caption
// atlases by the language code in their names.
constexpr const char* CAPTION_ATLAS_PREFIX = "text_";
constexpr const char* FALLBACK_LANGUAGE = "en";
}

GameAssets::GameAssets(engine::Engine& engine, const std::string& root, double scaleFactor, bool useMipmaps)
    : _assetManager(std::make_unique<engine::AssetManager>(engine, root, scaleFactor)), _useMipmaps(useMipmaps) {
  _assetManager->enqueue("sounds");
  _assetManager->enqueue("textures");
}

double GameAssets::artScaleFor(double contentScale, double drawScale) {
  constexpr double SOFT = 1.5, DOUBLE = 2;
  // The product decides, but the content scale is what gets raised: 1 drawn at 1.6 gives 2, 1
  // drawn at 1.2 stays 1, and 3 is never lowered to 2.
  return contentScale * drawScale >= SOFT ? std::max(contentScale, DOUBLE) : contentScale;
}

bool GameAssets::isCaptionAtlasOfAnotherLanguage(const std::string& stem, const std::string& language) {
  const std::string prefix = CAPTION_ATLAS_PREFIX;
  if (stem.compare(0, prefix.size(), prefix) != 0) return false;
  // "text_de" or a further page "text_de_2": the code runs up to the next underscore.
  const std::string rest = stem.substr(prefix.size());
  const std::string code = rest.substr(0, rest.find('_'));
  return code != language && code != FALLBACK_LANGUAGE;
}

void GameAssets::keepCaptionsOf(const std::string& language) {
  // The language is captured by value, so the filter does not depend on the caller's string
  // staying alive.
  _assetManager->setAtlasSkip(
      [language](const std::string& stem) { return isCaptionAtlasOfAnotherLanguage(stem, language); });
}

}  // namespace spider::shell
