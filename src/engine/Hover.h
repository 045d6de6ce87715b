// SPDX-License-Identifier: MIT
// The pointer resting over an object without a button held (a mouse on a desktop): the
// "hover" event, and the glow a button shows while the pointer is over it.
#pragma once

#include <functional>
#include <initializer_list>

#include "engine/Container.h"
#include "engine/Event.h"
#include "engine/Image.h"

namespace spider::engine {

namespace events {
inline constexpr const char* HOVER = "hover";  // bubbles, to the object under the pointer
}

class HoverEvent : public Event {
 public:
  // over: the pointer came onto the target; else it left it.
  explicit HoverEvent(bool over) : Event(events::HOVER, true), _over(over) {}
  bool over() const { return _over; }

 private:
  bool _over;
};

// Additive copies of a button's pictures, drawn over them while the pointer is over the
// button: the same shape, a little brighter. Hidden until shown.
class HoverGlow : public Sprite {
 public:
  static constexpr double ALPHA = 0.2;
  static constexpr const char* NAME = "hoverGlow";

  explicit HoverGlow(std::initializer_list<const Image*> pictures);
  // Lets `button` show the glow while a "hover" event says the pointer is over it (and
  // `enabled`, when given, says yes).
  static void follow(Container& button, HoverGlow& glow, std::function<bool()> enabled = {});
};

}  // namespace spider::engine
