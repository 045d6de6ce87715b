// SPDX-License-Identifier: MIT
// Touch and key events: one finger (or the mouse) through began, moved and ended, in
// stage coordinates, delivered to the topmost touchable object and bubbling up.
#pragma once

#include <optional>
#include <vector>

#include "engine/Backend.h"
#include "engine/Event.h"
#include "engine/Geometry.h"

namespace spider::engine {

class DisplayObject;

namespace events {
inline constexpr const char* TOUCH = "touch";
inline constexpr const char* KEY_DOWN = "keyDown";
}  // namespace events

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  double globalX = 0, globalY = 0;
  double previousGlobalX = 0, previousGlobalY = 0;
  // The object hit when the touch began; moves and the end go to it too.
  DisplayObject* target = nullptr;

  // The position in `space`'s local coordinates (stage coordinates for null).
  Point location(const DisplayObject* space) const;
  Point previousLocation(const DisplayObject* space) const;
};

class TouchEvent : public Event {
 public:
  explicit TouchEvent(Touch touch) : Event(events::TOUCH, true), _touch(touch) {}
  const Touch& touch() const { return _touch; }
  // The touch when its target is `object` or inside it (and, if given, in that phase).
  const Touch* getTouch(const DisplayObject* object, std::optional<TouchPhase> phase = std::nullopt) const;

 private:
  Touch _touch;
};

class KeyboardEvent : public Event {
 public:
  explicit KeyboardEvent(const KeyPress& press) : Event(events::KEY_DOWN, false), _press(press) {}
  Key key() const { return _press.key; }
  const KeyPress& press() const { return _press; }

 private:
  KeyPress _press;
};

}  // namespace spider::engine
