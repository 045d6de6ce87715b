// SPDX-License-Identifier: MIT
// Fonts through SDL2_ttf.
#pragma once

#include "engine/Backend.h"

namespace spider::platform {

// Keeps SDL_ttf running for its lifetime and opens faces; if the library did not start, open fails
// with a message.
class SdlFonts : public engine::FontSystem {
 public:
  SdlFonts();
  ~SdlFonts() override;
  std::unique_ptr<engine::FontFace> open(const std::string& path, int pixelSize, std::string& error) override;

 private:
  bool _ready = false;
};

}  // namespace spider::platform
