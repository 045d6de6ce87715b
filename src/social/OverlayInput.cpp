// SPDX-License-Identifier: MIT
// Taps on plain areas and the keys of the social overlays.
#include "social/OverlayInput.h"

#include "engine/Touch.h"

namespace spider::social {

TapArea::TapArea(double width, double height, std::function<void()> onTap)
    : engine::Quad(width, height, engine::BLACK), _onTap(std::move(onTap)) {
  setAlpha(0);
  addEventListener(
      engine::events::TOUCH,
      [this](engine::Event& e) {
        const engine::Touch* touch = static_cast<engine::TouchEvent&>(e).getTouch(this, engine::TouchPhase::Ended);
        if (!touch) return;
        const engine::Rect bounds = getBounds(nullptr);
        if (!bounds.contains({touch->globalX, touch->globalY})) return;
        e.stopPropagation();
        // The callback may take this area off the stage: copy it first.
        std::function<void()> tap = _onTap;
        if (tap) tap();
      },
      this);
}

void KeyTrap::arm(std::function<void()> onKey) {
  disarm();
  _id = _engine.stage().prependEventListener(
      engine::events::KEY_DOWN,
      [onKey = std::move(onKey)](engine::Event& e) {
        const engine::Key key = static_cast<engine::KeyboardEvent&>(e).key();
        if (key != engine::Key::Back && key != engine::Key::Menu) return;
        e.stopImmediatePropagation();
        // The handler may disarm this trap, which drops this very closure: keep a copy.
        std::function<void()> handler = onKey;
        handler();
      },
      this);
}

void KeyTrap::disarm() {
  if (_id) _engine.stage().removeEventListener(_id);
  _id = 0;
}

}  // namespace spider::social
