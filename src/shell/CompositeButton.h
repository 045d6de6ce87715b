// SPDX-License-Identifier: MIT
// The app's press-to-shrink button: a background with a foreground drawn over it. A
// press shrinks it about its centre; releasing inside sends a bubbling "triggered".
#pragma once

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Touch.h"

namespace spider::shell {

class CompositeButton : public engine::Sprite {
 public:
  static constexpr double DOWN_SCALE = 0.9;
  // How far a pressed touch may stray outside the button and still trigger.
  static constexpr double MAX_DRAG_DISTANCE = 50;

  CompositeButton(engine::TextureRegion background, engine::TextureRegion foreground);

  bool enabled() const { return _enabled; }
  // Disabled: shown at half opacity, touches ignored.
  void setEnabled(bool enabled);
  bool isDown() const { return _down; }
  engine::Image* background() const { return _background; }
  engine::Image* foreground() const { return _foreground; }

 private:
  void onTouch(engine::Event& event);
  void setDown(bool down);
  bool withinReach(const engine::Touch& touch) const;

  engine::Sprite* _content;
  engine::Image* _background;
  engine::Image* _foreground;
  bool _enabled = true;
  bool _down = false;
};

}  // namespace spider::shell
