// SPDX-License-Identifier: MIT
#include "engine/Tween.h"

#include <algorithm>

#include "engine/DisplayObject.h"

namespace spider::engine {
namespace {
// Animates values over time through channels, each a getter, a setter and an end value. The caller
// sets a tween up with the chained methods, then calls advance() with elapsed seconds until it
// returns false. A tween made on a DisplayObject watches that object's life token and ends without
// callbacks once it expires; one made on a plain pointer has no such check.
constexpr double TIME_EPSILON = 1e-9;
}

Tween::Tween(DisplayObject* target, double duration, Transition transition)
    : _target(target), _alive(target ? target->lifeToken() : std::weak_ptr<void>()), _guarded(target != nullptr),
      _duration(std::max(0.0, duration)), _transition(transition) {}

Tween::Tween(const void* target, double duration, Transition transition)
    : _target(target), _guarded(false), _duration(std::max(0.0, duration)), _transition(transition) {}

Tween& Tween::animate(Property p, double end) {
  auto* o = static_cast<DisplayObject*>(const_cast<void*>(_target));
  // Only the guarded constructor stores a DisplayObject, so the cast pointer is used in that case
  // alone.
  if (!_guarded || !o) return *this;
  switch (p) {
    case Property::X: return animate([o] { return o->x(); }, [o](double v) { o->setX(v); }, end);
    case Property::Y: return animate([o] { return o->y(); }, [o](double v) { o->setY(v); }, end);
    case Property::ScaleX: return animate([o] { return o->scaleX(); }, [o](double v) { o->setScaleX(v); }, end);
    case Property::ScaleY: return animate([o] { return o->scaleY(); }, [o](double v) { o->setScaleY(v); }, end);
    case Property::Rotation: return animate([o] { return o->rotation(); }, [o](double v) { o->setRotation(v); }, end);
    case Property::Alpha: return animate([o] { return o->alpha(); }, [o](double v) { o->setAlpha(v); }, end);
    case Property::PivotX: return animate([o] { return o->pivotX(); }, [o](double v) { o->setPivotX(v); }, end);
    case Property::PivotY: return animate([o] { return o->pivotY(); }, [o](double v) { o->setPivotY(v); }, end);
  }
  return *this;
}

Tween& Tween::animate(std::function<double()> get, std::function<void(double)> set, double end) {
  // The start of 0 is filled in by advance() when the delay has run out.
  _channels.push_back({std::move(get), std::move(set), 0, end});
  return *this;
}

Tween& Tween::setDelay(double s) {
  _delay = std::max(0.0, s);
  return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
  _onStart = std::move(fn);
  return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
  _onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  _onComplete = std::move(fn);
  return *this;
}

double Tween::progress() const { return _duration > 0 ? std::min(1.0, _time / _duration) : (_done ? 1 : 0); }

bool Tween::advance(double seconds) {
  if (_done) return false;
  if (_guarded && _alive.expired()) {
    _done = true;  // the object is gone; nothing to animate or report
    return false;
  }
  if (_delay > 0) {
    // Time beyond the delay goes to the animation: a 0.6 s step with 0.5 s of delay left animates
    // 0.1 s.
    const double used = std::min(_delay, seconds);
    _delay -= used;
    seconds -= used;
    if (_delay > 0) return true;
  }
  if (!_started) {
    _started = true;
    // Start values are read when the tween starts, not when it is made.
    for (Channel& c : _channels) c.start = c.get();
    if (_onStart) _onStart();
  }
  _time = std::min(_duration, _time + seconds);
  // Frame times summed in floating point fall a hair short of the duration: snap.
  if (_duration - _time < TIME_EPSILON) _time = _duration;
  const double k = ease(_transition, _duration > 0 ? _time / _duration : 1);
  // The last step sets the end value itself, free of rounding. Before that, 10 to 30 at k 0.25
  // gives 15.
  for (Channel& c : _channels) c.set(_time >= _duration ? c.end : c.start + (c.end - c.start) * k);
  if (_onUpdate) _onUpdate();
  if (_time >= _duration) {
    // Marked done first, so advance() called from the callback returns false. The callback is
    // moved to a local and no member is touched after it, so it may destroy this tween.
    _done = true;
    if (_onComplete) {
      auto fn = std::move(_onComplete);
      fn();
    }
    return false;
  }
  return true;
}

}  // namespace spider::engine
