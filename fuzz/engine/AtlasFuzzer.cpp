// SPDX-License-Identifier: MIT
// Atlas descriptions come from the asset folder, which a user can edit: any bytes must
// parse or be refused, and an accepted atlas keeps every region inside its image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  constexpr int WIDTH = 1024;
  constexpr int HEIGHT = 512;
  const auto atlas = spider::engine::parseAtlas(text, error, WIDTH, HEIGHT);
  if (!atlas) {
    if (error.empty()) std::abort();  // a refusal must say why
    return 0;
  }
  const std::string& image = atlas->image;
  if (image.empty() || image == "." || image == ".." || image.find('/') != std::string::npos) std::abort();
  for (const auto& [name, r] : atlas->regions) {
    if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || r.x + r.width > WIDTH ||
        r.y + r.height > HEIGHT) {
      std::abort();
    }
  }
  return 0;
}
