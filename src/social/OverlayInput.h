// SPDX-License-Identifier: MIT
// What the social overlays (the invitation popup, the rating prompt, the promotion) take
// from the player: taps on plain areas, and the back and menu keys before anything else
// on the stage hears them.
#pragma once

#include <functional>

#include "engine/Engine.h"
#include "engine/Quad.h"

namespace spider::social {

// An invisible rectangle that calls back when a touch that began on it ends on it.
class TapArea : public engine::Quad {
 public:
  TapArea(double width, double height, std::function<void()> onTap);
  // A tap through the stage's hit test, as the automation and the tests tap.
  void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }

 private:
  std::function<void()> _onTap;
};

// While armed, the stage's back and menu keys go to `onKey` and no further: a dialog
// over everything keeps them from the screen under it.
class KeyTrap {
 public:
  explicit KeyTrap(engine::Engine& engine) : _engine(engine) {}
  ~KeyTrap() { disarm(); }
  KeyTrap(const KeyTrap&) = delete;
  KeyTrap& operator=(const KeyTrap&) = delete;

  void arm(std::function<void()> onKey);
  void disarm();
  bool armed() const { return _id != 0; }

 private:
  engine::Engine& _engine;
  engine::ListenerId _id = 0;
};

}  // namespace spider::social
