// SPDX-License-Identifier: MIT
// Animations advanced by a Juggler: a Tween moves numeric properties to end values over a
// duration with an easing curve, with start, update and completion callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Easing.h"

namespace spider::engine {

class DisplayObject;

// Anything a Juggler advances. Returns false from advance() once finished.
class Animatable {
 public:
  virtual ~Animatable() = default;
  virtual bool advance(double seconds) = 0;
  // The object this animation drives (for Juggler::removeTweens); may be null.
  virtual const void* target() const { return nullptr; }
};

enum class Property { X, Y, ScaleX, ScaleY, Rotation, Alpha, PivotX, PivotY };

class Tween : public Animatable {
 public:
  // A tween of a display object's properties. It stops by itself when the object dies.
  Tween(DisplayObject* target, double duration, Transition transition = Transition::Linear);
  // A tween of anything: properties are added with animate(getter, setter, end).
  Tween(const void* target, double duration, Transition transition = Transition::Linear);

  Tween& animate(Property property, double endValue);
  Tween& animate(std::function<double()> get, std::function<void(double)> set, double endValue);
  Tween& moveTo(double x, double y) { return animate(Property::X, x).animate(Property::Y, y); }
  Tween& scaleTo(double s) { return animate(Property::ScaleX, s).animate(Property::ScaleY, s); }
  Tween& fadeTo(double alpha) { return animate(Property::Alpha, alpha); }
  Tween& rotateTo(double radians) { return animate(Property::Rotation, radians); }

  Tween& setDelay(double seconds);
  Tween& onStart(std::function<void()> fn);
  Tween& onUpdate(std::function<void()> fn);
  // Called once after the end values are set.
  Tween& onComplete(std::function<void()> fn);

  double duration() const { return _duration; }
  double currentTime() const { return _time; }
  double progress() const;
  bool isComplete() const { return _done; }
  Transition transition() const { return _transition; }

  bool advance(double seconds) override;
  const void* target() const override { return _target; }

 private:
  struct Channel {
    std::function<double()> get;
    std::function<void(double)> set;
    double start = 0, end = 0;
  };
  const void* _target;
  std::weak_ptr<void> _alive;
  bool _guarded;
  double _duration;
  Transition _transition;
  double _delay = 0;
  double _time = 0;
  bool _started = false;
  bool _done = false;
  std::vector<Channel> _channels;
  std::function<void()> _onStart, _onUpdate, _onComplete;
};

}  // namespace spider::engine
