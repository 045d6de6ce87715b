// SPDX-License-Identifier: MIT
// The frame clock: advances tweens and runs delayed and repeating calls in time order.
// One juggler per clock; all its time comes from advanceTime().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace spider::engine {

using AnimationId = std::uint64_t;

class Juggler {
 public:
  Juggler();
  ~Juggler();
  Juggler(const Juggler&) = delete;
  Juggler& operator=(const Juggler&) = delete;

  // Adds an animation; it is dropped when it reports that it finished.
  AnimationId add(std::shared_ptr<Animatable> animation);
  // Creates, adds and returns a tween of a display object.
  std::shared_ptr<Tween> tween(DisplayObject* target, double duration, Transition transition = Transition::Linear);
  // Calls fn once, `delay` seconds from now.
  AnimationId delayedCall(double delay, std::function<void()> fn);
  // Calls fn every `interval` seconds; `repeatCount` 0 repeats until removed. Several
  // calls falling due within one advance run in the order of their due times.
  AnimationId repeatCall(double interval, std::function<void()> fn, int repeatCount = 0);

  // Cancels; safe for ids that already finished or belong to another juggler.
  void remove(AnimationId id);
  void remove(const std::shared_ptr<Animatable>& animation);
  // Cancels every animation driving this target (tweens of a display object).
  void removeTweens(const void* target);
  bool containsTweens(const void* target) const;
  bool contains(AnimationId id) const;
  void purge();

  void advanceTime(double seconds);
  double elapsedTime() const { return _time; }
  bool isEmpty() const;
  // Seconds until the next delayed or repeating call falls due (a large value if none);
  // 0 when a tween runs. A window can sleep this long when nothing else happens.
  double nextDueIn() const;

 private:
  struct Entry {
    AnimationId id;
    std::shared_ptr<Animatable> animation;  // for tweens and custom animations
    std::function<void()> call;             // for timed calls
    double due = 0;
    double interval = 0;
    int remaining = 0;  // repeats left; -1 = forever
    bool removed = false;
  };
  AnimationId nextId();

  std::vector<std::shared_ptr<Entry>> _entries;
  double _time = 0;
  AnimationId _lastId = 0;
};

}  // namespace spider::engine
