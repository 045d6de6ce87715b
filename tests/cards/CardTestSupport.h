// SPDX-License-Identifier: MIT
// Card views for tests: images of a given size without a renderer, and a 60 fps clock.
#pragma once

#include <memory>
#include <string>

#include "cards/CardView.h"
#include "engine/Image.h"
#include "engine/Juggler.h"
#include "engine/Texture.h"

namespace spider::cards::testing {

constexpr double FRAME = 1.0 / 60.0;

inline std::unique_ptr<engine::Image> makeImage(const std::string& name, double width = 88,
                                                double height = 114) {
  auto texture = std::make_shared<engine::Texture>(nullptr, static_cast<int>(width),
                                                   static_cast<int>(height), 1);
  return std::make_unique<engine::Image>(engine::TextureRegion::whole(texture, name));
}

inline std::unique_ptr<CardView> makeCard(engine::Juggler& juggler, bool withFront = true) {
  auto card = std::make_unique<CardView>(juggler, makeImage("back"));
  if (withFront) card->setFrontImage(makeImage("front"));
  return card;
}

// Advances the clock frame by frame, as the frame loop does.
inline void runFor(engine::Juggler& juggler, double seconds) {
  const int frames = static_cast<int>(seconds / FRAME + 0.5);
  for (int i = 0; i < frames; ++i) juggler.advanceTime(FRAME);
}

}  // namespace spider::cards::testing
