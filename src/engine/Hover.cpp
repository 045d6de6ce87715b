// SPDX-License-Identifier: MIT
// The hover event and a button's hover glow.
#include "engine/Hover.h"

namespace spider::engine {

// Builds a hidden, untouchable overlay from additive copies of the given pictures, skipping null
// ones, and then shows or hides it from hover events.
HoverGlow::HoverGlow(std::initializer_list<const Image*> pictures) {
  for (const Image* picture : pictures) {
    if (picture == nullptr) continue;
    auto copy = std::make_unique<Image>(picture->texture());
    copy->setPosition(picture->x(), picture->y());
    copy->setScaleX(picture->scaleX());
    copy->setScaleY(picture->scaleY());
    copy->setBlendMode(BlendMode::Add);
    add(std::move(copy));
  }
  setName(NAME);
  setAlpha(ALPHA);
  setTouchable(false);
  setVisible(false);
}

// The listener holds the glow by reference, so the glow must be alive whenever it runs. `enabled`
// is asked again on each entering event.
void HoverGlow::follow(Container& button, HoverGlow& glow, std::function<bool()> enabled) {
  button.addEventListener(
      events::HOVER,
      [&glow, enabled = std::move(enabled)](Event& e) {
        glow.setVisible(static_cast<HoverEvent&>(e).over() && (!enabled || enabled()));
      },
      &glow);
}

}  // namespace spider::engine
