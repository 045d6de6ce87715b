// SPDX-License-Identifier: MIT
// The invitation popup's images.
#include "social/ShareAssets.h"

namespace spider::social {

engine::TextureRegion ShareAssets::getTexture(const std::string& name) {
  auto it = _cache.find(name);
  if (it != _cache.end()) return it->second;
  return _cache[name] = _views.texture(name);
}

}  // namespace spider::social
